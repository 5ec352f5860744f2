// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QWidget;

/// What every subsystem may ask of the main window, whatever else its own frontend adds: the
/// class and the pupil as shown, a dialog to open over it, and the window its boxes belong to.
/// SeriesFrontend, RegistryFrontend and TeacherFrontend derive from it (virtually: the main
/// window implements it once for the three).
class WindowFrontend {
  public:
    virtual ~WindowFrontend() = default;

    /// The class shown (empty when none).
    virtual QString shownClass() const = 0;
    /// The pupil's name as shown (empty when none). The pupil whose results a series writes is
    /// CurrentChoice::NomElève, which the labels do not change.
    virtual QString shownPupilName() const = 0;

    /// Shows a dialog of the program: the main window is disabled until the dialog finishes,
    /// whichever way it is closed. The dialog is deleted when it closes.
    virtual void openDialog(QDialog *dialog) = 0;
    /// The window message boxes belong to (may be null).
    virtual QWidget *messageParent() = 0;
};
