// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_paint_probe.h"

#include "first_frame.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void FirstPaintProbe::attachIfRequested(QWidget *window)
{
    const QByteArray request = qgetenv("RAPIDO_QUIT_AFTER_FIRST_PAINT");
    if (request.isEmpty())
        return;
    // A number above 1 is a wait in milliseconds before quitting, for the memory of a program that
    // has done what it put off until its window was up.
    const int attente = request.toInt() > 1 ? request.toInt() : 0;
    afterFirstFrame(window, [attente] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        if (attente > 0)
            QTimer::singleShot(attente, QCoreApplication::instance(), &QCoreApplication::quit);
        else
            QCoreApplication::quit();
    });
}
