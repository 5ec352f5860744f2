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

RapidomCalMen *assemblerFenetrePrincipale(const AppServices &services, AssemblyParts parts)
{
    auto *window = new RapidomCalMen(services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    using W = RapidomCalMen;

    // A series, and the Bravo and Fin windows at its end.
    if (!parts.questions)
        parts.questions = std::make_unique<GeneratedQuestions>(*services.files, *services.random);
    auto *serie = new SeriesController(*window, services, std::move(parts.questions), window);
    auto *celebration = new CelebrationController(services.sounds, window);
    QObject::connect(window, &W::jouerDemande, serie, &SeriesController::jouer);
    QObject::connect(window, &W::reponseCliquee, serie, &SeriesController::cliquerBouton);
    QObject::connect(window, &W::remiseAZeroFaite, serie, &SeriesController::remettreAZero);
    QObject::connect(window, &W::programmeTermine, serie, &SeriesController::arreter);
    QObject::connect(serie, &SeriesController::serieTerminee, celebration, &CelebrationController::commencer);
    QObject::connect(window, &W::remiseAZeroFaite, celebration, &CelebrationController::RemiseAZero);
    QObject::connect(window, &W::programmeTermine, celebration, &CelebrationController::RemiseAZero);

    QObject::connect(window, &W::regleDemandee, window,
                     [window, files = services.files] { window->ouvrirDialogue(new frmRegleCalc(*files)); });

    // Classes and pupils.
    auto *registre = new RegistryController(*window, services, window);
    QObject::connect(window, &W::choixClasseDemande, registre, &RegistryController::ouvrirChoixClasse);
    QObject::connect(window, &W::choixEleveDemande, registre, &RegistryController::ouvrirChoixEleve);

    // The teacher: password, results, printouts, deletions.
    auto *resultats = new ResultsController(*window, services, parts.printOutput, window);
    auto *enseignant = new TeacherController(*window, services, window);
    QObject::connect(window, &W::calculChoisi, resultats, &ResultsController::numeroChoisiAuMenu);
    QObject::connect(window, &W::nbFichierLu, resultats, &ResultsController::numeroLuDansLeFichier);
    QObject::connect(window, &W::motDePasseDemande, enseignant, &TeacherController::saisirMotDePasse);
    QObject::connect(window, &W::entreeEnseignantChoisie, window, [=](TeacherEntry entry) {
        switch (entry) {
        case TeacherEntry::ReadPupilResults:
            return resultats->lireResultatsEleve();
        case TeacherEntry::PrintPupilResults:
            return resultats->imprimerResultatsEleve();
        case TeacherEntry::ReadClassResults:
            return resultats->lireResultatsClasse();
        case TeacherEntry::PrintClassResults:
            return resultats->imprimerResultatsClasse();
        case TeacherEntry::DeletePupilResults:
            return enseignant->supprimerEleveChoisi();
        case TeacherEntry::DeleteClassResults:
            return enseignant->supprimerClasseChoisie();
        case TeacherEntry::SetDefaultPupil:
            return registre->EcrireEleveDefaut();
        case TeacherEntry::RemoveDefaultPupil:
            return registre->EffacerEleveDefaut();
        }
    });

    // Keep last: the default pupil is restored once every subsystem has set its start-up state.
    registre->LireEleveDefaut();
    return window;
}
