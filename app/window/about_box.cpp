// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "ui_kit.h"

#include <QLabel>
#include <QPushButton>

// The flags keep a title bar and a close box only. CustomizeWindowHint drops every hint not
// listed, so the box has no minimize or maximize button.
frmApropos::frmApropos(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmApropos"));
    setWindowTitle(QStringLiteral("A propos "));
    ui::fixSize(this, 6360, 3870);
    ui::setWindowBackground(this, QColor(0xFF, 0xFF, 0xFF));
    setFont(ui::times(14.25));

    const QColor white(0xFF, 0xFF, 0xFF);
    ui::label(this, "Label1", QStringLiteral("Rapidomath - Didora ruzoza"), 353, 240, 5655, 375,
              ui::times(18), {QColor(0xFF, 0x00, 0x00), white});
    ui::label(this, "Label5", QStringLiteral("Logiciel d'entraînement au calcul mental"), 293, 960, 5775, 375,
              ui::times(14.25), {QColor(0x80, 0x00, 0x00), white});
    // RAPIDO_VERSION is pasted by the preprocessor next to the literal "Version ", so it must be
    // defined at build time as a quoted string literal.
    ui::label(this, "lblVersion", QStringLiteral("Version " RAPIDO_VERSION), 293, 1680, 5775, 375,
              ui::times(14.25), {QColor(0x80, 0x00, 0x00), white});

    // Default and cancel button at once: Enter and Escape both close the box.
    QPushButton *ok =
        ui::button(this, "cmdOK", QStringLiteral("&OK"), 2573, 3120, 1215, 495, ui::times(14.25));
    ok->setDefault(true);
    // OK closes the box as accepted. Escape and the close box close it through QDialog's reject
    // path instead, and a caller using exec() can tell the two apart by its result.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
