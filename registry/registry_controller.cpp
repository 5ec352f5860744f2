// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry_controller.h"

#include "class_dialog.h"
#include "current_choice.h"
#include "default_pupil.h"
#include "message_service.h"
#include "pupil_dialog.h"
#include "registry_frontend.h"
#include "rename_log.h"
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

RegistryController::RegistryController(RegistryFrontend &frontend, CurrentChoice &choice,
                                       const AppServices &services, QObject *parent)
    : QObject(parent), m_fenetre(frontend), m_choice(choice), m_services(services)
{
    setObjectName(QStringLiteral("controleurRegistre"));
}

void RegistryController::LireEleveDefaut()
{
    // The teacher menus stay closed, and no calculation is chosen yet at start-up, so "Jouer"
    // waits for one: only the names change.
    std::optional<registryFiles::DefaultPupil> defaut = registryFiles::LireEleveDefaut(m_services.computer());
    if (!defaut)
        return;
    // Another computer may have renamed the pupil or the class since this one chose them.
    const renameLog::Choice followed = renameLog::followChoice(
        *m_services.files, renameLog::read(*m_services.files), {defaut->classe, defaut->eleve});
    if (followed != renameLog::Choice{defaut->classe, defaut->eleve}) {
        defaut = registryFiles::DefaultPupil{followed.className, followed.pupil};
        // Shown under the new names even when the file keeps the old ones: the next start follows again.
        registryFiles::storeDefaultPupil(m_services.computer(), *defaut);
    }
    m_fenetre.showClass(defaut->classe);
    m_choice.choosePupil(defaut->eleve);
}

NameDialog *RegistryController::openClassChoice()
{
    // NomElève and "Jouer" keep their state: only what is shown changes.
    m_fenetre.showClass(QString());
    m_fenetre.showPupilName(QString());
    m_fenetre.enablePupilResultsReading(false);

    auto *dialogue = new frmEntreeChoixClasse(*m_services.files, *m_services.messages);
    connect(dialogue, &NameDialog::nomChoisi, this,
            [this](const QString &classe) { m_fenetre.showClass(classe); });
    m_fenetre.openDialog(dialogue);
    reportUnreadableList(dialogue);
    return dialogue;
}

NameDialog *RegistryController::openPupilChoice()
{
    m_fenetre.showPupilName(QString());
    const QString classe = m_fenetre.shownClass();
    if (classe.isEmpty()) {
        m_services.messages->error(m_fenetre.messageParent(),
                                   QStringLiteral("Vous n'avez pas choisi la classe !"));
        return nullptr;
    }
    // The class names the list file: a class that may not name a file has no list to show.
    if (const safeNames::Verdict verdict = safeNames::judgeClass(classe);
        verdict != safeNames::Verdict::Safe) {
        m_services.messages->error(m_fenetre.messageParent(), safeNames::refusalMessage(verdict));
        return nullptr;
    }

    m_fenetre.clearLastSeries();
    auto *dialogue = new frmEntChoixNomElev(classe, *m_services.files, *m_services.messages);
    connect(dialogue, &NameDialog::nomChoisi, this, &RegistryController::pupilChosen);
    m_fenetre.openDialog(dialogue);
    reportUnreadableList(dialogue);
    return dialogue;
}

void RegistryController::reportUnreadableList(NameDialog *dialogue)
{
    // An empty list would otherwise look like lost classes or pupils.
    if (dialogue->listRead().illisible)
        m_services.messages->error(
            dialogue, QStringLiteral("Le fichier %1 existe mais n'a pas pu être lu : la liste est "
                                     "vide ici, et ce fichier ne sera pas modifié.")
                          .arg(dialogue->listRead().fichier));
}

void RegistryController::pupilChosen(const QString &eleve)
{
    m_choice.choosePupil(eleve);
    const std::optional<QString> resultats = workingFolder::results(*m_services.files, eleve);
    m_fenetre.enablePupilResultsReading(resultats && m_services.files->exists(*resultats));
}

void RegistryController::EcrireEleveDefaut()
{
    m_fenetre.closePasswordEntries();
    const registryFiles::DefaultPupil defaut{m_fenetre.shownClass(), m_fenetre.shownPupilName()};
    if (const FileProblem probleme = registryFiles::storeDefaultPupil(m_services.computer(), defaut);
        probleme != FileProblem::None)
        m_services.messages->error(m_fenetre.messageParent(),
                                   QStringLiteral("L'élève par défaut n'a pas pu être enregistré : %1 !")
                                       .arg(describeProblem(probleme, workingFolder::defaultPupil())));
    else // the menu entry shows nothing else that it worked
        m_services.messages->inform(
            m_fenetre.messageParent(), QStringLiteral("Élève par défaut"),
            defaut.eleve.isEmpty()
                ? QStringLiteral("La classe %1, sans élève, est maintenant celle du démarrage.")
                      .arg(defaut.classe)
                : QStringLiteral("%1 (%2) est maintenant l'élève par défaut.")
                      .arg(defaut.eleve, defaut.classe));
}

void RegistryController::EffacerEleveDefaut()
{
    m_fenetre.closePasswordEntries();
    m_fenetre.enablePupilResultsReading(false);
    if (const FileProblem probleme = registryFiles::EffacerEleveDefaut(m_services.computer());
        probleme != FileProblem::None)
        m_services.messages->error(m_fenetre.messageParent(),
                                   QStringLiteral("L'élève par défaut n'a pas pu être enlevé : %1 !")
                                       .arg(describeProblem(probleme, workingFolder::defaultPupil())));
}
