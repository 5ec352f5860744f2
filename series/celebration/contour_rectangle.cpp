// SPDX-License-Identifier: GPL-3.0-or-later
#include "contour_rectangle.h"

#include <QPainter>

ContourRectangle::ContourRectangle(QWidget *parent, const QString &name, const QColor &couleur, int epaisseur)
    : QWidget(parent), m_couleur(couleur), m_epaisseur(epaisseur)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ContourRectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(m_couleur, m_epaisseur);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on the path: inset by half its width so the whole border shows.
    const qreal half = m_epaisseur / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
