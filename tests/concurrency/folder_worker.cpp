// SPDX-License-Identifier: GPL-3.0-or-later
// A process of the concurrency test: it changes a working folder through the program's own
// functions, as the dialogs, the teacher's deletion and the end of a series do, and logs each
// change it made.
//
//   folder_worker work FOLDER COMPUTER_FOLDER WORKER MILLISECONDS LOG
//       for the time given, in turn: adds a class of its own, adds a pupil of its own to a shared
//       class, appends records for its pupils, removes one of its pupils (and its results).
//   folder_worker hold FOLDER
//       takes the folder's lock, says "held" on stdout, and keeps it until stdin closes.
#include "concurrency_plan.h"
#include "folder_lock.h"
#include "name_lists.h"
#include "results_deletion.h"
#include "results_recorder.h"
#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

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

    /// False at the first change the program refuses for any reason but a busy folder.
    bool run(qint64 ms)
    {
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        for (; clock.elapsed() < ms; ++step) {
            bool ok = true;
            switch (step % 6) {
            case 0:
                ok = addClass(ownClass(m_id, step));
                break;
            case 1:
                ok = addPupil(ownPupil(m_id, step), kSharedClasses.at((m_id + step) % kSharedClasses.size()));
                break;
            case 5:
                ok = m_pupils.size() <= 2 || removePupil(m_pupils.takeFirst());
                break;
            default:
                ok = m_pupils.isEmpty() || record(m_pupils.at(step % m_pupils.size()).name);
                break;
            }
            if (!ok)
                return false;
        }
        log({kDone, QString::number(step)});
        return true;
    }

  private:
    bool addClass(const QString &klass)
    {
        const FileProblem problem = registryFiles::addToList(m_files, workingFolder::classList(), {klass});
        if (problem == FileProblem::None)
            log({kClassAdded, klass});
        return told(problem, kClassAdded);
    }

    bool addPupil(const QString &pupil, const QString &klass)
    {
        const FileProblem problem =
            registryFiles::addToList(m_files, *workingFolder::pupilList(klass), {pupil});
        if (problem == FileProblem::None) {
            log({kPupilAdded, klass, pupil});
            m_pupils.append({pupil, klass});
        }
        return told(problem, kPupilAdded);
    }

    bool record(const QString &pupil)
    {
        const int n = m_records++;
        const RecordWrite written = m_recorder.record(pupil, recordFor(m_id, n));
        while (m_recorder.retrying())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (written != RecordWrite::Written && written != RecordWrite::Busy)
            return fail(QStringLiteral("record %1 of %2 refused").arg(n).arg(pupil));
        log({kRecorded, pupil, QString::number(n)});
        return true;
    }

    bool removePupil(const Pupil &pupil)
    {
        const ResultsDeletion::Issue issue = ResultsDeletion(m_files).supprimerEleve(pupil.name, pupil.klass);
        if (issue.outcome == ResultsDeletion::Outcome::Done) {
            log({kPupilRemoved, pupil.klass, pupil.name});
            return true;
        }
        if (issue.message.startsWith(QStringLiteral("Le dossier de travail est utilisé"))) {
            m_pupils.prepend(pupil);
            log({kBusy, kPupilRemoved});
            return true;
        }
        return fail(QStringLiteral("removing %1: %2").arg(pupil.name, issue.message));
    }

    bool told(FileProblem problem, const QString &what)
    {
        if (problem == FileProblem::None)
            return true;
        if (problem == FileProblem::FolderBusy) {
            log({kBusy, what});
            return true;
        }
        return fail(QStringLiteral("%1: %2").arg(what, describeProblem(problem, QStringLiteral("?"))));
    }

    bool fail(const QString &why)
    {
        std::fprintf(stderr, "worker %d: %s\n", m_id, qPrintable(why));
        return false;
    }

    void log(const QStringList &fields)
    {
        m_log.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
        m_log.flush();
    }

    TextFiles m_files;
    TextFiles m_computerFiles;
    int m_id;
    QFile m_log;
    ResultsRecorder m_recorder;
    QList<Pupil> m_pupils;
    int m_records = 0;
};

int hold(const QString &folder)
{
    const TextFiles files(folder);
    FolderLock lock(files);
    if (lock.acquire() != FolderLock::Outcome::Held)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("hold"))
        return hold(args.at(2));
    if (args.size() != 7 || args.at(1) != QLatin1String("work")) {
        std::fprintf(stderr, "usage: folder_worker work FOLDER COMPUTER_FOLDER WORKER MILLISECONDS LOG\n"
                             "       folder_worker hold FOLDER\n");
        return 2;
    }
    Worker worker(args.at(2), args.at(3), args.at(4).toInt(), args.at(6));
    if (!worker.open())
        return 2;
    return worker.run(args.at(5).toLongLong()) ? 0 : 1;
}
