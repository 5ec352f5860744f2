// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_controller.h"
#include "working_folder.h"

#include "frm_mot_de_passe.h"
#include "import_window.h"
#include "message_service.h"
#include "password_command.h"
#include "password_store.h"
#include "program_settings.h"
#include "results_deletion.h"
#include "safe_names.h"
#include "teacher_frontend.h"
#include "trash.h"
#include "trash_window.h"

namespace {

/// The line the confirmation of a deletion ends with: the trash keeps what goes.
QString undoSentence()
{
    // Both deletion confirmations end with this sentence, which states the trash's keeping period.
    return QStringLiteral("\nLa suppression pourra être annulée pendant %1 jours.").arg(Trash::kKeptDays);
}

} // namespace

// The frontend given here is where every action reads the shown pupil and class and reports back.
TeacherController::TeacherController(TeacherFrontend &frontend, const AppServices &services, QObject *parent)
    : QObject(parent), m_window(frontend), m_services(services)
{
    setObjectName(QStringLiteral("TeacherController"));
}

void TeacherController::askPassword()
{
    const ProgramSettings *settings = m_services.settings;
    // Without settings, no room password is passed to the store.
    const std::optional<QString> room = settings ? settings->roomPassword : std::nullopt;
    // When the room password is missing, the dialog is never opened: the teacher sees why and the
    // entry is refused at once.
    if (PasswordStore(*m_services.files, room).roomPasswordMissing()) {
        // Said before anything is typed: no password of the folder can open it.
        m_services.messages->error(
            m_window.messageParent(),
            noRoomPasswordMessage(settings ? settings->systemFile : roomSettingsFile()));
        teacherEntries::passwordRefused(m_window);
        return;
    }
    // The lambda captures the dialog so that checkPassword can show its errors over it; cancelling
    // counts as a refusal.
    auto *dialog = new frmMotDePasse;
    connect(dialog, &frmMotDePasse::motDePasseTape, this,
            [this, dialog](const QString &motDePasse) { checkPassword(dialog, motDePasse); });
    connect(dialog, &frmMotDePasse::cancelled, this, [this] { teacherEntries::passwordRefused(m_window); });
    m_window.openDialog(dialog);
}

void TeacherController::checkPassword(QWidget *dialog, const QString &motDePasse)
{
    const AppServices &services = m_services;
    const ProgramSettings *settings = services.settings;
    const std::optional<QString> room = settings ? settings->roomPassword : std::nullopt;
    // Every verdict other than Right shows its message over the dialog and then falls through to
    // passwordRefused. Right returns early with whether a pupil name and a class are shown.
    switch (PasswordStore(*services.files, room).verify(motDePasse)) {
    case PasswordStore::Verdict::Right:
        teacherEntries::rightPassword(m_window, !m_window.shownPupilName().isEmpty(),
                                      !m_window.shownClass().isEmpty());
        return;
    case PasswordStore::Verdict::Wrong:
        services.messages->error(dialog, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
        break;
    case PasswordStore::Verdict::UnreadableSetting:
        // Never open on a damaged setting: the teacher makes a new password from the terminal.
        if (room)
            services.messages->error(
                dialog, QStringLiteral("Le mot de passe de la salle, dans le fichier de réglages %1, est "
                                       "abîmé : les menus de l'enseignant restent fermés. Faites un nouveau "
                                       "mot de passe avec la commande rapidomath --changer-mot-de-passe "
                                       "--systeme (en administrateur).")
                            .arg(settings->systemFile));
        else
            services.messages->error(
                dialog, QStringLiteral("Le fichier du mot de passe %1 est illisible ou abîmé : les menus de "
                                       "l'enseignant restent fermés. Faites un nouveau mot de passe avec la "
                                       "commande rapidomath --changer-mot-de-passe.")
                            .arg(workingFolder::password()));
        break;
    case PasswordStore::Verdict::NoRoomPassword:
        // This is the same message askPassword shows before the dialog opens.
        services.messages->error(dialog,
                                 noRoomPasswordMessage(settings ? settings->systemFile : roomSettingsFile()));
        break;
    }
    teacherEntries::passwordRefused(m_window);
}

void TeacherController::deleteChosenPupil()
{
    TeacherFrontend &w = m_window;
    const AppServices &services = m_services;
    // The teacher action is reported before the confirmation, so it happens even when the teacher
    // declines.
    teacherEntries::teacherAction(w, true);
    // The pupil deleted is the one whose name is shown at the time of the call.
    const QString eleve = w.shownPupilName();
    if (!services.messages->confirm(
            w.messageParent(), QStringLiteral("Voulez-vous réellement effacer les résultats de ") + eleve +
                                   QStringLiteral(" ?\nL'élève sera aussi retiré de la liste de la classe.") +
                                   undoSentence()))
        return;
    const ResultsDeletion deletion(*services.files);
    // The outcome is passed on to showDeletion, which shows any error or kept text and updates the
    // labels.
    showDeletion(deletion.deletePupil(eleve, w.shownClass()));
}

void TeacherController::deleteChosenClass()
{
    TeacherFrontend &w = m_window;
    const AppServices &services = m_services;
    teacherEntries::teacherAction(w, true);
    const QString classe = w.shownClass();
    // An empty class is refused before any confirmation is asked.
    if (classe.isEmpty()) {
        services.messages->error(w.messageParent(), QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (!services.messages->confirm(
            w.messageParent(),
            QStringLiteral(
                "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?") +
                undoSentence()))
        return;
    const ResultsDeletion deletion(*services.files);
    const ResultsDeletion::Issue issue = deletion.deleteClass(classe);
    // When the class has no list, only the pupil name is cleared, with no message and no label
    // change.
    if (issue.outcome == ResultsDeletion::Outcome::NoList) {
        w.clearPupilName();
        return;
    }
    showDeletion(issue);
}

void TeacherController::showDeletion(const ResultsDeletion::Issue &issue)
{
    TeacherFrontend &w = m_window;
    // An error and a kept text are independent, so both boxes can show for one deletion.
    if (issue.outcome == ResultsDeletion::Outcome::Error)
        m_services.messages->error(w.messageParent(), issue.message);
    if (!issue.kept.isEmpty())
        m_services.messages->inform(w.messageParent(), QStringLiteral("Rapidomath - Didora ruzoza"),
                                    issue.kept);
    // The labels follow what happened: a refusal changed nothing, a deletion stopped half-way
    // changed only what it did.
    if (issue.pupilGone)
        w.showDeletion(issue.classGone);
}

void TeacherController::importPupils()
{
    teacherEntries::teacherAction(m_window, false);
    // The import window opens on the class currently shown.
    m_window.openDialog(
        new ImportWindow(nullptr, *m_services.files, *m_services.messages, m_window.shownClass()));
}

void TeacherController::restoreDeletion()
{
    teacherEntries::teacherAction(m_window, false);
    m_window.openDialog(new TrashWindow(nullptr, *m_services.files, *m_services.messages));
}

void TeacherController::emptyTrash()
{
    TeacherFrontend &w = m_window;
    teacherEntries::teacherAction(w, false);
    const Trash trash(*m_services.files);
    // An empty trash is only reported, without asking for confirmation.
    if (trash.entries().isEmpty()) {
        m_services.messages->inform(w.messageParent(), QStringLiteral("Rapidomath - Didora ruzoza"),
                                    QStringLiteral("La corbeille est vide."));
        return;
    }
    if (!m_services.messages->confirm(
            w.messageParent(),
            QStringLiteral("Voulez-vous réellement vider la corbeille ?\nLes résultats et les listes qu'elle "
                           "garde seront effacés pour de bon : aucune de ces suppressions ne pourra plus "
                           "être annulée.")))
        return;
    // An empty problem string means the trash was emptied; otherwise the text is shown inside the
    // error sentence.
    if (const QString problem = trash.emptyAll(); !problem.isEmpty())
        m_services.messages->error(w.messageParent(),
                                   QStringLiteral("La corbeille n'a pas pu être vidée : %1.").arg(problem));
}
