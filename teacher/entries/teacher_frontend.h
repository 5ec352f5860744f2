// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "teacher_menus.h"
#include "window_frontend.h"

/// What the teacher's actions (password, reading, printing, deleting) ask of the main window.
/// The main window implements it; tests may give a fake. The chosen calculation and pupil are
/// CurrentChoice's.
class TeacherFrontend : public TeacherEntries, public virtual WindowFrontend {
  public:
    /// What a deletion leaves shown: the pupil's name is cleared, the class too when
    /// classeAussi, and "Jouer" is disabled.
    virtual void showDeletion(bool classeAussi) = 0;
    /// The pupil's name is cleared from the window (NomElève stays).
    virtual void clearPupilName() = 0;
};
