// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of a series while a second process keeps a core busy: how long after a click the
// verdict falls (the ray takes four ticks of 100 ms), and how long 60 ticks of the series clock
// take. Prints figures; it passes or fails nothing.
#include "assembly.h"
#include "choice_of.h"
#include "main_window.h"
#include "series_controller.h"
#include "test_env.h"
#include "window_controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
/// Runs the event loop until the condition holds; the time it took in ms (a 1 ms poll).
double waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(1);
    if (!condition())
        loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

void report(const char *what, std::vector<double> values, double goal, double tolerance, const char *unit)
{
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    std::printf("%s: median %.1f %s, min %.1f, max %.1f over %zu (goal %.0f within %.1f)\n", what, median,
                unit, values.front(), values.back(), values.size(), goal, tolerance);
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";

    QProcess busy; // the load: one core kept busy for the whole run
    busy.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    busy.waitForStarted();

    TestEnv env;
    SeededRandom random(1);
    AppServices services = env.services();
    services.random = &random;
    RapidomCalMen *w = assembleMainWindow(services);
    w->show();
    control<QLabel>(w, "lblClasse")->setText(QStringLiteral("CM1"));
    control<QLabel>(w, "lblNomElève")->setText(QStringLiteral("Léa Martin"));
    choiceOf(w).choosePupil(QStringLiteral("Léa Martin"));
    w->chooseCatalogueEntry(12);

    // Verdicts: click an enabled answer button, wait for the response to count.
    std::vector<double> verdicts;
    control<QPushButton>(w, "cmdJouer")->click();
    for (int response = 0; response < 19; ++response) {
        const int before = w->findChild<SeriesController *>()->counters().NbJustes +
                           w->findChild<SeriesController *>()->counters().NbFaux;
        QPushButton *target = nullptr;
        for (QPushButton *b : w->cmdNombre)
            if (b->isEnabled())
                target = b;
        if (!target)
            break;
        QElapsedTimer sinceClick;
        sinceClick.start();
        target->click();
        waitUntil([&] {
            return w->findChild<SeriesController *>()->counters().NbJustes +
                       w->findChild<SeriesController *>()->counters().NbFaux !=
                   before;
        });
        const double ms = sinceClick.nsecsElapsed() / 1e6;
        if (response > 0) // the first click meets the free-running ray timer of start-up
            verdicts.push_back(ms);
        waitUntil([&] { return !control<QTimer>(w, "Rayon")->isActive(); });
    }
    report("verdict after a click", verdicts, 400, 20, "ms");

    // The clock: from "Jouer" to the 60th tick.
    w->chooseCatalogueEntry(12);
    QElapsedTimer sinceStart;
    control<QPushButton>(w, "cmdJouer")->click();
    sinceStart.start();
    const int ticks = quick ? 10 : 60;
    waitUntil([&] { return w->findChild<SeriesController *>()->counters().NbSecondes >= ticks; });
    const double seconds = sinceStart.nsecsElapsed() / 1e9;
    std::printf("%d clock ticks: %.3f s (goal %d s within 0.3 s)\n", ticks, seconds, ticks);

    busy.kill();
    busy.waitForFinished();
    delete w;
    return 0;
}
