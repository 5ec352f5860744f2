// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "current_choice.h"
#include "window_controls.h"

/// The choice the assembly gave a main window (a child of it): what a test sets or reads of the
/// calculation and the pupil chosen, as the controllers do.
template <typename W> CurrentChoice &choiceOf(const W &window)
{
    return *control<CurrentChoice>(window, QStringLiteral("CurrentChoice"));
}
