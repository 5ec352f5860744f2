// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "teacher_menus.h"

#include <QString>

class QDialog;
class QWidget;

/// What the teacher's actions (password, reading, printing, deleting) ask of the main window.
/// The main window implements it; tests may give a fake.
class TeacherFrontend : public TeacherEntries {
  public:
    /// The class shown (empty when none).
    virtual QString shownClass() const = 0;
    /// The pupil's name as shown (empty when none).
    virtual QString shownPupilName() const = 0;
    /// The pupil whose results file the series write.
    virtual QString NomElève() const = 0;
    /// The chosen calculation, 1..77; 0 before the first choice.
    virtual int NumCalcul() const = 0;
    /// Whether a calculation was chosen from the menu in this run (its number is shown).
    virtual bool calculationShown() const = 0;

    /// What a deletion leaves shown: the pupil's name is cleared, the class too when
    /// classeAussi, and "Jouer" is disabled.
    virtual void showDeletion(bool classeAussi) = 0;
    /// The pupil's name is cleared from the window (NomElève stays).
    virtual void clearPupilName() = 0;

    /// Shows a dialog of the program, the main window disabled until it closes.
    virtual void openDialog(QDialog *dialog) = 0;
    /// The window message boxes belong to (may be null).
    virtual QWidget *messageParent() = 0;
};
