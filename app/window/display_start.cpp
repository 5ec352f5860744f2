// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_start.h"

#include "display_size.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace displayStart {

int scaleBeforeStart(int argc, char *argv[], int asked)
{
    if (asked <= displaySize::kDesigned)
        return displaySize::kDesigned;
    // The screen, in the units the application will see (a factor the desktop set already
    // included): read by an application object of its own, on a copy of the command line, since
    // Qt takes its options out of the one it is given.
    std::vector<char *> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    QSize available;
    {
        QGuiApplication probe(count, copy.data());
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
    }
    const int used = displaySize::fitting(available, kMainWindow, asked);
    if (used == displaySize::kDesigned)
        return used;
    bool set = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    qputenv("QT_SCALE_FACTOR",
            displaySize::scaleFactorText(qRound((set && desktop > 0 ? desktop : 1.0) * used)));
    return used;
}

} // namespace displayStart
