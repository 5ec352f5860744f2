// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>

class ProgressChart;
class QWidget;

/// Makes the progress chart of a class report window, a child of parent; null when there is no
/// chart to be had. Tests give a fake.
using ChartFactory = std::function<ProgressChart *(QWidget *parent)>;

/// Charts from the chart module, looked for in each folder in turn the first time a chart is
/// asked for, so that Qt Charts costs the program's start nothing. When no folder holds a module
/// that loads, says why on the console once and makes no chart (it is not tried again).
ChartFactory chartsFromModule(const QStringList &dossiers);
