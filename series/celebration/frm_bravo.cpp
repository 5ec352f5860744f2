// SPDX-License-Identifier: GPL-3.0-or-later
#include "frm_bravo.h"

#include "contour_rectangle.h"
#include "passing_window.h"
#include "sound_service.h"
#include "ui_kit.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace {

// Position, size and border width of one frame, in the units that ui::place takes.
struct Frame {
    int left, top, width, height;
    int epaisseur;
    QRgb couleur;
    bool couleurDuTexte = false; ///< drawn in the window's text colour instead
};

// Each frame is inset 240 on every side from the one before it, for example 240 + 6975 = 7455 −
// 240. Borders thin from 8 to 3. The first frame takes the text colour, so its couleur of 0 goes
// unused.
constexpr Frame kCadres[6] = {
    {0, 0, 7455, 3975, 8, 0, true},      {240, 240, 6975, 3495, 7, 0xFF0000},
    {480, 480, 6495, 3015, 6, 0x00C000}, {720, 720, 6015, 2535, 5, 0x0000FF},
    {960, 960, 5535, 2055, 4, 0xFF00FF}, {1200, 1200, 5055, 1575, 3, 0x000000},
};

} // namespace

frmBravo::frmBravo(SoundService *sounds, QWidget *parent) : QWidget(parent), m_sounds(sounds)
{
    setObjectName(QStringLiteral("frmBravo"));
    setWindowTitle(QStringLiteral("Bravo !"));
    ui::fixSize(this, 7545, 4065);
    ui::setWindowBackground(this, QColor(0xFFFFFF));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &frmBravo::onTimer1);

    BRAVO = new QWidget(this);
    BRAVO->setObjectName(QStringLiteral("BRAVO"));
    ui::place(BRAVO, 3840, 3600, 495, 495);
    BRAVO->hide();

    Label1 = ui::label(this, "Label1", QStringLiteral("Bravo !"), 1440, 1200, 4575, 1605, ui::times(72),
                       {QColor(0xFF0000), QColor(0xFFFFFF)});
    Label1->setWordWrap(false); // the word must stay on one line, even if a glyph overhangs

    // The text colour is read once, from the palette at construction.
    const QColor texte = palette().color(QPalette::WindowText);
    // Ligne and kCadres both hold six entries, so i indexes both.
    for (std::size_t i = 0; i < Ligne.size(); ++i) {
        const Frame &c = kCadres[i];
        Ligne[i] = new ContourRectangle(this, QStringLiteral("Ligne%1").arg(i),
                                        c.couleurDuTexte ? texte : QColor(c.couleur), c.epaisseur);
        ui::place(Ligne[i], c.left, c.top, c.width, c.height);
        Ligne[i]->hide();
    }
    // Applied after the children exist, so centring uses the fixed size set above.
    preparePassingWindow(this);
}

void frmBravo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The guard means a later show event does not restart the animation or replay the fanfare.
    if (!m_ouverte) {
        m_ouverte = true;
        openWindow();
    }
}

void frmBravo::openWindow()
{
    // Everything is hidden again and the tick count reset, so the animation starts from blank.
    TopsAnimation = 0;
    Timer1->start();
    Label1->hide();
    if (m_sounds)
        m_sounds->bravo();
    for (ContourRectangle *r : Ligne)
        r->hide();
}

void frmBravo::onTimer1()
{
    // Tick 1 (200 ms) shows Ligne[0], tick 6 (1200 ms) shows Ligne[5], and tick 7 (1400 ms) shows
    // the word. Later ticks change nothing, although Timer1 keeps running.
    ++TopsAnimation;
    if (TopsAnimation >= 1 && TopsAnimation <= 6)
        Ligne[TopsAnimation - 1]->show();
    else if (TopsAnimation == 7)
        Label1->show();
}
