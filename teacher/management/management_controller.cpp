// SPDX-License-Identifier: GPL-3.0-or-later
#include "management_controller.h"

#include "app_services.h"
#include "current_choice.h"
#include "management_frontend.h"
#include "message_service.h"
#include "pupil_management_window.h"
#include "teacher_menus.h"

// m_services is held by value; the PupilManagement is built from the shared files and from the
// computer's own files, where the default pupil is kept.
ManagementController::ManagementController(ManagementFrontend &frontend, TeacherEntries &entries,
                                           CurrentChoice &choice, const AppServices &services,
                                           QObject *parent)
    : QObject(parent), m_frontend(frontend), m_entries(entries), m_choice(choice), m_services(services),
      m_management(*services.files, services.computer())
{
    // A fixed object name lets the controller be found with QObject::findChild.
    setObjectName(QStringLiteral("controleurGestionEleves"));
}

void ManagementController::setKeepBeforeRemoval(PupilManagement::KeepBeforeRemoval keep)
{
    m_management.setKeepBeforeRemoval(std::move(keep));
}

void ManagementController::open()
{
    // The teacher entries close before the class is checked, so even a refusal below leaves them
    // closed until the password is given again; reading the pupil's own results is kept.
    teacherEntries::teacherAction(m_entries, false);
    const QString classe = m_frontend.shownClass();
    // With no class shown there is nothing to manage: an error box and no window.
    if (classe.isEmpty()) {
        m_services.messages->error(m_frontend.messageParent(),
                                   QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    auto *window = new frmGestionEleves(classe, m_management, *m_services.files, *m_services.messages);
    // Without a given import the window gets none, and its import entry stays hidden.
    if (m_import)
        window->setImport(m_import);
    // The shown name and the chosen pupil are compared separately and with case, so a rename of a
    // pupil who is only chosen still reaches CurrentChoice.
    connect(window, &frmGestionEleves::pupilRenamed, this, [this](const QString &from, const QString &to) {
        if (m_frontend.shownPupilName() == from)
            m_frontend.showPupilName(to);
        if (m_choice.NomElève() == from)
            m_choice.choosePupil(to);
    });
    connect(window, &frmGestionEleves::classRenamed, this, [this](const QString &from, const QString &to) {
        if (m_frontend.shownClass() == from)
            m_frontend.showClass(to);
    });
    // Only a move of the very pupil shown, out of the class shown, changes the window; another
    // pupil moving out of that class leaves it as is.
    connect(window, &frmGestionEleves::pupilMoved, this,
            [this](const QString &pupil, const QString &from, const QString &to) {
                // The pupil stays chosen; the window shows the class they are in now.
                if (m_frontend.shownClass() == from && m_frontend.shownPupilName() == pupil)
                    m_frontend.showClass(to);
            });
    m_frontend.openDialog(window);
}
