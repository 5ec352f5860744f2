// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the concurrency test and its worker processes agree on: the shared classes, the names a
// worker makes, the record a worker appends, and the lines of a worker's log.
#include "results_record.h"

#include <QStringList>

namespace concurrencyPlan {

/// The classes every worker adds its pupils to. Each holds a pupil of the test's own, never
/// removed, so that no removal empties one and takes the class away.
inline const QStringList kSharedClasses{QStringLiteral("CE1"), QStringLiteral("CM1"), QStringLiteral("CM2")};
inline QString residentPupil(const QString &klass)
{
    return QStringLiteral("Résident ") + klass;
}

inline QString ownClass(int worker, int step)
{
    return QStringLiteral("Classe %1-%2").arg(worker).arg(step);
}
inline QString ownPupil(int worker, int step)
{
    return QStringLiteral("Élève %1-%2").arg(worker).arg(step);
}

/// The n-th record a worker appends: the title says whose and which, so a record found twice or
/// in the wrong file shows.
inline ResultsRecord recordFor(int worker, int n)
{
    return {1 + n % 77,   QStringLiteral("Série %1-%2").arg(worker).arg(n),
            n % 21,       100 - n % 130,
            40 + n % 400, QDate(2026, 1 + n % 12, 1 + n % 28)};
}

// Log lines, tab-separated, one per change: done, refused because the folder stayed busy, or
// refused for another reason (a fault of the run).
inline const QString kClassAdded = QStringLiteral("classe");   // name
inline const QString kPupilAdded = QStringLiteral("eleve");    // class, pupil
inline const QString kRecorded = QStringLiteral("resultat");   // pupil, n
inline const QString kPupilRemoved = QStringLiteral("retire"); // class, pupil
inline const QString kBusy = QStringLiteral("occupe");         // what was refused
inline const QString kRefused = QStringLiteral("refus");       // what was refused, and why
inline const QString kDone = QStringLiteral("fin");            // number of changes tried

} // namespace concurrencyPlan
