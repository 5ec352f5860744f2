// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_settings_controller.h"

#include "class_settings_file.h"
#include "class_settings_window.h"
#include "message_service.h"
#include "name_lists.h"
#include "safe_names.h"
#include "teacher_frontend.h"
#include "text_files.h"
#include "working_folder.h"

namespace {
// Start of each message that explains why the window does not open; the reason follows it.
const QString kPasMontres = QStringLiteral("Les réglages de la classe ne peuvent pas être montrés : ");
}

// With no today function given, a lambda reading QDate::currentDate() takes its place, so m_today
// can always be called.
ClassSettingsController::ClassSettingsController(TeacherFrontend &frontend, const AppServices &services,
                                                 CalculationCatalogue catalogue, std::function<QDate()> today,
                                                 QObject *parent)
    : QObject(parent), m_window(frontend), m_services(services), m_catalogue(std::move(catalogue)),
      m_today(today ? std::move(today) : [] { return QDate::currentDate(); })
{
}

void ClassSettingsController::showClassSettings()
{
    // Checks run in order (class chosen, both lists readable, class listed, settings file sound);
    // the first failing one shows its box and nothing opens.
    teacherEntries::teacherAction(m_window, false);
    MessageService &messages = *m_services.messages;
    QWidget *parent = m_window.messageParent();
    const QString classe = m_window.shownClass();
    if (classe.isEmpty())
        return messages.error(parent, QStringLiteral("Vous n'avez pas choisi la classe !"));

    const TextFiles &files = *m_services.files;
    const registryFiles::NameList classes = registryFiles::LireClasses(files);
    const registryFiles::NameList liste = registryFiles::LireEleves(files, classe);
    if (classes.illisible || liste.illisible)
        return messages.error(
            parent, kPasMontres + QStringLiteral("la liste des classes %1 ou la liste des élèves de la "
                                                 "classe %2 n'a pas pu être lue.")
                                      .arg(workingFolder::classList(), classe));
    if (!classes.noms.contains(classe))
        return messages.error(parent, kPasMontres + QStringLiteral("la classe %1 n'est pas dans la liste des "
                                                                   "classes %2.")
                                                        .arg(classe, workingFolder::classList()));
    // The pupils a group or a setting may name: those of the list whose name may become a file name,
    // each once, as the lists offer them.
    QStringList eleves;
    for (const QString &nom : liste.noms) {
        // A name is kept when judgePupil finds it Safe against the class names and no kept name
        // differs from it only by case: of two lines that differ only by case, only the first
        // stays.
        if (safeNames::judgePupil(nom, classes.noms) == safeNames::Verdict::Safe &&
            !eleves.contains(nom, Qt::CaseInsensitive))
            eleves << nom;
    }

    const classSettingsFile::Reading lecture = classSettingsFile::read(files);
    // A damaged file is never rewritten: the teacher mends it (or takes it away) first.
    if (!lecture.problem.isEmpty())
        return messages.error(
            parent, lecture.problem + QStringLiteral(" Les réglages de la classe ne peuvent pas être changés "
                                                     "tant que ce fichier n'est pas corrigé ou retiré."));

    const ClassSetup *setup = lecture.settings.find(classe);
    // A class without a section starts from an empty setup; className is set in both cases so
    // applyTo knows which section to write or remove.
    ClassSetup edited = setup ? *setup : ClassSetup{};
    edited.className = classe;
    // m_today() is read once here: every calculation added in this window enters its plan on that
    // same day.
    auto *dialog = new frmReglagesClasse(ClassSettingsEdit(edited, eleves, m_today()), m_catalogue);
    // OK only emits saveRequested; the window stays open until save() accepts it.
    connect(dialog, &frmReglagesClasse::saveRequested, this, [this, dialog] { save(dialog); });
    m_window.openDialog(dialog);
}

void ClassSettingsController::save(frmReglagesClasse *window)
{
    const TextFiles &files = *m_services.files;
    const ClassSettingsEdit edit = window->edit();
    const classSettingsFile::ChangeOutcome outcome =
        classSettingsFile::change(files, [&edit](ClassroomSettings &settings) { edit.applyTo(settings); });
    // change() hands the settings it works on to the lambda, which puts this window's edit into
    // them.
    if (outcome.problem == FileProblem::None) {
        window->accept();
        return;
    }
    // Whatever kept the change out, what the teacher set stays in the window to try again, but
    // not over a file that can no longer be read.
    m_services.messages->error(window, outcome.message);
    // The file is read again to tell a refused write from a file that has become unreadable; only
    // the latter disables OK.
    if (!classSettingsFile::read(files).problem.isEmpty())
        window->refuseSaving();
}
