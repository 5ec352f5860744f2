// SPDX-License-Identifier: GPL-3.0-or-later
#include "frm_fin.h"

#include "passing_window.h"
#include "sound_service.h"
#include "ui_kit.h"

#include <QLabel>

frmFin::frmFin(SoundService *sounds, QWidget *parent) : QWidget(parent), m_sounds(sounds)
{
    setObjectName(QStringLiteral("frmFin"));
    setWindowTitle(QStringLiteral("Fin"));
    ui::fixSize(this, 1830, 1215);
    ui::setWindowBackground(this, QColor(0x00C000));

    OLE1 = new QWidget(this);
    OLE1->setObjectName(QStringLiteral("OLE1"));
    ui::place(OLE1, 360, 240, 375, 375);
    OLE1->hide();

    lblFin = ui::label(this, "lblFin", QStringLiteral("Fin"), 68, 60, 1695, 1095, ui::times(48),
                       {QColor(0xFF0000), QColor(0xFFFFFF)});
    // Keeps "Fin" on one line.
    lblFin->setWordWrap(false);
    preparePassingWindow(this);
}

void frmFin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The guard means the sound plays only on the first show. With no sound service, the window is
    // still marked open.
    if (!m_ouverte && m_sounds) // the sound plays once, when the window opens
        m_sounds->seriesEnd();
    m_ouverte = true;
}
