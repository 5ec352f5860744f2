// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up measurements: the least a Qt Widgets program does to show a
// window. One empty QMainWindow, gone at its first paint. With --texte it also shows one line of
// text, which is what the first text of any window costs (fonts found, glyphs drawn).
#include "first_paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(792, 574);
    if (QApplication::arguments().contains(QStringLiteral("--texte")))
        (new QLabel(QStringLiteral("Rapidomath"), &window))->move(48, 48);
    FirstPaintProbe::attachIfRequested(&window);
    window.show();
    return QApplication::exec();
}
