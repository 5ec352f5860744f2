// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: the progress chart and Qt Charts, which it needs, loaded by the program when
// the class report window opens.
#include "qt_progress_chart.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT ProgressChart *rapidomath_create_chart(QWidget *parent)
{
    return new QtProgressChart(parent);
}
