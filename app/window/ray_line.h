// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

/// One line of the ray drawn from the "=" sign to an answer button: a straight line of a given
/// colour, 2 pixels wide, that lets every click through to the controls beneath.
class RayLine : public QWidget {
    Q_OBJECT
  public:
    /// Ends in twips of the parent, as designed.
    RayLine(QWidget *parent, const char *name, QPoint from, QPoint to, const QColor &color);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    /// Ends in pixels of the parent.
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPoint m_from;
    QPoint m_to;
    QColor m_color;
};
