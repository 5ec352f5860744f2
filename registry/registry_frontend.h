// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_frontend.h"

#include <QString>

/// What choosing a class and a pupil asks of the main window. The main window implements it;
/// tests may give a fake. The pupil chosen, NomElève, is CurrentChoice's: the window shows it
/// when the choice says so.
class RegistryFrontend : public virtual WindowFrontend {
  public:
    virtual void showClass(const QString &classe) = 0;
    /// The pupil's name as shown; NomElève, whose results a series writes, is not changed.
    virtual void showPupilName(const QString &eleve) = 0;
    /// The counters, the clock and the score of the last series are cleared from the window.
    virtual void clearLastSeries() = 0;

    /// "&Lecture des résultats de l'élève choisi", which needs no password.
    virtual void enablePupilResultsReading(bool active) = 0;
    /// A teacher action: the entries opened by the password close.
    virtual void closePasswordEntries() = 0;
};
