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
    virtual QString shownClass() const = 0;
    /// The pupil's name as shown (empty when none).
    virtual QString shownPupilName() const = 0;
    virtual void showClass(const QString &classe) = 0;
    /// The pupil's name as shown; NomElève, whose results a series writes, is not changed.
    virtual void showPupilName(const QString &eleve) = 0;
    /// A pupil chosen in the dialog: NomElève, the name shown, and "Jouer" once a calculation
    /// has been chosen in this run.
    virtual void choosePupil(const QString &eleve) = 0;
    /// The default pupil restored at start-up: the names only, "Jouer" waits for a calculation.
    virtual void restorePupil(const QString &classe, const QString &eleve) = 0;
    /// The counters, the clock and the score of the last series are cleared from the window.
    virtual void clearLastSeries() = 0;

    /// "&Lecture des résultats de l'élève choisi", which needs no password.
    virtual void enablePupilResultsReading(bool active) = 0;
    /// A teacher action: the entries opened by the password close.
    virtual void closePasswordEntries() = 0;

    /// Shows a dialog of the program, the main window disabled until it closes.
    virtual void openDialog(QDialog *dialog) = 0;
    /// The window message boxes belong to (may be null).
    virtual QWidget *messageParent() = 0;
};
