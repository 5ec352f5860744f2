// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress_chart.h"

#include <QChartView>

/// The progress chart drawn with Qt Charts: the score of each series as a line with points on
/// the left axis (reaching below 0 when a score is negative), a dashed line at 90 where the Bravo
/// window starts, and the seconds of each series on the right axis. The horizontal axis gives
/// the series' dates, the series of one day side by side over their date; pointing at a point
/// shows its score, seconds and date.
class QtProgressChart final : public QChartView, public ProgressChart {
  public:
    explicit QtProgressChart(QWidget *parent);

    QWidget *widget() override { return this; }
    void showSeries(const QString &titre, const QList<ProgressPoint> &points) override;

  private:
    void showTooltip(const QPointF &point, bool survol);

    QList<ProgressPoint> m_points;
};
