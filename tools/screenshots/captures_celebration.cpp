// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"
#include "window_controls.h"

#include "frm_bravo.h"
#include "frm_fin.h"

#include <QTimer>

namespace {
void bravoWindow(CaptureContext &c)
{
    frmBravo w(&c.env.sounds);
    w.show(); // the opening hides everything and starts the animation
    control<QTimer>(w, "Timer1")->stop();
    for (int tick = 0; tick < 7; ++tick) // every frame, then the word
        w.onTimer1();
    c.save(&w, QStringLiteral("bravo-window"));
}

void endWindow(CaptureContext &c)
{
    frmFin w(&c.env.sounds);
    c.save(&w, QStringLiteral("fin-window"));
}
} // namespace

RAPIDO_CAPTURE("bravo-window", bravoWindow);
RAPIDO_CAPTURE("fin-window", endWindow);
