// SPDX-License-Identifier: GPL-3.0-or-later
// Several processes changing one working folder at once through the program's own functions
// (folder_worker), on a local folder and on two network mounts of one share; locks left by a
// killed process or by another computer; a record that waits on the computer while another
// process holds the folder. At the end of each run, every change a worker logged is in the files,
// nothing it removed came back, and every file is whole.
#include "concurrency_plan.h"
#include "folder_lock.h"
#include "lock_holder.h"
#include "results_recorder.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace concurrencyPlan;

namespace {

/// What the workers' logs say the folder must hold.
struct Expected {
    QSet<QString> classes;
    QHash<QString, QSet<QString>> pupils; ///< kept pupils by class
    QSet<QString> removed;
    QHash<QString, QStringList> records; ///< by kept pupil, in the order appended
    int changes = 0;
    int busy = 0;
    QStringList refused; ///< changes refused for another reason than a busy folder
    QHash<QString, int> byKind;
};

/// What the run did and what went wrong.
struct Tally {
    int lost = 0;   ///< changes logged and not in the files, or undone, or found twice
    int broken = 0; ///< files that are not whole, and files that should not be there
    int fuseHidden = 0;
    QMap<QString, int> lostBy; ///< the lost changes by what happened to them
    QStringList problems;

    QStringList notWhole;

    void note(int &counter, const QString &problem)
    {
        ++counter;
        if (&counter == &broken)
            notWhole << problem;
        if (problems.size() < 12)
            problems << problem;
    }
    void noteLost(const QString &cause, const QString &problem)
    {
        ++lostBy[cause];
        note(lost, problem);
    }
};

/// The worker built beside the test; RAPIDO_FOLDER_WORKER names another (a build of an older
/// lock, to measure what it lost).
QString workerProgram()
{
    return qEnvironmentVariableIsEmpty("RAPIDO_FOLDER_WORKER") ? QStringLiteral(FOLDER_WORKER)
                                                               : qEnvironmentVariable("RAPIDO_FOLDER_WORKER");
}

/// The script that runs a process as another computer of the room (its options, then "--").
const QString kOtherComputer = QStringLiteral(OTHER_COMPUTER_SCRIPT);

/// Starts the worker, through as_other_computer.sh when options for it are given.
void startWorker(QProcess &process, const QStringList &otherComputer, const QStringList &arguments)
{
    if (otherComputer.isEmpty())
        process.start(workerProgram(), arguments);
    else
        process.start(kOtherComputer,
                      otherComputer + QStringList{QStringLiteral("--"), workerProgram()} + arguments);
}

/// Gives every computer folder the computer id of the first: computers installed from one disk
/// image made after the program's first start.
void cloneComputerId(const QString &from, const QStringList &to)
{
    ComputerIdentity::keepIdIn(from);
    ComputerIdentity::current(); // writes it
    const QString id = QDir(from).filePath(ComputerIdentity::idFileName());
    for (const QString &folder : to) {
        QDir().mkpath(folder);
        QFile::copy(id, QDir(folder).filePath(ComputerIdentity::idFileName()));
    }
}

/// False where this machine cannot play another computer (no namespaces for this account).
bool otherComputersPossible()
{
    QProcess probe;
    probe.start(kOtherComputer, {QStringLiteral("--"), QStringLiteral("true")});
    return probe.waitForFinished(30000) && probe.exitCode() == 0;
}

class Run {
  public:
    explicit Run(const QString &logs) : m_logs(logs) {}

    /// Prepares the shared classes, each with a pupil of its own.
    static void prepare(const QString &folder)
    {
        const TextFiles files(folder);
        QVERIFY(files.writeLines(workingFolder::classList(), kSharedClasses));
        for (const QString &klass : kSharedClasses)
            QVERIFY(files.writeLines(*workingFolder::pupilList(klass), {residentPupil(klass)}));
    }

    /// Starts one worker per folder given (a folder may come several times) and waits for all.
    /// With options for as_other_computer.sh, every second worker runs as another computer, each
    /// its own; cloned, all of them share this computer's id.
    void work(const QStringList &folders, qint64 ms, const QStringList &otherComputer = {},
              bool cloned = false)
    {
        QStringList computerFolders;
        for (int id = 0; id < folders.size(); ++id)
            computerFolders << m_logs.filePath(QStringLiteral("pc-%1").arg(id));
        if (cloned)
            cloneComputerId(m_logs.filePath(QStringLiteral("pc-clone")), computerFolders);
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int id = 0; id < folders.size(); ++id) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            startWorker(*process, id % 2 ? otherComputer : QStringList(),
                        {QStringLiteral("work"), folders.at(id), computerFolders.at(id), QString::number(id),
                         QString::number(ms), logOf(id)});
            QVERIFY(process->waitForStarted());
            workers.push_back(std::move(process));
        }
        for (auto &process : workers) {
            QVERIFY(process->waitForFinished(int(ms) + 240000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
        m_workers = folders.size();
    }

    Expected expected() const
    {
        Expected e;
        for (const QString &klass : kSharedClasses) {
            e.classes << klass;
            e.pupils[klass] << residentPupil(klass);
        }
        for (int id = 0; id < m_workers; ++id) {
            QFile log(logOf(id));
            if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString &line :
                 QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList f = line.split(QLatin1Char('\t'));
                if (f.first() == kDone)
                    continue;
                if (f.first() == kBusy) {
                    ++e.busy;
                    continue;
                }
                if (f.first() == kRefused) {
                    e.refused
                        << QStringLiteral("worker %1: %2").arg(id).arg(f.mid(1).join(QStringLiteral(": ")));
                    continue;
                }
                ++e.changes;
                ++e.byKind[f.first()];
                if (f.first() == kClassAdded) {
                    e.classes << f.at(1);
                } else if (f.first() == kPupilAdded) {
                    e.pupils[f.at(1)] << f.at(2);
                } else if (f.first() == kPupilRemoved) {
                    e.pupils[f.at(1)].remove(f.at(2));
                    e.records.remove(f.at(2));
                    e.removed << f.at(2);
                } else if (f.first() == kRecorded) {
                    e.records[f.at(1)] << resultsRecord::text(recordFor(id, f.at(2).toInt()));
                }
            }
        }
        return e;
    }

    /// Compares the folder with what the logs say, and checks every file is whole.
    Tally check(const QString &folder, const Expected &e) const
    {
        Tally t;
        const TextFiles files(folder);
        checkList(t, files, workingFolder::classList(), e.classes, {});
        for (const QString &klass : kSharedClasses)
            checkList(t, files, *workingFolder::pupilList(klass), e.pupils.value(klass), e.removed);
        for (const QString &gone : e.removed) {
            if (files.present(gone + QStringLiteral(".txt")))
                t.noteLost(QStringLiteral("results of a removed pupil back"),
                           QStringLiteral("%1 removed, and its results file is back").arg(gone));
        }
        for (auto it = e.records.cbegin(); it != e.records.cend(); ++it)
            checkRecords(t, files, it.key(), it.value());

        // Nothing else in the folder: no lock left, no temporary file of a rewrite.
        QSet<QString> allowed{workingFolder::classList()};
        for (const QString &klass : kSharedClasses)
            allowed << *workingFolder::pupilList(klass);
        for (auto it = e.records.cbegin(); it != e.records.cend(); ++it)
            allowed << it.key() + QStringLiteral(".txt");
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            // A file unlinked while open on the same FUSE mount (a lock file another process of
            // that mount was reading) is renamed so by libfuse, which may leave it behind: the
            // share's doing, not the program's, and harmless to it.
            if (name.startsWith(QStringLiteral(".fuse_hidden"))) {
                ++t.fuseHidden;
                continue;
            }
            if (!allowed.contains(name))
                t.note(
                    t.broken,
                    QStringLiteral("unexpected file %1, beginning %2")
                        .arg(
                            name,
                            QString::fromLatin1(
                                files.readAll(name).value_or(QString()).left(40).toLatin1().toPercentEncoding(
                                    " "))));
            else
                checkWhole(t, files, name);
        }
        // Every record that waited on a computer has gone to the folder.
        for (int id = 0; id < m_workers; ++id) {
            const QStringList waiting =
                QDir(m_logs.filePath(QStringLiteral("pc-%1").arg(id))).entryList(QDir::Files);
            for (const QString &name : waiting) {
                if (name == ComputerIdentity::idFileName())
                    continue;
                t.noteLost(QStringLiteral("records still waiting"),
                           QStringLiteral("worker %1: a record still waits (%2)").arg(id).arg(name));
            }
        }
        return t;
    }

  private:
    QString logOf(int id) const { return m_logs.filePath(QStringLiteral("worker-%1.log").arg(id)); }

    /// Each name kept once in the list, none removed back in it, none that nobody added.
    static void checkList(Tally &t, const TextFiles &files, const QString &list, const QSet<QString> &names,
                          const QSet<QString> &removed)
    {
        const QStringList lines = files.readLines(list).value_or(QStringList());
        for (const QString &name : names) {
            if (const qsizetype n = lines.count(name); n != 1)
                t.noteLost(n ? QStringLiteral("names doubled") : QStringLiteral("names missing"),
                           QStringLiteral("%1 found %2 times in %3").arg(name).arg(n).arg(list));
        }
        for (const QString &line : lines) {
            if (removed.contains(line))
                t.noteLost(QStringLiteral("removed names back"),
                           QStringLiteral("%1 removed, and back in %2").arg(line, list));
            else if (!names.contains(line))
                t.note(t.broken, QStringLiteral("%1 in %2, added by nobody").arg(line, list));
        }
    }

    static void checkRecords(Tally &t, const TextFiles &files, const QString &pupil, const QStringList &texts)
    {
        const QString file = pupil + QStringLiteral(".txt");
        const QString held = files.readAll(file).value_or(QString());
        if (held == texts.join(QString()))
            return;
        // Counted one by one, for the figures of a run that lost some.
        const int before = t.lost;
        for (const QString &text : texts) {
            if (const qsizetype n = held.count(text); n != 1)
                t.noteLost(n ? QStringLiteral("records doubled") : QStringLiteral("records missing"),
                           QStringLiteral("%1: record %2 found %3 times")
                               .arg(file, text.section(QLatin1Char('\r'), 0, 0))
                               .arg(n));
        }
        if (t.lost == before)
            t.noteLost(QStringLiteral("records out of order or foreign"),
                       QStringLiteral("%1 does not hold its records in order").arg(file));
    }

    /// CR LF after every line, the last one included; a results file in records of three lines.
    static void checkWhole(Tally &t, const TextFiles &files, const QString &name)
    {
        QFile file(files.path(name));
        if (!file.open(QIODevice::ReadOnly))
            return t.note(t.broken, QStringLiteral("%1 cannot be read").arg(name));
        const QByteArray bytes = file.readAll();
        if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n") ||
            bytes.count('\r') != bytes.count('\n'))
            return t.note(t.broken, QStringLiteral("%1: lines not all ended by CR LF").arg(name));
        if (name == workingFolder::classList() || name.startsWith(QStringLiteral("ELEVES")))
            return;
        static const QRegularExpression header(QStringLiteral("^[ 0-9]{2}    Série \\d+-\\d+$"));
        static const QRegularExpression data(QStringLiteral("^ +\\d+ +-?\\d+ +\\d+   \\d\\d/\\d\\d/\\d{4}$"));
        const QStringList lines = TextFiles::splitLines(TextFiles::decode(bytes));
        bool whole = lines.size() % 3 == 0;
        for (qsizetype i = 0; whole && i < lines.size(); i += 3)
            whole = header.match(lines.at(i)).hasMatch() && data.match(lines.at(i + 1)).hasMatch() &&
                    lines.at(i + 2).isEmpty();
        if (!whole)
            t.note(t.broken, QStringLiteral("%1: not made of whole records").arg(name));
    }

    QDir m_logs;
    int m_workers = 0;
};

qint64 runMs()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("RAPIDO_CONCURRENCY_SECONDS").toDouble(&ok);
    return qint64((ok ? seconds : 30.0) * 1000);
}

/// Runs the workers, then checks the folder; prints the figures either way. Options for
/// as_other_computer.sh run every second worker as another computer.
void runAndCheck(const QString &what, const QString &folder, const QStringList &workerFolders,
                 const QStringList &otherComputer = {}, bool cloned = false)
{
    QTemporaryDir logs;
    Run::prepare(folder);
    Run run(logs.path());
    const qint64 ms = runMs();
    run.work(workerFolders, ms, otherComputer, cloned);
    if (QTest::currentTestFailed())
        return;
    const Expected e = run.expected();
    const Tally t = run.check(folder, e);
    qInfo("%s: %lld processes for %.1f s: %d changes (%d classes, %d pupils added, %d records, %d pupils "
          "removed), %d refused while another held the folder, %d for another reason; %d lost, %d files not "
          "whole%s",
          qPrintable(what), qlonglong(workerFolders.size()), ms / 1000.0, e.changes,
          e.byKind.value(kClassAdded), e.byKind.value(kPupilAdded), e.byKind.value(kRecorded),
          e.byKind.value(kPupilRemoved), e.busy, int(e.refused.size()), t.lost, t.broken,
          t.fuseHidden ? qPrintable(QStringLiteral(" (and %1 files left hidden by FUSE)").arg(t.fuseHidden))
                       : "");
    for (auto it = t.lostBy.cbegin(); it != t.lostBy.cend(); ++it)
        qInfo("  %s: %d", qPrintable(it.key()), it.value());
    for (const QString &problem : t.notWhole.mid(0, 12))
        qInfo("  %s", qPrintable(problem));
    QVERIFY2(e.refused.isEmpty(), qPrintable(e.refused.mid(0, 12).join(QLatin1Char('\n'))));
    QVERIFY2(t.lost == 0 && t.broken == 0, qPrintable(t.problems.join(QLatin1Char('\n'))));
    QVERIFY(e.changes > 0);
}

/// Starts a worker holding the folder's lock; true once it holds it. With a computer folder, the
/// computer's id is there and a lock nobody refreshes for the stale time is taken over.
bool startHolder(QProcess &holder, const QString &folder, const QString &computerFolder = {}, int staleMs = 0,
                 int uid = 0)
{
    QStringList arguments{QStringLiteral("hold"), folder};
    if (!computerFolder.isEmpty())
        arguments << computerFolder << QString::number(staleMs);
    if (uid)
        holder.start(QStringLiteral("setpriv"),
                     QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                                 QStringLiteral("--clear-groups"), workerProgram()} +
                         arguments);
    else
        holder.start(workerProgram(), arguments);
    return holder.waitForStarted() && holder.waitForReadyRead(30000) && holder.readAll().startsWith("held");
}

/// What "folder_worker take" said: the milliseconds it took to hold the lock, -1 when it stayed
/// busy, when it ran.
struct Take {
    int exitCode = -1;
    qint64 heldAfterMs = -1;
    QString said;
};
Take take(const QStringList &otherComputer, const QString &folder, const QString &computerFolder, int staleMs,
          int withinMs)
{
    QProcess taker;
    taker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startWorker(taker, otherComputer,
                {QStringLiteral("take"), folder, computerFolder, QString::number(staleMs),
                 QString::number(withinMs)});
    Take t;
    if (!taker.waitForFinished(withinMs + 60000))
        return t;
    t.exitCode = taker.exitCode();
    t.said = QString::fromLatin1(taker.readAllStandardOutput()).trimmed();
    if (t.said.startsWith(QStringLiteral("held ")))
        t.heldAfterMs = t.said.mid(5).toLongLong();
    return t;
}

/// The two mounts and the folder behind them, given by with_sshfs_share.sh.
struct Share {
    QString folder;
    QString mountA;
    QString mountB;
};
std::optional<Share> share()
{
    const QStringList mounts =
        qEnvironmentVariable("RAPIDO_SHARE_MOUNTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (mounts.size() != 2 || qEnvironmentVariableIsEmpty("RAPIDO_SHARE_FOLDER"))
        return std::nullopt;
    return Share{qEnvironmentVariable("RAPIDO_SHARE_FOLDER"), mounts.at(0), mounts.at(1)};
}

} // namespace

class TestFolderConcurrency : public QObject {
    Q_OBJECT
  private slots:
    void sixteenProcessesOnALocalFolder()
    {
        QTemporaryDir folder;
        runAndCheck(QStringLiteral("local folder"), folder.path(), QStringList(16, folder.path()));
    }

    void eightProcessesOnEachOfTwoMounts()
    {
        const std::optional<Share> s = share();
        if (!s)
            QSKIP("needs the share of with_sshfs_share.sh");
        QStringList folders;
        for (int i = 0; i < 16; ++i)
            folders << (i % 2 ? s->mountB : s->mountA);
        runAndCheck(QStringLiteral("two mounts of one share"), s->folder, folders);
    }

    /// A lock left by a process killed while holding it: held while the process lives, taken over
    /// within a fraction of a second from this computer or through another mount of the share, once it is
    /// dead: the file names the computer and the process, read through the mount too.
    void killedHolderIsTakenOverAtOnce_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addRow("local folder") << false;
        QTest::addRow("held through one mount, taken through the other") << true;
    }
    void killedHolderIsTakenOverAtOnce()
    {
        QFETCH(bool, shared);
        QTemporaryDir local, computer;
        const std::optional<Share> s = share();
        if (shared && !s)
            QSKIP("needs the share of with_sshfs_share.sh");
        const QString holderFolder = shared ? s->mountA : local.path();
        const TextFiles files(shared ? s->mountB : local.path());
        ComputerIdentity::keepIdIn(computer.path());

        QProcess holder;
        QVERIFY(startHolder(holder, holderFolder, computer.path(), 30000));
        QFile seen(files.path(workingFolder::lock()));
        QVERIFY(seen.open(QIODevice::ReadOnly));
        const std::optional<LockHolder> written = LockHolder::parse(seen.readAll());
        seen.close();
        QVERIFY(written);
        QCOMPARE(written->pid, holder.processId());
        QCOMPARE(written->computer, ComputerIdentity::current());
        FolderLock lock(files);
        QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Busy);

        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(files.present(workingFolder::lock()));                                 // left behind
        QTRY_COMPARE_WITH_TIMEOUT(lock.tryAcquire(), FolderLock::Outcome::Held, 3000); // stale at 30 s
        lock.release();
        QVERIFY(!files.present(workingFolder::lock()));
        ComputerIdentity::keepIdIn(QString());
    }

    /// Another computer of the room wants the folder while a process here holds it: never while
    /// the holder lives, however far the other's clock is set off, whatever it shares with this
    /// one (installed from one disk image: the same machine id, host name and program id), and
    /// however long the holder keeps it; once the holder died, within the stale time (shortened
    /// here), whatever account the holder ran as.
    void otherComputerTakesTheLockOnlyFromADeadHolder_data()
    {
        QTest::addColumn<QStringList>("otherComputer"); // as_other_computer.sh's options
        QTest::addColumn<bool>("cloned");
        QTest::addColumn<int>("holderUid"); // 0: this account
        QTest::addColumn<bool>("shared");
        const auto clock = [](const char *offset) {
            return QStringList{QStringLiteral("--clock"), QLatin1String(offset)};
        };
        const QStringList clone{QStringLiteral("--cloned")};
        QTest::addRow("cloned computer") << clone << true << 0 << false;
        QTest::addRow("clock 45 s ahead") << clock("+45") << false << 0 << false;
        QTest::addRow("clock 45 s behind") << clock("-45") << false << 0 << false;
        QTest::addRow("clock 10 min ahead") << clock("+10m") << false << 0 << false;
        QTest::addRow("clock 10 min behind") << clock("-10m") << false << 0 << false;
        QTest::addRow("cloned computer, clock 45 s behind") << clone + clock("-45") << true << 0 << false;
        QTest::addRow("another account's lock")
            << QStringList{QStringLiteral("--uid"), QStringLiteral("64102")} << false << 64101 << false;
        QTest::addRow("held through one mount of a share, wanted through the other")
            << clone << true << 0 << true;
    }
    void otherComputerTakesTheLockOnlyFromADeadHolder()
    {
        QFETCH(QStringList, otherComputer);
        QFETCH(bool, cloned);
        QFETCH(int, holderUid);
        QFETCH(bool, shared);
        const std::optional<Share> s = share();
        if (shared && !s)
            QSKIP("needs the share of with_sshfs_share.sh");
        if (holderUid && ::geteuid() != 0)
            QSKIP("two accounts need root to start them");
        if (!otherComputersPossible())
            QSKIP("no namespaces here");
        QTemporaryDir base;
        // Both accounts may write in the folder (no sticky bit), and each in its computer folder.
        QVERIFY(QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7777)));
        const QString local = base.filePath(QStringLiteral("classe"));
        const QString computerA = base.filePath(QStringLiteral("poste-a"));
        const QString computerB = base.filePath(QStringLiteral("poste-b"));
        for (const QString &folder : {local, computerA, computerB}) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        }
        // The share's file mtimes are whole seconds: a longer stale time keeps them meaningful.
        const int staleMs = shared ? 3000 : 1000;
        const QString folderA = shared ? s->mountA : local;
        const QString folderB = shared ? s->mountB : local;
        if (cloned)
            cloneComputerId(computerA, {computerB});
        qputenv("TMPDIR", base.path().toLocal8Bit()); // what as_other_computer.sh leaves behind goes too

        QProcess holder;
        QVERIFY(startHolder(holder, folderA, computerA, staleMs, holderUid));
        const Take whileAlive = take(otherComputer, folderB, computerB, staleMs, 3 * staleMs);
        QCOMPARE(whileAlive.said, QStringLiteral("busy"));

        holder.kill();
        QVERIFY(holder.waitForFinished());
        const QFileInfo left(QDir(folderA).filePath(workingFolder::lock()));
        QVERIFY(left.exists());
        if (holderUid) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(left.filePath()).constData(), &st), 0);
            QCOMPARE(int(st.st_uid), holderUid);
            QCOMPARE(int(st.st_mode & 07777), 0644);
        }
        const Take onceDead = take(otherComputer, folderB, computerB, staleMs, 10 * staleMs);
        QVERIFY2(onceDead.heldAfterMs >= 0, qPrintable(onceDead.said));
        qInfo("%s: not taken while the holder lived (%d ms); taken %lld ms after it died (stale time %d ms)",
              QTest::currentDataTag(), 3 * staleMs, onceDead.heldAfterMs, staleMs);
        QVERIFY(onceDead.heldAfterMs <= 3 * staleMs);
        QVERIFY(!QFileInfo::exists(left.filePath()));
        qunsetenv("TMPDIR");
    }

    /// Eight processes on one folder, half of them each on a computer of its own beside this
    /// one: installed from one disk image, or with a clock set off. None takes a lock from a
    /// living holder, so nothing is lost.
    void eightProcessesOnClonedOrSkewedComputers_data()
    {
        QTest::addColumn<QStringList>("otherComputer");
        QTest::addColumn<bool>("cloned");
        QTest::addRow("cloned computers") << QStringList{QStringLiteral("--cloned")} << true;
        QTest::addRow("clocks 45 s ahead")
            << QStringList{QStringLiteral("--clock"), QStringLiteral("+45")} << false;
        QTest::addRow("clocks 45 s behind")
            << QStringList{QStringLiteral("--clock"), QStringLiteral("-45")} << false;
    }
    void eightProcessesOnClonedOrSkewedComputers()
    {
        QFETCH(QStringList, otherComputer);
        QFETCH(bool, cloned);
        if (!otherComputersPossible())
            QSKIP("no namespaces here");
        QTemporaryDir folder;
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        QTemporaryDir shared(folder.filePath(QStringLiteral("classe-XXXXXX")));
        runAndCheck(QString::fromLatin1(QTest::currentDataTag()), shared.path(),
                    QStringList(8, shared.path()), otherComputer, cloned);
        qunsetenv("TMPDIR");
    }

    /// The end of a series while another process holds the folder for longer than the retries
    /// last: the record waits on the computer, then goes to the folder at the next start.
    void recordWaitsWhileAnotherProcessHoldsTheFolder()
    {
        QTemporaryDir folder, computer;
        const TextFiles files(folder.path());
        const TextFiles computerFiles(computer.filePath(QStringLiteral("pc")));
        const ResultsRecord e = recordFor(1, 1);
        QProcess holder;
        QVERIFY(startHolder(holder, folder.path()));
        {
            ResultsRecorder recorder(files, computerFiles);
            recorder.setTiming({std::chrono::milliseconds(50), std::chrono::milliseconds(400)});
            QSignalSpy stillWaiting(&recorder, &ResultsRecorder::stillWaiting);
            QCOMPARE(recorder.record(QStringLiteral("Léa"), e), RecordWrite::Busy);
            QVERIFY(stillWaiting.wait(10000));
            QCOMPARE(stillWaiting.first().first().toStringList(), QStringList{QStringLiteral("Léa.txt")});
        }
        QVERIFY(!files.present(QStringLiteral("Léa.txt")));
        const QStringList waiting = QDir(computerFiles.directory()).entryList(QDir::Files);
        QCOMPARE(waiting.size(), 1);
        const QStringList lines = *computerFiles.readLines(waiting.first());
        QCOMPARE(lines.mid(1, 2),
                 (QStringList{QStringLiteral("Élève : Léa"), QStringLiteral("Fichier : Léa.txt")}));

        holder.closeWriteChannel(); // the other process lets the folder go
        QVERIFY(holder.waitForFinished());
        ResultsRecorder nextStart(files, computerFiles);
        nextStart.appendWaiting();
        QCOMPARE(*files.readAll(QStringLiteral("Léa.txt")), resultsRecord::text(e));
        QVERIFY(QDir(computerFiles.directory()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderConcurrency)
#include "tst_folder_concurrency.moc"
