// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"

#include "main_window.h"
#include "teacher_controller.h"

RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services)
{
    auto *window = new RapidomCalMen(services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    new TeacherController(window);
    return window;
}
