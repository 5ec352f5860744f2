// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"

#include "celebration_controller.h"
#include "generated_questions.h"
#include "main_window.h"
#include "registry_controller.h"
#include "results_controller.h"
#include "rule_window.h"
#include "series_controller.h"
#include "teacher_controller.h"

#include <QPushButton>

RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services)
{
    auto *window = new RapidomCalMen(services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    new ControleurSerie(window, std::make_unique<QuestionsGenerees>(*services.files, *services.random));
    QObject::connect(window->cmdRègle, &QPushButton::clicked, window,
                     [window] { window->ouvrirDialogue(new frmRegleCalc(*window->services().files)); });
    new CelebrationController(window); // Bravo and Fin windows at the end of a series
    ControleurRegistre *registre = attacherRegistre(window);
    new ResultsController(window);
    new TeacherController(window);

    // Keep last: the default pupil is restored once every subsystem has set its start-up state.
    registre->LireEleveDefaut();
    return window;
}
