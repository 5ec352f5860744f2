// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"

#include <QDate>
#include <QList>

/// Where a pupil stands on one calculation of their plan, from their results.
enum class PlanStatus {
    NotStarted, ///< no series of it since it entered the plan
    Started,    ///< played since, the goal not reached yet
    Reached,    ///< goalSeries series since then scored goalScore or more
};

/// One series of a results file, as the reckoning needs it.
struct PlayedSeries {
    int numCalcul = 0;
    int bilan = 0;
    QDate day; ///< invalid when the record's date is no day: never counted against a plan's date
};

struct PlanProgress {
    PlanStatus status = PlanStatus::NotStarted;
    int played = 0;   ///< series of the calculation since it entered the plan
    int reaching = 0; ///< how many of them scored the goal's score
    int best = 0;     ///< the best score among them; 0 when none
};

/// The pupil's progress on a calculation of their plan: only series of that calculation played
/// on or after the day it entered the plan count (all of them when that day is unknown).
PlanProgress planProgress(const PlanItem &item, const QList<PlayedSeries> &series);
