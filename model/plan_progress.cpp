// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan_progress.h"

#include "text_files.h"

#include <algorithm>

namespace planProgress {

QList<ResultsRecord> recordsOf(QStringView resultsText)
{
    QList<ResultsRecord> records;
    const QList<QStringView> lines = TextFiles::lineViews(resultsText);
    // Three lines a record, as every reader of the file goes; a header alone at the end is dropped.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 3) {
        // Only the first two lines of each three are handed to the reader.
        if (std::optional<ResultsRecord> record = resultsRecord::read(lines.at(i), lines.at(i + 1)))
            records.append(std::move(*record));
    }
    return records;
}

PlanItemProgress of(const PlanItem &item, const QList<ResultsRecord> &records)
{
    PlanItemProgress progress;
    progress.item = item;
    for (const ResultsRecord &record : records) {
        if (record.numCalcul != item.calculation)
            continue;
        // Series on the item's own day count; only earlier ones are skipped.
        if (item.since.isValid() && record.date < item.since)
            continue;
        // The first counted series sets bestScore whatever its score; later ones raise it only.
        if (progress.seriesPlayed == 0 || record.bilan > progress.bestScore)
            progress.bestScore = record.bilan;
        ++progress.seriesPlayed;
        if (record.bilan >= item.goalScore)
            ++progress.seriesAtGoal;
    }
    // max(1, …) makes a goal of 0 series still need one; e.g. goal 90 in 1 series with scores 85
    // and 92 gives played 2, at goal 1, best 92, Reached.
    if (progress.seriesAtGoal >= std::max(1, item.goalSeries))
        progress.state = PlanState::Reached;
    else if (progress.seriesPlayed > 0)
        progress.state = PlanState::Started;
    return progress;
}

QList<PlanItemProgress> of(const QList<PlanItem> &plan, const QList<ResultsRecord> &records)
{
    QList<PlanItemProgress> progress;
    progress.reserve(plan.size());
    for (const PlanItem &item : plan)
        progress.append(of(item, records));
    return progress;
}

qsizetype firstNotReached(const QList<PlanItemProgress> &progress)
{
    for (qsizetype i = 0; i < progress.size(); ++i) {
        if (progress.at(i).state != PlanState::Reached)
            return i;
    }
    return -1;
}

} // namespace planProgress
