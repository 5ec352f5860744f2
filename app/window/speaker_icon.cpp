// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws on a 32-unit grid scaled to side, so 64 gives the same shape at twice the pixels. The
// transparent fill leaves everything outside the shape see-through.
QPixmap speaker(int side, const QColor &color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 32.0, side / 32.0);
    // The box and the cone.
    QPainterPath body;
    body.moveTo(3, 12);
    body.lineTo(9, 12);
    body.lineTo(17, 5);
    body.lineTo(17, 27);
    body.lineTo(9, 20);
    body.lineTo(3, 20);
    body.closeSubpath();
    p.fillPath(body, color);
    // Two waves.
    QPen pen(color, 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Qt angles are in sixteenths of a degree. The inner wave spans -50° to 50° around the
    // rightward axis, and the outer one spans -55° to 55°.
    p.drawArc(QRectF(14, 10, 8, 12), -50 * 16, 100 * 16);
    p.drawArc(QRectF(13, 5, 16, 22), -55 * 16, 110 * 16);
    return pixmap;
}

} // namespace

QIcon speakerIcon()
{
    QIcon icon;
    // Each size gets a Normal and a Disabled pixmap, so the icon can pick the closer size for the
    // button in either state.
    for (int side : {32, 64}) {
        icon.addPixmap(speaker(side, QColor(0x00, 0x00, 0x80)), QIcon::Normal);
        icon.addPixmap(speaker(side, QColor(0x90, 0x90, 0x90)), QIcon::Disabled);
    }
    return icon;
}
