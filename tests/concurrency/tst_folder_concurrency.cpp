// SPDX-License-Identifier: GPL-3.0-or-later
// Several processes changing one working folder at once through the program's own functions
// (folder_worker), on a local folder and on two network mounts of one share; locks left by a
// killed process or by another computer; a record that waits on the computer while another
// process holds the folder. At the end of each run, every change a worker logged is in the files,
// nothing it removed came back, and every file is whole.
#include "concurrency_plan.h"
#include "folder_lock.h"
#include "results_recorder.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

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
    void work(const QStringList &folders, qint64 ms)
    {
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int id = 0; id < folders.size(); ++id) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral(FOLDER_WORKER),
                           {QStringLiteral("work"), folders.at(id),
                            m_logs.filePath(QStringLiteral("pc-%1").arg(id)), QString::number(id),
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
            for (const QString &name : waiting)
                t.noteLost(QStringLiteral("records still waiting"),
                           QStringLiteral("worker %1: a record still waits (%2)").arg(id).arg(name));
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

/// Runs the workers, then checks the folder; prints the figures either way.
void runAndCheck(const QString &what, const QString &folder, const QStringList &workerFolders)
{
    QTemporaryDir logs;
    Run::prepare(folder);
    Run run(logs.path());
    const qint64 ms = runMs();
    run.work(workerFolders, ms);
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

/// Starts a worker holding the folder's lock; true once it holds it.
bool startHolder(QProcess &holder, const QString &folder)
{
    holder.start(QStringLiteral(FOLDER_WORKER), {QStringLiteral("hold"), folder});
    return holder.waitForStarted() && holder.waitForReadyRead(30000) && holder.readAll().startsWith("held");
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
    /// at once from this computer or through another mount of the share, once it is dead. QLockFile
    /// reads the owner's process and computer in the file, through the mount too.
    void killedHolderIsTakenOverAtOnce_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addRow("local folder") << false;
        QTest::addRow("held through one mount, taken through the other") << true;
    }
    void killedHolderIsTakenOverAtOnce()
    {
        QFETCH(bool, shared);
        QTemporaryDir local;
        const std::optional<Share> s = share();
        if (shared && !s)
            QSKIP("needs the share of with_sshfs_share.sh");
        const QString holderFolder = shared ? s->mountA : local.path();
        const TextFiles files(shared ? s->mountB : local.path());

        QProcess holder;
        QVERIFY(startHolder(holder, holderFolder));
        QLockFile seen(files.path(workingFolder::lock()));
        qint64 pid = 0;
        QString host;
        QVERIFY(seen.getLockInfo(&pid, &host, nullptr));
        QCOMPARE(pid, holder.processId());
        QCOMPARE(host, QSysInfo::machineHostName());
        FolderLock lock(files);
        QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Busy);

        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(files.present(workingFolder::lock())); // left behind
        QCOMPARE(lock.tryAcquire(), FolderLock::Outcome::Held);
        lock.release();
        QVERIFY(!files.present(workingFolder::lock()));
    }

    /// A lock written by another computer cannot be judged by its process: it is taken over once
    /// older than the stale time, whoever wrote it.
    void anotherComputersLockIsTakenOverOnceStale_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("taken");
        const QByteArray other = "4242\nrapidomath\nposte-12\n0123456789abcdef0123456789abcdef\nboot\n";
        QTest::addRow("just written") << other << 0 << false;
        QTest::addRow("younger than the stale time") << other << 20 << false;
        QTest::addRow("older than the stale time") << other << 40 << true;
        QTest::addRow("left empty by a crash, old") << QByteArray() << 40 << true;
        QTest::addRow("left empty by a crash, just now") << QByteArray() << 0 << false;
    }
    void anotherComputersLockIsTakenOverOnceStale()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, ageSeconds);
        QFETCH(bool, taken);
        QTemporaryDir folder;
        const TextFiles files(folder.path());
        QFile file(files.path(workingFolder::lock()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        QVERIFY(file.flush()); // before the time is set: writing sets it again
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
        file.close();

        FolderLock lock(files);
        QCOMPARE(lock.tryAcquire(), taken ? FolderLock::Outcome::Held : FolderLock::Outcome::Busy);
        QCOMPARE(lock.held(), taken);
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
