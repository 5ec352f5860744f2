// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QWidget;

/// What choosing a class and a pupil asks of the main window. The main window implements it;
/// tests may give a fake.
class RegistryFrontend {
  public:
    virtual ~RegistryFrontend() = default;

    /// The class shown (empty when none).
    virtual QString classe() const = 0;
    /// The pupil's name as shown (empty when none).
    virtual QString nomEleveAffiche() const = 0;
    virtual void montrerClasse(const QString &classe) = 0;
    /// The pupil's name as shown; NomElève, whose results a series writes, is not changed.
    virtual void montrerNomEleve(const QString &eleve) = 0;
    /// A pupil chosen in the dialog: NomElève, the name shown, and "Jouer" once a calculation
    /// has been chosen in this run.
    virtual void choisirEleve(const QString &eleve) = 0;
    /// The default pupil restored at start-up: the names only, "Jouer" waits for a calculation.
    virtual void restaurerEleve(const QString &classe, const QString &eleve) = 0;
    /// The counters, the clock and the score of the last series are cleared from the window.
    virtual void effacerDerniereSerie() = 0;

    /// "&Lecture des résultats de l'élève choisi", which needs no password.
    virtual void activerLectureEleve(bool active) = 0;
    /// A teacher action: the seven entries opened by the password close.
    virtual void fermerEntreesMotDePasse() = 0;

    /// Shows a dialog of the program, the main window disabled until it closes.
    virtual void ouvrirDialogue(QDialog *dialog) = 0;
    /// The window message boxes belong to (may be null).
    virtual QWidget *fenetre() = 0;
};
