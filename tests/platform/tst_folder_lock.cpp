// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder's lock within one process; other processes, other mounts and other
// computers are in tests/concurrency.
#include "folder_lock.h"
#include "text_files.h"
#include "working_folder.h"
#include "write_guards.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestFolderLock : public QObject {
    Q_OBJECT
  private slots:
    void heldUntilReleasedThenGone()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        FolderLock first(files);
        QCOMPARE(first.acquire(), FolderLock::Outcome::Held);
        QVERIFY(files.present(workingFolder::lock()));
        {
            FolderLock second(files);
            QCOMPARE(second.tryAcquire(), FolderLock::Outcome::Busy);
        }
        QVERIFY(files.present(workingFolder::lock())); // the loser leaves the holder's file alone
        first.release();
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        FolderLock third(files);
        QCOMPARE(third.tryAcquire(), FolderLock::Outcome::Held);
    }

    /// While it waits, timers keep ticking (a series' clock, the ray), and it gives up once the
    /// wait is over.
    void waitingKeepsTimersGoingAndEnds()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        files.setLockTiming({std::chrono::milliseconds(300), std::chrono::seconds(30)});
        FolderLock holder(files);
        QCOMPARE(holder.acquire(), FolderLock::Outcome::Held);
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
        clock.start(10);
        QElapsedTimer waited;
        waited.start();
        FolderLock waiter(files);
        QCOMPARE(waiter.acquire(), FolderLock::Outcome::Busy);
        QVERIFY(waited.elapsed() >= 300);
        QVERIFY(ticks > 0);
        holder.release();
        QCOMPARE(waiter.acquire(), FolderLock::Outcome::Held);
    }

    /// A folder where no file can be created refuses the lock file too: no change goes on, at
    /// once rather than after the wait, and nothing is left behind.
    void folderTakingNoFileRefusesTheLock()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        ReadOnlyGuard readOnly(dir.path());
        FolderLock lock(files);
        QCOMPARE(lock.acquire(), FolderLock::Outcome::Refused);
        QVERIFY(!lock.held());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folder_lock.moc"
