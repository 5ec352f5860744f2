// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan_progress.h"

#include <algorithm>

PlanProgress planProgress(const PlanItem &item, const QList<PlayedSeries> &series)
{
    PlanProgress progress;
    for (const PlayedSeries &s : series) {
        if (s.numCalcul != item.calculation)
            continue;
        if (item.since.isValid() && (!s.day.isValid() || s.day < item.since))
            continue;
        progress.best = progress.played == 0 ? s.bilan : std::max(progress.best, s.bilan);
        ++progress.played;
        if (s.bilan >= item.goalScore)
            ++progress.reaching;
    }
    if (progress.played > 0)
        progress.status =
            progress.reaching >= std::max(1, item.goalSeries) ? PlanStatus::Reached : PlanStatus::Started;
    return progress;
}
