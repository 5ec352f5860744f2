// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_frontend.h"

#include <QString>

/// What "Mon plan de travail" asks of the main window. The main window implements it; tests may
/// give a fake.
class PupilPlanFrontend : public virtual WindowFrontend {
  public:
    /// Whether the pupil shown has a plan to show; the window keeps the entry disabled during a
    /// series whatever this says.
    virtual void showPlanAvailable(bool available) = 0;
    /// The calculation's caption as the "Opérations" menu shows it.
    virtual QString calculationCaption(int numCalcul) const = 0;
    /// Chooses the calculation exactly as its entry of the "Opérations" menu does.
    virtual void choosePlannedCalculation(int numCalcul) = 0;
};
