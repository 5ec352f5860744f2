// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"

#include "celebration_controller.h"
#include "main_window.h"

RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services)
{
    auto *window = new RapidomCalMen(services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    new CelebrationController(window); // Bravo and Fin windows at the end of a series
    return window;
}
