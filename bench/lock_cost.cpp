// SPDX-License-Identifier: GPL-3.0-or-later
// What the working folder's lock costs: one results append and one list rewrite, each with the
// lock (as the program does them) and without it, on a local folder and, when the bench runs
// through tests/concurrency/with_sshfs_share.sh, on an sshfs mount; and the end of a series as the
// program writes it, its record alone and with its answer journal's lines. Medians; prints figures.
#include "answer_journal.h"
#include "folder_lock.h"
#include "name_lists.h"
#include "results_record.h"
#include "results_recorder.h"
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

/// A series' journal lines: twenty responses and a wrong one.
QList<JournalLine> seriesLines()
{
    QList<JournalLine> lines;
    for (int i = 1; i <= 21; ++i) {
        JournalLine line;
        line.when = QDateTime(QDate(2026, 3, 5), QTime(10, 0, i));
        line.numCalcul = 12;
        line.nbRep = std::min(i, 20);
        line.question = QStringLiteral("%1 + 9").arg(30 + i);
        line.captions = {QString::number(39 + i), QString::number(49 + i), QString::number(38 + i),
                         QString::number(40 + i), QString::number(29 + i)};
        line.rightCaption = line.captions[0];
        line.right = i != 7;
        line.clicked = line.right ? line.rightCaption : line.captions[1];
        line.rule = line.right ? QString() : QStringLiteral("+ 10");
        line.millis = 1800 + 37 * i;
        line.type = answerJournal::kSeries;
        lines << line;
    }
    return lines;
}

/// The end of a series through the recorder, as the program writes it: the record alone, then
/// with the journal's lines, onto a journal that already holds a school year (150 series).
void measureSeriesEnd(const char *where, const QString &folder, int runs)
{
    const TextFiles files(folder);
    QTemporaryDir computer;
    const TextFiles localFiles(computer.path());
    ResultsRecorder recorder(files, localFiles);
    const QList<JournalLine> lines = seriesLines();
    QByteArray year = answerJournal::fileStart();
    for (int i = 0; i < 150; ++i)
        year += answerJournal::text(lines);
    files.makeFolder(workingFolder::journalFolder());
    files.writeBytes(*workingFolder::journal(QStringLiteral("Zoé")), year);
    const double alone = medianMs(runs, [&](int i) { recorder.record(QStringLiteral("Zoé"), record(i)); });
    const double withLines =
        medianMs(runs, [&](int i) { recorder.record(QStringLiteral("Zoé"), record(i), lines); });
    // The lines alone, with the lock, as a review writes them: what the journal adds to a series.
    const double linesAlone =
        medianMs(runs, [&](int) { recorder.recordJournal(QStringLiteral("Zoé"), lines); });
    std::printf("%s: a series' end %.2f ms with its %lld journal lines (appended to a journal of %d lines), "
                "%.2f ms for its record alone; the lines alone %.2f ms (medians of %d)\n",
                where, withLines, static_cast<long long>(lines.size()), 150 * 21, alone, linesAlone, runs);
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
    measureSeriesEnd(where, folder, runs);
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
