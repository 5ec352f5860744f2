// SPDX-License-Identifier: GPL-3.0-or-later
// Records that wait on the computer while the folder is held; another process holding it, and
// the next start, are in tests/concurrency.
#include "folder_lock.h"
#include "pending_records.h"
#include "results_recorder.h"
#include "test_env.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
ResultsRecord record(int n)
{
    return {n, QStringLiteral("Série %1").arg(n), n, 5 * n, 30 + n, QDate(2026, 3, n)};
}

QStringList waitingFiles(const TestEnv &env)
{
    return QDir(env.localFiles.directory()).entryList(QDir::Files);
}
} // namespace

class TestResultsRecorder : public QObject {
    Q_OBJECT
  private slots:
    // A series ending while earlier records wait queues behind them, although the folder may be
    // free by then: the results file keeps the order the series ended in.
    void recordsKeepTheirOrderWhileWaiting()
    {
        TestEnv env;
        ResultsRecorder recorder(env.files, env.localFiles);
        recorder.setTiming({std::chrono::milliseconds(20), std::chrono::seconds(60)});
        auto other = std::make_unique<FolderLock>(env.files);
        QCOMPARE(other->acquire(), FolderLock::Outcome::Held);
        QCOMPARE(recorder.record(QStringLiteral("Léa"), record(1)), RecordWrite::Busy);
        QCOMPARE(waitingFiles(env).size(), 1);
        other.reset();
        QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2)), RecordWrite::Busy);
        QTRY_VERIFY(!recorder.retrying());
        QCOMPARE(*env.files.readAll(QStringLiteral("Léa.txt")),
                 resultsRecord::text(record(1)) + resultsRecord::text(record(2)));
        QVERIFY(waitingFiles(env).isEmpty());
        // Nothing waits: the next record goes straight in.
        QCOMPARE(recorder.record(QStringLiteral("Léa"), record(3)), RecordWrite::Written);
    }

    // Once the folder is had, a waiting record its file refuses is told once and keeps waiting;
    // the others go in.
    void refusedWaitingRecordIsToldOnceAndKept()
    {
        TestEnv env;
        ResultsRecorder recorder(env.files, env.localFiles);
        recorder.setTiming({std::chrono::milliseconds(20), std::chrono::seconds(60)});
        QSignalSpy refused(&recorder, &ResultsRecorder::notAppended);
        {
            FolderLock other(env.files);
            QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
            QCOMPARE(recorder.record(QStringLiteral("Tom"), record(1)), RecordWrite::Busy);
            QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("Tom.txt"))); // his file cannot be written now
        }
        QTRY_VERIFY(!recorder.retrying());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toStringList(), QStringList{QStringLiteral("Tom.txt")});
        QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2)), RecordWrite::Written);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(waitingFiles(env).size(), 1);
        QCOMPARE(*env.files.readAll(QStringLiteral("Léa.txt")), resultsRecord::text(record(2)));
    }

    // Records kept for another working folder (the computer worked elsewhere) stay for it.
    void recordsOfAnotherFolderAreLeftAlone()
    {
        TestEnv env;
        QTemporaryDir elsewhere;
        const TextFiles otherFolder(elsewhere.path());
        PendingRecords pending(env.localFiles);
        QVERIFY(pending.keep(otherFolder, QStringLiteral("Léa"), QStringLiteral("Léa.txt"),
                             resultsRecord::text(record(1))));
        ResultsRecorder recorder(env.files, env.localFiles);
        recorder.appendWaiting();
        QVERIFY(!env.files.present(QStringLiteral("Léa.txt")));
        QCOMPARE(pending.waitingFor(otherFolder).size(), 1);
        QVERIFY(pending.waitingFor(env.files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultsRecorder)
#include "tst_results_recorder.moc"
