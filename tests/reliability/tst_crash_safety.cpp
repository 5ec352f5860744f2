// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash_contents.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <thread>

// Kills crash_writer 200 times at seeded random moments, then checks that each file holds one of
// its two contents whole.
class TestCrashSafety : public QObject {
    Q_OBJECT
  private slots:
    void killedWriterLeavesEachFileOldOrNewAndWhole()
    {
        // Every file starts with its old content, so a kill before the child's first write still
        // finds whole files.
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        const QList<CrashContents> all = allCrashContents();
        for (const CrashContents &contents : all)
            QVERIFY(writeContent(files, contents, false));

        // Delays range from 0 to 60000 microseconds after the child reports ready.
        std::mt19937 moments(20261212); // the same moments on every run
        std::uniform_int_distribution<int> delayUs(0, 60000);
        QHash<QString, int> sawNew;
        for (int trial = 0; trial < 200; ++trial) {
            QProcess child;
            child.start(QStringLiteral(CRASH_WRITER), {dir.path()});
            QVERIFY(child.waitForStarted());
            // The child prints "ready" only after building its contents, so the delay counts from
            // just before its endless write loop starts. The wait gives up after 10 s.
            QVERIFY(child.waitForReadyRead(10000));
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(moments)));
            child.kill(); // SIGKILL: no clean-up of any kind
            QVERIFY(child.waitForFinished());

            for (const CrashContents &contents : all) {
                QFile file(files.path(contents.fileName));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray now = file.readAll();
                // The raw bytes are compared with the encoded expected text, so a wrong encoding
                // or line ending fails as surely as a cut list.
                const bool isOld = now == TextFiles::encode(contentText(contents, false));
                const bool isNew = now == TextFiles::encode(contentText(contents, true));
                QVERIFY2(isOld || isNew,
                         qPrintable(QStringLiteral("kill %1: %2 holds %3 bytes, neither list whole")
                                        .arg(trial)
                                        .arg(contents.fileName)
                                        .arg(now.size())));
                // operator[] starts a missing key at zero, so each count ends between 0 and 200.
                sawNew[contents.fileName] += isNew ? 1 : 0;
            }
        }
        // Only reports how often each side was seen; a file that never showed its new content does
        // not fail the test.
        for (const CrashContents &contents : all)
            qInfo("%s: 200 kills, new content found %d times, old content %d times",
                  qPrintable(contents.fileName), sawNew[contents.fileName], 200 - sawNew[contents.fileName]);
    }
};

// The child and the checks need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
