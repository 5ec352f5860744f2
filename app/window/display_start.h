// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

/// The size of the display ("taille", the menu "Taille de l'affichage") goes through Qt's own
/// scale factor, which scales every window, font, line and style metric alike and is read once,
/// when the application object is made: it must be set before, and holds for the whole run.
namespace displayStart {

/// The main window at 100 %: its client area, its menu bar, and room for a title bar.
constexpr QSize kMainWindow(792, 610);

/// Sets Qt's scale factor for the size asked, or for the largest that fits the screen's available
/// geometry (which a short-lived application object reads first; nothing at all at 100 %).
/// Qt's own options on the command line (-platform, -display) are read, never taken out.
/// Returns the size used.
int scaleBeforeStart(int argc, char *argv[], int asked);

} // namespace displayStart
