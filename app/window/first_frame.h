// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

/// Calls `action` once, when the window's first frame is whole: after its first paint, once the
/// event loop is back (a window paints itself before its children). Work that can wait for the
/// window to be on the screen starts from here.
void afterFirstFrame(QWidget *window, std::function<void()> action);
