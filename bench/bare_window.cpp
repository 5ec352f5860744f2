// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up measurements: the least a Qt Widgets program does to show a
// window. One empty QMainWindow, gone at its first paint.
#include "first_paint_probe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(792, 574);
    FirstPaintProbe::attachIfRequested(&window);
    window.show();
    return QApplication::exec();
}
