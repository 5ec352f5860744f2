// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "frm_mot_de_passe.h"

#include <QLineEdit>
#include <QTest>

namespace {
void passwordWindow(CaptureContext &c)
{
    frmMotDePasse window;
    // keyClicks sends a key event for each character, as typing would. deselect then removes any
    // selection, so the field is drawn without highlighted text.
    QTest::keyClicks(window.txtMotDePasse, QStringLiteral("secret"));
    window.txtMotDePasse->deselect();
    c.save(&window, QStringLiteral("password-window"));
}
} // namespace

RAPIDO_CAPTURE("password-window", passwordWindow);
