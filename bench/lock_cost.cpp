// SPDX-License-Identifier: GPL-3.0-or-later
// What the working folder's lock costs: one results append and one list rewrite, each with the
// lock (as the program does them) and without it, on a local folder and, when the bench runs
// through tests/concurrency/with_sshfs_share.sh, on an sshfs mount. Medians; prints figures.
#include "folder_lock.h"
#include "name_lists.h"
#include "results_record.h"
#include "sorted_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void(int)> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work(i);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

ResultsRecord record(int n)
{
    return {1 + n % 77,       QStringLiteral("Ajouter 9 à des nombres de 2 chiffres"), n % 21, 80, 95,
            QDate(2026, 3, 5)};
}

void measure(const char *where, const QString &folder, int runs)
{
    const TextFiles files(folder);
    QStringList pupils;
    for (int i = 0; i < 30; ++i)
        pupils << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
    files.writeLines(*workingFolder::pupilList(QStringLiteral("CM1")), pupils);

    const double appendLocked =
        medianMs(runs, [&](int i) { appendRecord(files, QStringLiteral("Léa"), record(i)); });
    const double appendBare = medianMs(
        runs, [&](int i) { appendRecordText(files, QStringLiteral("Tom"), resultsRecord::text(record(i))); });

    const QString list = *workingFolder::pupilList(QStringLiteral("CM1"));
    const double rewriteLocked = medianMs(
        runs, [&](int i) { registryFiles::addToList(files, list, {QStringLiteral("Nouveau %1").arg(i)}); });
    // The same change as it was made before the lock: read, add, write back.
    const double rewriteBare = medianMs(runs, [&](int i) {
        SortedNames names(files.readLines(list).value_or(QStringList()));
        names.add(QStringLiteral("Ancien %1").arg(i));
        files.writeLines(list, names.names());
    });
    std::printf("%s: results append %.2f ms with the lock, %.2f ms without; list rewrite (30 to %d names) "
                "%.2f ms with the lock, %.2f ms without (medians of %d)\n",
                where, appendLocked, appendBare, 30 + 2 * runs, rewriteLocked, rewriteBare, runs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir local;
    measure("local folder", local.path(), 200);
    const QStringList mounts =
        qEnvironmentVariable("RAPIDO_SHARE_MOUNTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (mounts.isEmpty())
        std::printf("sshfs mount: not measured (run through tests/concurrency/with_sshfs_share.sh)\n");
    else
        measure("sshfs mount", mounts.first(), 100);
    return 0;
}
