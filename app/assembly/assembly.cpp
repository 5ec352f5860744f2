// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"

#include "main_window.h"
#include "results_controller.h"

RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services)
{
    auto *window = new RapidomCalMen(services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    new ResultsController(window);
    return window;
}
