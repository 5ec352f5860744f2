// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"
#include "results_record.h"

#include <QList>
#include <QString>

/// Where a pupil stands on a calculation of their plan, reckoned from their results records.
enum class PlanState {
    NotStarted, ///< no series of the calculation since it entered the plan
    Started,    ///< some series since then, not yet enough at the goal's score
    Reached,    ///< goalSeries series since then scored goalScore or more
};

/// One item of a plan with what the records say of it.
struct PlanItemProgress {
    PlanItem item;
    PlanState state = PlanState::NotStarted;
    int seriesPlayed = 0; ///< series of the calculation since the item's day
    int seriesAtGoal = 0; ///< of them, those that scored goalScore or more
    int bestScore = 0;    ///< the best of them; 0 when none
};

namespace planProgress {

/// The records a results file's text holds, in file order; those that cannot be read are skipped.
QList<ResultsRecord> recordsOf(QStringView resultsText);

/// One item: only series of its calculation played on or after its day count (an item without a
/// day counts them all).
PlanItemProgress of(const PlanItem &item, const QList<ResultsRecord> &records);
/// Every item of the plan, in the plan's order.
QList<PlanItemProgress> of(const QList<PlanItem> &plan, const QList<ResultsRecord> &records);
/// The place of the first item not reached; -1 when every item is.
qsizetype firstNotReached(const QList<PlanItemProgress> &progress);

} // namespace planProgress
