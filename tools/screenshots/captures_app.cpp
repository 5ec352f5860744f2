// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"
#include "choice_of.h"
#include "window_controls.h"

#include "about_box.h"
#include "assembly.h"
#include "main_window.h"

#include <QLabel>

namespace {
void mainWindow(CaptureContext &c)
{
    // The window comes back as a raw pointer that this capture owns, so it is deleted once the
    // picture has been saved.
    RapidomCalMen *w = assembleMainWindow(c.env.services());
    c.save(w, QStringLiteral("main-window"));
    delete w;
}

void mainWindowWithCalculation(CaptureContext &c)
{
    RapidomCalMen *w = assembleMainWindow(c.env.services());
    // The class and pupil labels are filled in directly before the pupil and catalogue entry 12
    // are chosen, so the picture shows a class, a pupil and a chosen calculation together.
    control<QLabel>(w, "lblClasse")->setText(QStringLiteral("CM1"));
    control<QLabel>(w, "lblNomElève")->setText(QStringLiteral("Léa Martin"));
    choiceOf(w).choosePupil(QStringLiteral("Léa Martin"));
    w->chooseCatalogueEntry(12);
    c.save(w, QStringLiteral("main-window-calculation-chosen"));
    delete w;
}

void aboutBox(CaptureContext &c)
{
    // The box lives on the stack and is destroyed when the capture returns.
    frmApropos box;
    c.save(&box, QStringLiteral("about-box"));
}
} // namespace

RAPIDO_CAPTURE("main-window", mainWindow);
RAPIDO_CAPTURE("main-window-calculation-chosen", mainWindowWithCalculation);
RAPIDO_CAPTURE("about-box", aboutBox);
