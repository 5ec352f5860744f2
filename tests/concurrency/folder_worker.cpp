// SPDX-License-Identifier: GPL-3.0-or-later
// A process of the concurrency test: it changes a working folder through the program's own
// functions, as the dialogs, the teacher's deletion and the end of a series do, and logs each
// change it made.
//
//   folder_worker work FOLDER COMPUTER_FOLDER WORKER MILLISECONDS LOG
//       for the time given, in turn: adds a class of its own, adds a pupil of its own to a shared
//       class, appends records for its pupils, removes one of its pupils (and its results).
//   folder_worker hold FOLDER [COMPUTER_FOLDER STALE_MS]
//       takes the folder's lock, says "held" on stdout, and keeps it until stdin closes.
//   folder_worker take FOLDER COMPUTER_FOLDER STALE_MS WITHIN_MS
//       tries the folder's lock until it holds it or the time is over; says "held N" (after N ms)
//       or "busy" on stdout, and lets it go.
// COMPUTER_FOLDER is the computer's own folder, where the lock finds this computer's id;
// STALE_MS, when given, replaces the time after which a lock nobody refreshes is taken over.
#include "concurrency_plan.h"
#include "folder_lock.h"
#include "lock_holder.h"
#include "name_lists.h"
#include "results_deletion.h"
#include "results_recorder.h"
#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>

using namespace concurrencyPlan;

namespace {

struct Pupil {
    QString name;
    QString klass;
};

class Worker {
  public:
    Worker(const QString &folder, const QString &computerFolder, int id, const QString &logPath)
        : m_files(folder), m_computerFiles(computerFolder), m_id(id), m_log(logPath),
          m_recorder(m_files, m_computerFiles)
    {
        // Retried often, and never given up: every record must land before the worker ends.
        m_recorder.setTiming({std::chrono::milliseconds(20), std::chrono::minutes(10)});
    }

    bool open() { return m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text); }

    /// Every change is logged: done, refused because the folder stayed busy, or refused for
    /// another reason (which the test counts as a fault). False only when the log fails.
    bool run(qint64 ms)
    {
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        for (; clock.elapsed() < ms && m_logged; ++step) {
            switch (step % 6) {
            case 0:
                addClass(ownClass(m_id, step));
                break;
            case 1:
                addPupil(ownPupil(m_id, step), kSharedClasses.at((m_id + step) % kSharedClasses.size()));
                break;
            case 5:
                if (m_pupils.size() > 2)
                    removePupil(m_pupils.takeFirst());
                break;
            default:
                if (!m_pupils.isEmpty())
                    record(m_pupils.at(step % m_pupils.size()).name);
                break;
            }
        }
        log({kDone, QString::number(step)});
        return m_logged;
    }

  private:
    void addClass(const QString &klass)
    {
        const FileProblem problem = registryFiles::addToList(m_files, workingFolder::classList(), {klass});
        if (problem == FileProblem::None)
            log({kClassAdded, klass});
        else
            refused(kClassAdded, problem);
    }

    void addPupil(const QString &pupil, const QString &klass)
    {
        const FileProblem problem =
            registryFiles::addToList(m_files, *workingFolder::pupilList(klass), {pupil});
        if (problem == FileProblem::None) {
            log({kPupilAdded, klass, pupil});
            m_pupils.append({pupil, klass});
        } else {
            refused(kPupilAdded, problem);
        }
    }

    void record(const QString &pupil)
    {
        const int n = m_records++;
        const RecordWrite written = m_recorder.record(pupil, recordFor(m_id, n));
        while (m_recorder.retrying())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (written == RecordWrite::Written || written == RecordWrite::Busy)
            log({kRecorded, pupil, QString::number(n)});
        else
            log({kRefused, kRecorded, QStringLiteral("record %1 of %2").arg(n).arg(pupil)});
    }

    void removePupil(const Pupil &pupil)
    {
        const ResultsDeletion::Issue issue = ResultsDeletion(m_files).deletePupil(pupil.name, pupil.klass);
        if (issue.outcome == ResultsDeletion::Outcome::Done) {
            log({kPupilRemoved, pupil.klass, pupil.name});
            return;
        }
        m_pupils.prepend(pupil);
        if (issue.message.startsWith(describeProblem(FileProblem::FolderBusy, QString()),
                                     Qt::CaseInsensitive))
            log({kBusy, kPupilRemoved});
        else
            log({kRefused, kPupilRemoved, QStringLiteral("%1: %2").arg(pupil.name, issue.message)});
    }

    void refused(const QString &what, FileProblem problem)
    {
        if (problem == FileProblem::FolderBusy)
            log({kBusy, what});
        else
            log({kRefused, what, describeProblem(problem, QStringLiteral("?"))});
    }

    void log(const QStringList &fields)
    {
        m_logged = m_logged &&
                   m_log.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8()) > 0 &&
                   m_log.flush();
    }

    TextFiles m_files;
    TextFiles m_computerFiles;
    int m_id;
    QFile m_log;
    ResultsRecorder m_recorder;
    QList<Pupil> m_pupils;
    int m_records = 0;
    bool m_logged = true;
};

TextFiles lockFiles(const QString &folder, const QString &computerFolder, const QString &staleMs)
{
    if (!computerFolder.isEmpty())
        ComputerIdentity::keepIdIn(computerFolder);
    TextFiles files(folder);
    if (!staleMs.isEmpty())
        files.setLockTiming({files.lockTiming().wait, std::chrono::milliseconds(staleMs.toLongLong())});
    return files;
}

int hold(const TextFiles &files)
{
    FolderLock lock(files);
    if (lock.acquire() != FolderLock::Outcome::Held)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

int take(const TextFiles &files, qint64 withinMs)
{
    QElapsedTimer clock;
    clock.start();
    FolderLock lock(files);
    for (;;) {
        const FolderLock::Outcome outcome = lock.tryAcquire();
        if (outcome == FolderLock::Outcome::Held) {
            std::printf("held %lld\n", qlonglong(clock.elapsed()));
            return 0;
        }
        if (outcome == FolderLock::Outcome::Refused)
            return 1;
        if (clock.elapsed() >= withinMs) {
            std::printf("busy\n");
            return 0;
        }
        QThread::msleep(10);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if ((args.size() == 3 || args.size() == 5) && args.at(1) == QLatin1String("hold"))
        return hold(lockFiles(args.at(2), args.value(3), args.value(4)));
    if (args.size() == 6 && args.at(1) == QLatin1String("take"))
        return take(lockFiles(args.at(2), args.at(3), args.at(4)), args.at(5).toLongLong());
    if (args.size() != 7 || args.at(1) != QLatin1String("work")) {
        std::fprintf(stderr, "usage: folder_worker work FOLDER COMPUTER_FOLDER WORKER MILLISECONDS LOG\n"
                             "       folder_worker hold FOLDER [COMPUTER_FOLDER STALE_MS]\n"
                             "       folder_worker take FOLDER COMPUTER_FOLDER STALE_MS WITHIN_MS\n");
        return 2;
    }
    ComputerIdentity::keepIdIn(args.at(3));
    Worker worker(args.at(2), args.at(3), args.at(4).toInt(), args.at(6));
    if (!worker.open())
        return 2;
    return worker.run(args.at(5).toLongLong()) ? 0 : 1;
}
