// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_frontend.h"

/// What "Gestion des élèves" changes in the main window: the class and the pupil shown, when a
/// rename or a move changed their names. The main window implements it.
class ManagementFrontend : public virtual WindowFrontend {
  public:
    virtual void showClass(const QString &classe) = 0;
    virtual void showPupilName(const QString &eleve) = 0;
};
