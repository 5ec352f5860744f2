// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/// The password window. It only collects the typed text: the teacher controller checks it
/// and opens or closes the teacher menus. Escape, "&Annuler" and the close box all cancel.
class frmMotDePasse : public QDialog {
    Q_OBJECT
  public:
    explicit frmMotDePasse(QWidget *parent = nullptr);

    QLabel *lblMotDePasse = nullptr;
    QLineEdit *txtMotDePasse = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnuler = nullptr;

    void reject() override;

  signals:
    /// "&OK" was pressed with this text; the window closes once the signal has been handled.
    void motDePasseTape(const QString &motDePasse);
    /// The window was cancelled, whichever way.
    void cancelled();

  private:
    void confirm();
    bool m_termine = false;
};
