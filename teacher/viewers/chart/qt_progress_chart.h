// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress_chart.h"

#include <QChartView>
#include <QLineSeries>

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

    /// The series (its index in the points drawn) whose score or time point is under position,
    /// in the view's coordinates; -1 when none.
    qsizetype pointAt(const QPoint &position) const;

  protected:
    bool viewportEvent(QEvent *event) override;

  private:
    QList<ProgressPoint> m_points;
    QLineSeries *m_bilans = nullptr; ///< owned by the chart, remade by each showSeries
    QLineSeries *m_temps = nullptr;
};
