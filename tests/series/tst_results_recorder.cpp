// SPDX-License-Identifier: GPL-3.0-or-later
// Records that wait on the computer while the folder is held or refuses them, and how they get
// there once, whatever stops the program on the way; another process holding the folder is in
// tests/concurrency.
#include "answer_journal.h"
#include "classroom_folder.h"
#include "folder_lock.h"
#include "lock_holder.h"
#include "pending_records.h"
#include "results_recorder.h"
#include "test_env.h"
#include "working_folder.h"
#include "write_guards.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileProblem)
Q_DECLARE_METATYPE(ResultsRecorder::MoveStep)

namespace {
ResultsRecord record(int n)
{
    return {n, QStringLiteral("Série %1").arg(n), n, 5 * n, 30 + n, QDate(2026, 3, n)};
}

/// A series' journal: count lines of calculation n, the first wrong, one caption with a
/// character Windows-1252 lacks (the minus sign).
QList<JournalLine> journal(int n, int count = 21, const QString &type = answerJournal::kSeries)
{
    QList<JournalLine> lines;
    for (int i = 1; i <= count; ++i) {
        JournalLine line;
        line.when = QDateTime(QDate(2026, 3, n), QTime(10, 0, i));
        line.numCalcul = n;
        line.nbRep = i;
        line.question = QStringLiteral("%1 − 9").arg(i + 20);
        line.captions = {QString::number(i + 11), QString::number(i + 1), QString::number(i + 21),
                         QString::number(i + 10), QString::number(i + 12)};
        line.rightCaption = QString::number(i + 11);
        line.right = i > 1;
        line.clicked = line.right ? line.rightCaption : QString::number(i + 21);
        line.rule = line.right ? QString() : QStringLiteral("- 10");
        line.millis = 1000 + i;
        line.type = type;
        lines << line;
    }
    return lines;
}

QStringList waitingFiles(const TestEnv &env)
{
    return QDir(env.localFiles.directory()).entryList(QDir::Files);
}

/// Runs the function in a child process, which ends with what it returns; the child's status as
/// waitpid() gives it.
int inChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

/// A pupil's account in a child process: its own uid, the group given as its only other group,
/// the usual umask, and no power of root over file modes (dropped with the uid).
int asAccount(uid_t uid, gid_t group, const std::function<int()> &body)
{
    return inChild([&] {
        const gid_t groups[] = {group};
        if (::setgroups(1, groups) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
            return 90;
        ::umask(022);
        return body();
    });
}

bool exitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}
} // namespace

class TestResultsRecorder : public QObject {
    Q_OBJECT
    enum class Fault { ReadOnlyFolder, ReadOnlyFile, OthersFile, FullDisk, NoMarker, FolderGone };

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
        QSignalSpy refused(&recorder, &ResultsRecorder::waitingBecause);
        {
            FolderLock other(env.files);
            QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
            QCOMPARE(recorder.record(QStringLiteral("Tom"), record(1)), RecordWrite::Busy);
            QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("Tom.txt"))); // his file cannot be written now
        }
        QTRY_VERIFY(!recorder.retrying());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toStringList(), QStringList{QStringLiteral("Tom.txt")});
        QCOMPARE(refused.first().at(1).value<FileProblem>(), FileProblem::NotAFile);
        QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2)), RecordWrite::Written);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(waitingFiles(env).size(), 1);
        QCOMPARE(*env.files.readAll(QStringLiteral("Léa.txt")), resultsRecord::text(record(2)));
    }

    // Whatever keeps a record out of its results file, it waits on the computer, the reason is
    // told once, nothing of it reaches the folder, and the next start appends it, once.
    void recordThatCannotGoInWaitsAndSaysWhy_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<FileProblem>("why");
        QTest::newRow("folder this account may not write to")
            << int(Fault::ReadOnlyFolder) << FileProblem::FolderNoRight;
        QTest::newRow("results file read-only") << int(Fault::ReadOnlyFile) << FileProblem::ReadOnly;
        QTest::newRow("results file of another account")
            << int(Fault::OthersFile) << FileProblem::FileNoRight;
        QTest::newRow("disk full") << int(Fault::FullDisk) << FileProblem::DiskFull;
        QTest::newRow("marker gone (a share's bare mount point)")
            << int(Fault::NoMarker) << FileProblem::FolderMissing;
        QTest::newRow("folder gone") << int(Fault::FolderGone) << FileProblem::FolderMissing;
    }
    void recordThatCannotGoInWaitsAndSaysWhy()
    {
        QFETCH(int, fault);
        QFETCH(FileProblem, why);
        if (Fault(fault) == Fault::OthersFile && ::geteuid() != 0)
            QSKIP("giving a file to another account needs root");
        TestEnv env;
        env.files.requireMarker(workingFolder::marker());
        env.writeBytes(workingFolder::marker(), "classe\r\n");
        QString earlier;
        for (int n = 1; n <= 8; ++n)
            earlier += resultsRecord::text(record(n));
        const QString lea = QStringLiteral("Léa.txt");
        env.writeBytes(lea, earlier.toLatin1());
        const QString moved = env.dir.path() + QStringLiteral("-parti");

        ResultsRecorder recorder(env.files, env.localFiles);
        QSignalSpy told(&recorder, &ResultsRecorder::waitingBecause);
        {
            std::shared_ptr<void> guard;
            switch (Fault(fault)) {
            case Fault::ReadOnlyFolder:
                guard = std::make_shared<ReadOnlyGuard>(env.dir.path());
                break;
            case Fault::ReadOnlyFile:
                guard = std::make_shared<ReadOnlyGuard>(env.files.path(lea));
                break;
            case Fault::OthersFile:
                QVERIFY(::chown(QFile::encodeName(env.files.path(lea)).constData(), 2901, 2901) == 0);
                guard = std::make_shared<CapabilityGuard>();
                break;
            case Fault::FullDisk:
                guard = std::make_shared<FileSizeLimitGuard>(earlier.size());
                break;
            case Fault::NoMarker:
                QVERIFY(QFile::remove(env.files.path(workingFolder::marker())));
                break;
            case Fault::FolderGone:
                QVERIFY(QDir().rename(env.dir.path(), moved));
                break;
            }
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(12)), RecordWrite::Busy);
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toStringList(), QStringList{lea});
        QCOMPARE(told.first().at(1).value<FileProblem>(), why);
        QCOMPARE(recorder.lastProblem(), why);
        QCOMPARE(waitingFiles(env).size(), 1);

        // Mended: the folder takes it at the next start.
        if (Fault(fault) == Fault::FolderGone) {
            QVERIFY(QDir().rename(moved, env.dir.path()));
        } else if (Fault(fault) == Fault::NoMarker) {
            QVERIFY(QDir(env.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                    QStringList{lea}); // not even the lock was left there
            env.writeBytes(workingFolder::marker(), "classe\r\n");
        } else if (Fault(fault) == Fault::OthersFile) {
            QVERIFY(::chmod(QFile::encodeName(env.files.path(lea)).constData(), 0664) == 0);
            QVERIFY(::chown(QFile::encodeName(env.files.path(lea)).constData(), 2901, ::getegid()) == 0);
        }
        QCOMPARE(env.files.readAll(lea), std::optional(earlier));
        for (int start = 0; start < 2; ++start) {
            ResultsRecorder nextStart(env.files, env.localFiles);
            nextStart.appendWaiting();
            QCOMPARE(env.files.readAll(lea), std::optional(earlier + resultsRecord::text(record(12))));
            QVERIFY(waitingFiles(env).isEmpty());
        }
    }

    // At start, records left waiting meet a folder that refuses even its lock: told why, kept.
    void waitingRecordsMeetingARefusingFolderAtStartAreToldWhy()
    {
        TestEnv env;
        PendingRecords pending(env.localFiles);
        QVERIFY(!pending
                     .keep(env.files, QStringLiteral("Léa"), QStringLiteral("Léa.txt"),
                           resultsRecord::text(record(1)))
                     .isEmpty());
        ResultsRecorder recorder(env.files, env.localFiles);
        QSignalSpy told(&recorder, &ResultsRecorder::waitingBecause);
        {
            ReadOnlyGuard folder(env.dir.path());
            recorder.appendWaiting();
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toStringList(), QStringList{QStringLiteral("Léa.txt")});
        QCOMPARE(told.first().at(1).value<FileProblem>(), FileProblem::FolderNoRight);
        QVERIFY(!env.files.present(QStringLiteral("Léa.txt")));
        QCOMPARE(waitingFiles(env).size(), 1);
    }

    // The program killed after each step of moving waiting records and journal lines: the next
    // start leaves each record in the results file and each journal's lines in the journal once,
    // in order.
    void killedWhileMovingNeitherLosesNorDoubles_data()
    {
        QTest::addColumn<ResultsRecorder::MoveStep>("step");
        QTest::addColumn<int>("reached"); ///< the step's 1st time is a record's, its 3rd a journal's
        QTest::newRow("after marking") << ResultsRecorder::MoveStep::Marked << 1;
        QTest::newRow("after appending") << ResultsRecorder::MoveStep::Appended << 1;
        QTest::newRow("after removing") << ResultsRecorder::MoveStep::Removed << 1;
        QTest::newRow("after marking journal lines") << ResultsRecorder::MoveStep::Marked << 3;
        QTest::newRow("after appending journal lines") << ResultsRecorder::MoveStep::Appended << 3;
    }
    void killedWhileMovingNeitherLosesNorDoubles()
    {
        QFETCH(ResultsRecorder::MoveStep, step);
        QFETCH(int, reached);
        TestEnv env;
        PendingRecords pending(env.localFiles);
        const QString lea = QStringLiteral("Léa");
        for (int n : {1, 2}) {
            QVERIFY(!pending.keep(env.files, lea, lea + ".txt", resultsRecord::text(record(n))).isEmpty());
            QVERIFY(
                !pending
                     .keepJournal(env.files, lea, "journal/" + lea + ".csv", answerJournal::text(journal(n)))
                     .isEmpty());
        }
        // One computer: the killed program and the next start share the id kept in its own folder,
        // so that the lock the killed one left is known as a dead process of this computer.
        ComputerIdentity::keepIdIn(env.dir.filePath(QStringLiteral("ordinateur")));
        const int status = inChild([&] {
            ResultsRecorder recorder(env.files, env.localFiles);
            int times = 0;
            recorder.setMoveProbe([step, reached, &times](ResultsRecorder::MoveStep now) {
                if (now == step && ++times == reached)
                    ::raise(SIGKILL); // nothing of the process is cleaned up
            });
            recorder.appendWaiting();
            return 0;
        });
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ResultsRecorder nextStart(env.files, env.localFiles);
        nextStart.appendWaiting();
        // The lock the killed program left is taken over once seen unchanged a moment: a retry
        // of the next start appends what waits.
        QTRY_VERIFY_WITH_TIMEOUT(waitingFiles(env).isEmpty(), 15000);
        QCOMPARE(env.files.readAll(lea + ".txt"),
                 std::optional(resultsRecord::text(record(1)) + resultsRecord::text(record(2))));
        QCOMPARE(env.bytes("journal/" + lea + ".csv"), answerJournal::fileStart() +
                                                           answerJournal::text(journal(1)) +
                                                           answerJournal::text(journal(2)));
    }

    // Two pupils' accounts of one group, without root's power over file modes, in a folder
    // prepared for the group: both records are there, and the file stays the group's.
    // In a folder only root may write to (set up as root, 755), a pupil's record waits on the
    // computer and goes in once the folder is prepared.
    void twoAccountsOfOneGroupRecordInOneFolder()
    {
        if (::geteuid() != 0)
            QSKIP("playing two accounts needs root");
        const group *users = ::getgrnam("users");
        if (!users)
            QSKIP("no group users on this computer");
        const gid_t gid = users->gr_gid;
        QTemporaryDir root;
        QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        const QString folder = root.filePath(QStringLiteral("classe"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        TextFiles(folder).writeLines(workingFolder::marker(), {QStringLiteral("classe")});
        const auto account = [&](uid_t uid, const std::function<int(ResultsRecorder &)> &body) {
            const QString local = root.filePath(QStringLiteral("pc-%1").arg(uid));
            QDir().mkpath(local);
            if (::chown(QFile::encodeName(local).constData(), uid, uid) != 0)
                return -1;
            return asAccount(uid, gid, [&] {
                TextFiles files(folder);
                files.requireMarker(workingFolder::marker());
                const TextFiles localFiles(local);
                ResultsRecorder recorder(files, localFiles);
                return body(recorder);
            });
        };
        const QString lea = QStringLiteral("Léa");
        // Set up as root, the folder refuses the pupil: the record waits, and says why.
        QVERIFY(exitedWith(account(2901,
                                   [&](ResultsRecorder &r) {
                                       return int(r.record(lea, record(1))) * 10 + int(r.lastProblem());
                                   }),
                           int(RecordWrite::Busy) * 10 + int(FileProblem::FolderNoRight)));
        QVERIFY(!TextFiles(folder).present(lea + ".txt"));

        QVERIFY2(prepareClassroomFolder(folder, QStringLiteral("users")).done, "preparation");
        QVERIFY(exitedWith(account(2901,
                                   [&](ResultsRecorder &r) {
                                       r.appendWaiting(); // the next start
                                       return int(r.record(lea, record(2)));
                                   }),
                           int(RecordWrite::Written)));
        QVERIFY(exitedWith(
            account(2902, [&](ResultsRecorder &r) { return int(r.record(lea, record(3), journal(3))); }),
            int(RecordWrite::Written)));
        // The journals' folder, made by one account, takes the other's lines.
        QVERIFY(exitedWith(
            account(2901, [&](ResultsRecorder &r) { return int(r.recordJournal(lea, journal(4, 2))); }),
            int(RecordWrite::Written)));
        QCOMPARE(TextFiles(folder).readBytes(QStringLiteral("journal/Léa.csv")),
                 std::optional(answerJournal::fileStart() + answerJournal::text(journal(3)) +
                               answerJournal::text(journal(4, 2))));
        QCOMPARE(TextFiles(folder).readAll(lea + ".txt"),
                 std::optional(resultsRecord::text(record(1)) + resultsRecord::text(record(2)) +
                               resultsRecord::text(record(3))));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(TextFiles(folder).path(lea + ".txt")).constData(), &st) == 0);
        QCOMPARE(st.st_gid, gid);
        QCOMPARE(st.st_mode & 0060, mode_t(0060));
        QVERIFY(::stat(QFile::encodeName(TextFiles(folder).path(workingFolder::journalFolder())).constData(),
                       &st) == 0);
        QCOMPARE(st.st_gid, gid);
        QCOMPARE(st.st_mode & (S_IRWXG | S_ISGID), mode_t(S_IRWXG | S_ISGID));
        QVERIFY(QDir(root.filePath("pc-2901")).entryList(QDir::Files).isEmpty());
    }

    // A small disk that fills up, and a share that drops (its mount undone, the bare mount point
    // left): the record waits, nothing is written into the mount point, and once the share is
    // back or the disk has room again, the next start appends it once.
    void recordWaitsForAMountThatRefuses_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::newRow("full disk (small tmpfs)") << true;
        QTest::newRow("share dropped") << false;
    }
    void recordWaitsForAMountThatRefuses()
    {
        QFETCH(bool, fill);
        QTemporaryDir root;
        const QString point = root.filePath(QStringLiteral("partage"));
        const QString server = root.filePath(QStringLiteral("serveur"));
        QVERIFY(QDir().mkpath(point) && QDir().mkpath(server));
        const QByteArray pointPath = QFile::encodeName(point);
        const int mounted =
            fill ? ::mount("tmpfs", pointPath, "tmpfs", 0, "size=64k")
                 : ::mount(QFile::encodeName(server).constData(), pointPath, nullptr, MS_BIND, nullptr);
        if (mounted != 0)
            QSKIP("mounting needs root and a system that allows it");
        const std::shared_ptr<void> unmount(nullptr, [&](void *) { ::umount2(pointPath, MNT_DETACH); });
        TextFiles files(point);
        files.requireMarker(workingFolder::marker());
        QVERIFY(TextFiles(point).writeLines(workingFolder::marker(), {QStringLiteral("classe")}));
        QTemporaryDir local;
        const TextFiles localFiles(local.path());
        const QString lea = QStringLiteral("Léa.txt");
        const QString filler = QDir(point).filePath(QStringLiteral("remplissage"));
        {
            ResultsRecorder recorder(files, localFiles);
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(1)), RecordWrite::Written);
            if (fill) {
                QFile file(filler);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                const QByteArray block(4096, 'x');
                while (file.write(block) == block.size()) {
                }
            } else {
                QVERIFY(::umount2(pointPath, MNT_DETACH) == 0);
            }
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2)), RecordWrite::Busy);
            QCOMPARE(recorder.lastProblem(), fill ? FileProblem::DiskFull : FileProblem::FolderMissing);
        }
        if (!fill)
            QVERIFY(QDir(point).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(QDir(local.path()).entryList(QDir::Files).size(), 1);

        if (fill)
            QVERIFY(QFile::remove(filler));
        else
            QVERIFY(::mount(QFile::encodeName(server).constData(), pointPath, nullptr, MS_BIND, nullptr) ==
                    0);
        for (int start = 0; start < 2; ++start) {
            ResultsRecorder nextStart(files, localFiles);
            nextStart.appendWaiting();
        }
        QCOMPARE(files.readAll(lea),
                 std::optional(resultsRecord::text(record(1)) + resultsRecord::text(record(2))));
        QVERIFY(QDir(local.path()).entryList(QDir::Files).isEmpty());
    }

    // A share of two computers (two sshfs mounts) dropped on one of them during a series: the
    // record is not written into the bare mount point but waits, and goes in once the share is
    // back, once. Run through tests/concurrency/with_sshfs_share.sh, which gives the mounts.
    void recordWaitsWhileTheShareIsDropped()
    {
        const QStringList mounts =
            qEnvironmentVariable("RAPIDO_SHARE_MOUNTS").split(u':', Qt::SkipEmptyParts);
        const QString share = qEnvironmentVariable("RAPIDO_SHARE_FOLDER");
        if (mounts.size() != 2 || share.isEmpty())
            QSKIP("needs the two mounts of a share (with_sshfs_share.sh)");
        if (::geteuid() != 0)
            QSKIP("bringing the share back needs root");
        QVERIFY(TextFiles(share).writeLines(workingFolder::marker(), {QStringLiteral("classe")}));
        TextFiles poste(mounts.first());
        poste.requireMarker(workingFolder::marker());
        QTemporaryDir local;
        const TextFiles localFiles(local.path());
        const QByteArray point = QFile::encodeName(mounts.first());
        {
            ResultsRecorder recorder(poste, localFiles);
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(1)), RecordWrite::Written);
            QCOMPARE(QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), mounts.first()}),
                     0);
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2)), RecordWrite::Busy);
            QCOMPARE(recorder.lastProblem(), FileProblem::FolderMissing);
        }
        QVERIFY(
            QDir(mounts.first()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // The share back in the same place.
        QVERIFY(::mount(QFile::encodeName(share).constData(), point.constData(), nullptr, MS_BIND, nullptr) ==
                0);
        const std::shared_ptr<void> unmount(nullptr,
                                            [&](void *) { ::umount2(point.constData(), MNT_DETACH); });
        for (int start = 0; start < 2; ++start) {
            ResultsRecorder nextStart(poste, localFiles);
            nextStart.appendWaiting();
        }
        const TextFiles other(mounts.last()); // as the other computer reads it
        QCOMPARE(other.readAll(QStringLiteral("Léa.txt")),
                 std::optional(resultsRecord::text(record(1)) + resultsRecord::text(record(2))));
        QVERIFY(QDir(local.path()).entryList(QDir::Files).isEmpty());
    }

    // The journal goes in with its record; while the folder is held or refuses, both wait on the
    // computer (the journal in UTF-8, its minus signs kept) and go in later, once each; a new
    // journal starts with its first line, and only then.
    void theJournalWaitsWithItsRecord_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("folder in use by another computer") << true;
        QTest::newRow("folder this account may not write to") << false;
    }
    void theJournalWaitsWithItsRecord()
    {
        QFETCH(bool, busy);
        TestEnv env;
        const QString lea = QStringLiteral("Léa");
        const QString journalFile = QStringLiteral("journal/Léa.csv");
        {
            std::shared_ptr<void> guard;
            if (busy) {
                auto other = std::make_shared<FolderLock>(env.files);
                QCOMPARE(other->acquire(), FolderLock::Outcome::Held);
                guard = other;
            } else {
                guard = std::make_shared<ReadOnlyGuard>(env.dir.path());
            }
            ResultsRecorder recorder(env.files, env.localFiles);
            QCOMPARE(recorder.record(lea, record(1), journal(1)), RecordWrite::Busy);
        }
        QVERIFY(!env.files.present(QStringLiteral("Léa.txt")));
        QVERIFY(!env.files.present(workingFolder::journalFolder()));
        QCOMPARE(waitingFiles(env).size(), 2);
        for (int start = 0; start < 2; ++start) {
            ResultsRecorder nextStart(env.files, env.localFiles);
            nextStart.appendWaiting();
        }
        QVERIFY(waitingFiles(env).isEmpty());
        QCOMPARE(env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record(1))));
        QCOMPARE(env.bytes(journalFile), answerJournal::fileStart() + answerJournal::text(journal(1)));
        // The next series appends its lines after them, and the results file is what it always was.
        ResultsRecorder recorder(env.files, env.localFiles);
        QCOMPARE(recorder.record(lea, record(2), journal(2)), RecordWrite::Written);
        QCOMPARE(env.bytes(journalFile), answerJournal::fileStart() + answerJournal::text(journal(1)) +
                                             answerJournal::text(journal(2)));
        QCOMPARE(env.files.readAll(QStringLiteral("Léa.txt")),
                 std::optional(resultsRecord::text(record(1)) + resultsRecord::text(record(2))));
    }

    // A journal that refuses its lines while the results file takes the record: the record goes
    // in, the lines wait and are told once; mended, the next start appends them.
    void aRefusingJournalWaitsAloneAndIsTold()
    {
        TestEnv env;
        const QString journalFile = QStringLiteral("journal/Léa.csv");
        QVERIFY(QDir(env.dir.path()).mkdir(workingFolder::journalFolder()));
        const QByteArray earlier = answerJournal::fileStart() + answerJournal::text(journal(1, 3));
        env.writeBytes(journalFile, earlier);
        ResultsRecorder recorder(env.files, env.localFiles);
        QSignalSpy told(&recorder, &ResultsRecorder::waitingBecause);
        {
            ReadOnlyGuard readOnly(env.files.path(journalFile));
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2), journal(2)), RecordWrite::Written);
        }
        QCOMPARE(env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record(2))));
        QCOMPARE(env.bytes(journalFile), earlier);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toStringList(), QStringList{journalFile});
        QCOMPARE(told.first().at(1).value<FileProblem>(), FileProblem::ReadOnly);
        QCOMPARE(waitingFiles(env).size(), 1);
        ResultsRecorder nextStart(env.files, env.localFiles);
        nextStart.appendWaiting();
        QCOMPARE(env.bytes(journalFile), earlier + answerJournal::text(journal(2)));
        QVERIFY(waitingFiles(env).isEmpty());
    }

    // A journal that refuses its lines, with nowhere on this computer to keep them: the record is
    // in, and the end of the series hears that the answers were lost, not that all went well.
    void journalLinesKeptNowhereAreNoSuccess()
    {
        TestEnv env;
        const QString journalFile = QStringLiteral("journal/Léa.csv");
        QVERIFY(QDir(env.dir.path()).mkdir(workingFolder::journalFolder()));
        env.writeBytes(journalFile, answerJournal::fileStart());
        env.writeBytes(QStringLiteral("fichier"), "x");
        const TextFiles nowhere(env.files.path(QStringLiteral("fichier")) + QStringLiteral("/local"));
        ResultsRecorder recorder(env.files, nowhere);
        {
            ReadOnlyGuard readOnly(env.files.path(journalFile));
            QCOMPARE(recorder.record(QStringLiteral("Léa"), record(2), journal(2)), RecordWrite::JournalLost);
        }
        QCOMPARE(recorder.lastProblem(), FileProblem::ReadOnly);
        QCOMPARE(env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record(2))));
        QCOMPARE(env.bytes(journalFile), answerJournal::fileStart());
    }

    // Lines alone (a review of mistakes): the journal only, never the results file; a name that
    // cannot name a file writes nothing; held, they wait like a series' lines.
    void linesAloneGoToTheJournalOnly()
    {
        TestEnv env;
        const QList<JournalLine> review = journal(3, 4, answerJournal::kReview);
        ResultsRecorder recorder(env.files, env.localFiles);
        QCOMPARE(recorder.recordJournal(QStringLiteral("CLASSES"), review), RecordWrite::UnusableName);
        QCOMPARE(recorder.recordJournal(QStringLiteral("a/b"), review), RecordWrite::UnusableName);
        QCOMPARE(recorder.recordJournal(QStringLiteral("Léa"), {}), RecordWrite::Written);
        QVERIFY(
            QDir(env.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(waitingFiles(env).isEmpty());
        {
            FolderLock other(env.files);
            QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
            QCOMPARE(recorder.recordJournal(QStringLiteral("Léa"), review), RecordWrite::Busy);
        }
        QCOMPARE(waitingFiles(env).size(), 1);
        QTRY_VERIFY(!recorder.retrying());
        QCOMPARE(env.bytes(QStringLiteral("journal/Léa.csv")),
                 answerJournal::fileStart() + answerJournal::text(review));
        QVERIFY(!env.files.present(QStringLiteral("Léa.txt")));
        QVERIFY(waitingFiles(env).isEmpty());
    }

    // Records kept for another working folder (the computer worked elsewhere) stay for it.
    void recordsOfAnotherFolderAreLeftAlone()
    {
        TestEnv env;
        QTemporaryDir elsewhere;
        const TextFiles otherFolder(elsewhere.path());
        PendingRecords pending(env.localFiles);
        QVERIFY(!pending
                     .keep(otherFolder, QStringLiteral("Léa"), QStringLiteral("Léa.txt"),
                           resultsRecord::text(record(1)))
                     .isEmpty());
        ResultsRecorder recorder(env.files, env.localFiles);
        recorder.appendWaiting();
        QVERIFY(!env.files.present(QStringLiteral("Léa.txt")));
        QCOMPARE(pending.waitingFor(otherFolder).size(), 1);
        QVERIFY(pending.waitingFor(env.files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultsRecorder)
#include "tst_results_recorder.moc"
