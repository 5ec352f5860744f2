// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// Makes `window` one of the short greetings shown at the end of a series: no border or title
/// bar, not in the task bar, never taking the keyboard from the main window (the pupil may go
/// on playing while it shows), centred on the screen, deleted once closed.
void preparePassingWindow(QWidget *window);
