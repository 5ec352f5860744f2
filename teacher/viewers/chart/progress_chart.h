// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

/// One series of a pupil on one calculation, as the progress chart draws it.
struct ProgressPoint {
    int rang = 0; ///< 1 for the pupil's first series of the calculation: a day may hold several
    int bilan = 0;
    int nbSecondes = 0;
    QString date; ///< "jj/mm/aaaa", shown in the point's tooltip

    friend bool operator==(const ProgressPoint &, const ProgressPoint &) = default;
};

/// What the chart module gives the class report window: a chart of one pupil's series on one
/// calculation. The module (librapidomath-graphique.so) carries Qt Charts, which the program
/// loads only when the window opens. A plain C++ interface, so that no Qt meta-object crosses over.
class ProgressChart {
  public:
    virtual ~ProgressChart() = default;
    /// The chart on the screen, a child of the widget it was made for, which owns it: deleting
    /// the widget deletes the chart.
    virtual QWidget *widget() = 0;
    /// Draws the series in order; titre says whose and which calculation.
    virtual void showSeries(const QString &titre, const QList<ProgressPoint> &points) = 0;
};

/// The module's one entry point, looked up by name: a new chart, a child of parent.
using ChartEntryPoint = ProgressChart *(*)(QWidget *parent);
inline constexpr char kSymboleCreerGraphique[] = "rapidomath_create_chart";
/// The module's base name, as QLibrary takes it (it adds "lib" and ".so").
inline constexpr char kModuleGraphique[] = "rapidomath-graphique";
