// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "pupil_management.h"

#include <QObject>

#include <functional>

class CurrentChoice;
class ManagementFrontend;
class TeacherEntries;

/// Opens "Gestion des élèves" for the class shown, and carries what it changes to the main window:
/// a class or a pupil renamed or moved while shown is shown under its new name, and a pupil renamed
/// while chosen is chosen under the new name (their next series goes to the renamed results file).
class ManagementController : public QObject {
    Q_OBJECT
  public:
    ManagementController(ManagementFrontend &frontend, TeacherEntries &entries, CurrentChoice &choice,
                         const AppServices &services, QObject *parent = nullptr);

    /// The seam of the trash: what a merge removes or rewrites is handed to it first.
    void setKeepBeforeRemoval(PupilManagement::KeepBeforeRemoval keep);
    /// The import of a class list: "Importer une liste…" shows once it is given.
    void setImport(std::function<void(QWidget *parent)> import) { m_import = std::move(import); }

    /// "Gesti&on des élèves".
    void open();

  private:
    ManagementFrontend &m_frontend;
    TeacherEntries &m_entries;
    CurrentChoice &m_choice;
    AppServices m_services;
    PupilManagement m_management;
    std::function<void(QWidget *)> m_import;
};
