// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

/// The outline of a rectangle, drawn inside its own bounds with a border of a given colour and
/// width; the inside stays transparent and lets clicks through.
class ContourRectangle : public QWidget {
    Q_OBJECT
  public:
    ContourRectangle(QWidget *parent, const QString &name, const QColor &couleur, int epaisseur);

    QColor color() const { return m_couleur; }
    int thickness() const { return m_epaisseur; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_couleur;
    int m_epaisseur;
};
