// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "results_deletion.h"

#include <QObject>

class QWidget;
class TeacherFrontend;

/// The password window, the opening of the teacher menus, and deleting one pupil's or a whole
/// class's results.
class TeacherController : public QObject {
    Q_OBJECT
  public:
    TeacherController(TeacherFrontend &frontend, const AppServices &services, QObject *parent = nullptr);

  public slots:
    void askPassword();
    void deleteChosenPupil();
    void deleteChosenClass();
    /// "Importer une liste d'élèves…": the import window, for the class shown.
    void importPupils();
    /// "Restaurer une suppression": the trash's window.
    void restoreDeletion();
    /// "Vider la corbeille": every entry of the trash goes for good, once confirmed.
    void emptyTrash();

  private:
    /// Boxes go on the password window, which is still open.
    void checkPassword(QWidget *dialog, const QString &motDePasse);
    /// The boxes of a deletion, then what the window shows of it.
    void showDeletion(const ResultsDeletion::Issue &issue);

    TeacherFrontend &m_window;
    AppServices m_services;
};
