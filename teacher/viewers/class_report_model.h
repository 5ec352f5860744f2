// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_report.h"
#include "class_report_plan.h"
#include "progress_chart.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

class ClassJournals;

/// The class report as a table: one row per pupil of the class list, in list order; one column
/// per calculation some pupil has played, in number order, headed by its number (its title in
/// the tooltip); a cell holds the pupil's best score on the calculation, on a pale background
/// by level, empty when never played. A last column counts the pupil's series. A cell's tooltip
/// adds, when the pupil's answer journal holds the calculation, the share right at the first try
/// and the median answer time (the journal read the first time one of its cells asks).
/// With a plan of work, its calculations come first (headed "Plan 12"), their cells saying where
/// each pupil stands against the goal of their plan on a background of its own, and a last row
/// counts the pupils who have not reached each goal (class_report_plan.h).
class ClassReportModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    /// journals: where the tooltips find the pupils' answers; none: the tooltips go without.
    explicit ClassReportModel(ClassReport report, const ClassJournals *journals = nullptr,
                              QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const ClassReport &report() const { return m_report; }
    /// The calculation of a column; nullopt for the last column (the series count) or outside.
    std::optional<int> calculationOfColumn(int column) const;
    /// Whether a row is a pupil's (the row of counts under a plan is not).
    bool isPupilRow(int row) const { return row >= 0 && row < m_report.eleves.size(); }
    /// How many columns come from the plan (the first ones).
    int planColumnCount() const { return static_cast<int>(m_report.plan.calculs.size()); }

    /// The widest text a calculation's column shows (the score of most digits, its sign
    /// included), and the series count's column: the view makes the columns as wide.
    QString widestScore() const;
    QString widestCount() const;

    /// A cell's background by its level (scoreLevelOf).
    static QColor levelBackground(ScoreLevel level);
    /// A plan cell's background by where the pupil stands.
    static QColor planBackground(PlanState state);

  private:
    const std::optional<CellSummary> &summary(int row, int column) const;

    QVariant planData(int row, int numCalcul, int role) const;

    ClassReport m_report;
    QList<int> m_columns; ///< the calculations of the columns but the last (reportColumns)
    const ClassJournals *m_journals = nullptr;
    /// The cells row by row, each worked out the first time the view shows it and kept, since the
    /// view asks again at every paint: the window opens without summing up cells out of sight.
    struct Cell {
        bool known = false;
        std::optional<CellSummary> summary;
    };
    mutable QList<Cell> m_cells;
};

/// The points of the progress chart: the series in file order, numbered from 1.
QList<ProgressPoint> pointsDeProgression(const QList<ReportSeries> &series);
