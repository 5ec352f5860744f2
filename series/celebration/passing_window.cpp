// SPDX-License-Identifier: GPL-3.0-or-later
#include "passing_window.h"

#include "ui_kit.h"

#include <QWidget>

void preparePassingWindow(QWidget *window)
{
    // A tool window stays out of the task bar; it accepts no focus and is shown without
    // activation, so the main window keeps the keyboard.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFocusPolicy(Qt::NoFocus);
    ui::centerOnScreen(window);
}
