// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"
#include "choice_of.h"
#include "window_controls.h"

#include "assembly.h"
#include "main_window.h"
#include "rule_window.h"
#include "series_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The main window in a series of calculation 12, for Léa, with varied draws.
struct Series {
    // Series owns w and deletes it in its destructor. serie is found among w's children, so it
    // lives only as long as w does.
    RapidomCalMen *w;
    SeriesController *serie;

    explicit Series(CaptureContext &c)
    {
        // Each value is i times 0.6180339887 minus its whole part, which always lies in [0,1); for
        // example, i = 2 gives 1.236 − 1 = 0.236. The values are appended before services() is
        // called.
        for (int i = 0; i < 400; ++i)
            c.env.random.append((i * 0.6180339887) - static_cast<int>(i * 0.6180339887));
        w = assembleMainWindow(c.env.services());
        serie = w->findChild<SeriesController *>();
        control<QLabel>(w, "lblClasse")->setText(QStringLiteral("CM1"));
        control<QLabel>(w, "lblNomElève")->setText(QStringLiteral("Léa Martin"));
        choiceOf(w).choosePupil(QStringLiteral("Léa Martin"));
        w->chooseCatalogueEntry(12);
        control<QPushButton>(w, "cmdJouer")->click();
    }
    ~Series() { delete w; }

    // Tries buttons cmdNombre0 to cmdNombre4 in order and clicks the first enabled one whose text
    // matches juste. It then calls rayTick four times. If no button matches, it does nothing.
    void answer(bool juste)
    {
        for (int k = 1; k <= 5; ++k) {
            QPushButton *b = numbered<QPushButton>(w, "cmdNombre", static_cast<size_t>(k - 1));
            if (b->isEnabled() && serie->question().isRight(b->text()) == juste) {
                b->click();
                for (int tick = 0; tick < 4; ++tick)
                    serie->rayTick();
                return;
            }
        }
    }
    // The series clock is ticked by hand, so the time shown depends only on n.
    void elapse(int n)
    {
        for (int i = 0; i < n; ++i)
            serie->clockTick();
    }
};

void duringSeries(CaptureContext &c)
{
    Series s(c);
    // 47 clock ticks are run, then five right answers are given.
    s.elapse(47);
    for (int i = 0; i < 5; ++i)
        s.answer(true);
    c.save(s.w, QStringLiteral("series-in-play"));
}

void afterAMistake(CaptureContext &c)
{
    Series s(c);
    s.elapse(23);
    s.answer(true);
    s.answer(true);
    s.answer(false);
    c.save(s.w, QStringLiteral("series-wrong-answer"));
}

void endOfSeries(CaptureContext &c)
{
    Series s(c);
    s.elapse(85);
    // Eighteen right answers and then two wrong ones are given before the picture named
    // series-ended is taken.
    for (int i = 0; i < 18; ++i)
        s.answer(true);
    s.answer(false);
    s.answer(false);
    control<QTimer>(s.w, "Timer3")->stop(); // the Fin window has a picture of its own
    c.save(s.w, QStringLiteral("series-ended"));
}

void ruleWindow(CaptureContext &c)
{
    c.env.writeBytes(QStringLiteral("NbFichier.txt"), "12");
    frmRegleCalc f(c.env.files, c.env.files);
    c.save(&f, QStringLiteral("rule-window"));
}
} // namespace

RAPIDO_CAPTURE("series-in-play", duringSeries);
RAPIDO_CAPTURE("series-wrong-answer", afterAMistake);
RAPIDO_CAPTURE("series-ended", endOfSeries);
RAPIDO_CAPTURE("rule-window", ruleWindow);
