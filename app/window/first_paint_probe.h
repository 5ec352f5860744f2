// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// For start-up measurements only: when RAPIDO_QUIT_AFTER_FIRST_PAINT is set, prints the
/// monotonic clock (nanoseconds) on stderr as "first-paint <ns>" once the window's first frame
/// is whole (the window and all its children painted), and ends the program: at once, or that
/// many milliseconds later when the variable holds a number above 1. Does nothing otherwise.
namespace FirstPaintProbe {
/// Watches the window when the environment asks for it.
void attachIfRequested(QWidget *window);
} // namespace FirstPaintProbe
