// SPDX-License-Identifier: GPL-3.0-or-later
#include "ray_line.h"

#include "ui_kit.h"

#include <QPainter>

namespace {
// The box spans both ends whatever their order, and grows by kWidth on every side so the pen is
// not clipped. For example, ends (10,50) and (40,20) give a box from (8,18) to (42,52).
constexpr int kWidth = 2;
}

RayLine::RayLine(QWidget *parent, const char *name, QPoint from, QPoint to, const QColor &color)
    : QWidget(parent), m_from(ui::px(from.x()), ui::px(from.y())), m_to(ui::px(to.x()), ui::px(to.y())),
      m_color(color)
{
    setObjectName(QString::fromUtf8(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(QRect(m_from, m_to).normalized().adjusted(-kWidth, -kWidth, kWidth, kWidth));
}

void RayLine::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void RayLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, kWidth));
    // The ends are kept in parent pixels; subtracting pos() turns them into this widget's own
    // coordinates.
    painter.drawLine(m_from - pos(), m_to - pos());
}
