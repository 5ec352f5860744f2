// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder's lock within one process; other processes, other mounts and other
// computers are in tests/concurrency.
#include "folder_lock.h"
#include "lock_holder.h"
#include "text_files.h"
#include "working_folder.h"
#include "write_guards.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using std::chrono::milliseconds;

QByteArray lockText(const ComputerIdentity &computer, qint64 pid)
{
    return LockHolder{randomToken(), computer, pid, 0}.text();
}

/// A process number that no process has now.
qint64 deadPid()
{
    QProcess done;
    done.start(QStringLiteral("true"));
    done.waitForFinished();
    return done.processId() ? done.processId() : 4194000;
}

bool writeLock(const TextFiles &files, const QByteArray &content, qint64 ageSeconds = 0)
{
    QFile file(files.path(workingFolder::lock()));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        return false;
    // Dated after the write, which dates it again.
    return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                            QFileDevice::FileModificationTime);
}

QByteArray lockContent(const TextFiles &files)
{
    QFile file(files.path(workingFolder::lock()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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

    /// A lock of a process of this computer is taken soon when that process is gone; one that
    /// only looks like this computer's (a computer installed from the same disk image, started
    /// on its own) waits, since its process number means nothing here.
    void deadProcessHereIsTakenOverAtOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("taken");
        const ComputerIdentity here = ComputerIdentity::current();
        ComputerIdentity otherBoot = here;
        otherBoot.bootId = QStringLiteral("00000000-0000-0000-0000-000000000000");
        ComputerIdentity otherHost = here;
        otherHost.hostName += QStringLiteral("-b");
        QTest::addRow("this computer, process gone") << lockText(here, deadPid()) << true;
        QTest::addRow("this computer, process living") << lockText(here, 1) << false;
        QTest::addRow("cloned computer, another start") << lockText(otherBoot, deadPid()) << false;
        QTest::addRow("same id, another host name") << lockText(otherHost, deadPid()) << false;
    }
    void deadProcessHereIsTakenOverAtOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QVERIFY(writeLock(files, content));
        FolderLock lock(files);                                 // the stale time of 30 s is far off
        QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Busy); // a first look tells nothing
        QTest::qWait(250);
        QCOMPARE(lock.tryAcquire(), taken ? FolderLock::Outcome::Held : FolderLock::Outcome::Busy);
        QCOMPARE(lockContent(files) == content, !taken);
    }

    /// A lock whose file stays unchanged, which a living holder never lets happen: taken over
    /// soon when the share dates it the stale time before a file just written there, and in any
    /// case once this process has seen it unchanged for the stale time, whatever its date says.
    void lockNobodyRefreshesIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("takenByItsDate");
        ComputerIdentity other{randomToken(), QStringLiteral("poste-12"), QStringLiteral("boot")};
        const QByteArray others = lockText(other, 4242);
        QTest::addRow("just written") << others << 0 << false;
        QTest::addRow("dated long before") << others << 40 << true;
        QTest::addRow("dated ten minutes ahead") << others << -600 << false;
        QTest::addRow("left empty by a crash, long before") << QByteArray() << 40 << true;
        QTest::addRow("another format, long before")
            << QByteArray("4242\nrapidomath\nposte-12\n") << 40 << true;
    }
    void lockNobodyRefreshesIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, ageSeconds);
        QFETCH(bool, takenByItsDate);
        QTemporaryDir dir;
        TextFiles files(dir.path());
        files.setLockTiming({milliseconds(0), milliseconds(1000)});
        QVERIFY(writeLock(files, content, ageSeconds));
        QElapsedTimer seen;
        seen.start();
        FolderLock lock(files);
        QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Busy); // a first look tells nothing
        QTest::qWait(100);
        QCOMPARE(lock.tryAcquire(), takenByItsDate ? FolderLock::Outcome::Held : FolderLock::Outcome::Busy);
        if (takenByItsDate)
            return;
        while (seen.elapsed() < 1000) {
            QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Busy);
            QTest::qWait(50);
        }
        QTRY_COMPARE_WITH_TIMEOUT(lock.tryAcquire(), FolderLock::Outcome::Held, 500);
        QVERIFY(!QDir(dir.path())
                     .entryList(QDir::Hidden | QDir::Files)
                     .contains(QStringLiteral(".rapidomath.lock.reprise")));
    }

    /// A holder refreshes its lock for as long as it holds it, however long that is: a waiter
    /// never sees it unchanged for the stale time.
    void livingHolderIsNeverTakenOver()
    {
        QTemporaryDir dir;
        TextFiles files(dir.path());
        files.setLockTiming({milliseconds(1500), milliseconds(300)});
        FolderLock holder(files);
        QCOMPARE(holder.acquire(), FolderLock::Outcome::Held);
        const QByteArray first = lockContent(files);
        FolderLock waiter(files);
        QCOMPARE(waiter.acquire(), FolderLock::Outcome::Busy); // five times the stale time
        QVERIFY(lockContent(files) != first);
        QCOMPARE(LockHolder::parse(lockContent(files))->token, LockHolder::parse(first)->token);
        holder.release();
        QCOMPARE(waiter.tryAcquire(), FolderLock::Outcome::Held);
    }

    /// A holder that was taken for gone (a computer that slept) lets go of its own lock only: the
    /// lock the other process made is left to it.
    void releaseLeavesALockTakenOverMeanwhile()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        FolderLock holder(files);
        QCOMPARE(holder.acquire(), FolderLock::Outcome::Held);
        QVERIFY(QFile::remove(files.path(workingFolder::lock())));
        const QByteArray taker = lockText(ComputerIdentity{randomToken(), QStringLiteral("poste-3"), {}}, 77);
        QVERIFY(writeLock(files, taker));
        holder.release();
        QVERIFY(!holder.held());
        QCOMPARE(lockContent(files), taker);
    }

    /// The computer's id is made once in its folder and read back at every start; another folder
    /// (another account, another computer) has its own.
    void computerIdKeptInItsFolder()
    {
        QTemporaryDir a, b;
        ComputerIdentity::keepIdIn(a.path());
        const QString id = ComputerIdentity::current().id;
        QVERIFY(QFile::exists(a.filePath(ComputerIdentity::idFileName())));
        ComputerIdentity::keepIdIn(a.path());
        QCOMPARE(ComputerIdentity::current().id, id);
        ComputerIdentity::keepIdIn(b.path());
        QVERIFY(ComputerIdentity::current().id != id);
        ComputerIdentity::keepIdIn(QString());
    }
};

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folder_lock.moc"
