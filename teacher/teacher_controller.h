// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;
class RapidomCalMen;

/// Connects the main window's password entry and its two deletion entries: the password window,
/// the opening of the teacher menus, and deleting one pupil's or a whole class's results.
class TeacherController : public QObject {
    Q_OBJECT
  public:
    /// Becomes a child of the window and connects to its entries.
    explicit TeacherController(RapidomCalMen *window);

  private:
    void saisirMotDePasse();
    /// Boxes go on the password window, which is still open.
    void verifierMotDePasse(QWidget *dialog, const QString &motDePasse);
    void supprimerEleveChoisi();
    void supprimerClasseChoisie();

    RapidomCalMen *m_window;
};
