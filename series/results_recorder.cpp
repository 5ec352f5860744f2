// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_recorder.h"

#include "folder_lock.h"
#include "rename_log.h"
#include "text_files.h"
#include "working_folder.h"

#include <QFileInfo>
#include <QTimer>

namespace {
/// Problems of the whole folder: no other record can go in either until it is mended.
bool ofTheFolder(FileProblem problem)
{
    switch (problem) {
    case FileProblem::FolderBusy:
    case FileProblem::FolderRefused:
    case FileProblem::FolderMissing:
    case FileProblem::FolderNoRight:
    case FileProblem::DiskFull:
        return true;
    default:
        return false;
    }
}

/// A record or journal lines kept for a pupil that another computer renamed since go to the new
/// name (rename_log.h); *file follows. Nothing changes when the log leads nowhere.
void followRename(const TextFiles &files, const QList<renameLog::Entry> &renames, QString &pupil,
                  QString &file, bool journal)
{
    if (renames.isEmpty())
        return;
    const QString renamed = renameLog::followPupil(files, renames, pupil);
    if (renamed == pupil)
        return;
    const std::optional<QString> renamedFile =
        journal ? workingFolder::journal(files, renamed) : workingFolder::results(files, renamed);
    if (!renamedFile)
        return;
    pupil = renamed;
    file = *renamedFile;
}

/// How many times the record's text stands in the results file (or journal lines in the
/// journal), each time from a line's start.
int occurrences(const QString &content, const QString &text)
{
    int count = 0;
    for (qsizetype at = content.indexOf(text); at >= 0; at = content.indexOf(text, at + 1)) {
        if (at == 0 || content.at(at - 1) == QLatin1Char('\n'))
            ++count;
    }
    return count;
}

int occurrences(const QByteArray &content, const QByteArray &text)
{
    int count = 0;
    for (qsizetype at = content.indexOf(text); at >= 0; at = content.indexOf(text, at + 1)) {
        if (at == 0 || content.at(at - 1) == '\n')
            ++count;
    }
    return count;
}

/// Appends journal lines for a caller that holds the folder's lock, making the journals' folder
/// and the journal when first needed: a new journal starts with its first line.
bool appendJournalText(const TextFiles &files, const QString &journalFile, const QByteArray &lines,
                       FileProblem *problem)
{
    if (!files.makeFolder(workingFolder::journalFolder(), problem))
        return false;
    // An empty file is what a failed first append leaves: it starts again.
    const bool fresh = QFileInfo(files.path(journalFile)).size() == 0;
    return files.appendBytes(journalFile, fresh ? answerJournal::fileStart() + lines : lines, problem);
}

/// Why the folder refused even its lock file, in the words of a box.
FileProblem refusal(const TextFiles &files, const QString &resultsFile)
{
    const FileProblem problem = files.writeProblem(resultsFile);
    return problem == FileProblem::WriteFailed ? FileProblem::FolderRefused : problem;
}
} // namespace

ResultsRecorder::ResultsRecorder(const TextFiles &files, const TextFiles &localFiles, QObject *parent)
    : QObject(parent), m_files(files), m_pending(localFiles), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("enregistreurResultats"));
    m_timer->setObjectName(QStringLiteral("reessaiEnregistrement"));
    connect(m_timer, &QTimer::timeout, this, &ResultsRecorder::retry);
}

bool ResultsRecorder::retrying() const
{
    return m_timer->isActive();
}

RecordWrite ResultsRecorder::record(const QString &pupil, const ResultsRecord &e,
                                    const QList<JournalLine> &journal)
{
    return write(pupil, resultsRecord::text(e),
                 journal.isEmpty() ? QByteArray() : answerJournal::text(journal));
}

RecordWrite ResultsRecorder::recordJournal(const QString &pupil, const QList<JournalLine> &lines)
{
    return write(pupil, std::nullopt, lines.isEmpty() ? QByteArray() : answerJournal::text(lines));
}

RecordWrite ResultsRecorder::write(const QString &pupil, const std::optional<QString> &recordText,
                                   const QByteArray &journal)
{
    const std::optional<QString> fichier = workingFolder::results(m_files, pupil);
    const std::optional<QString> journalFile = workingFolder::journal(m_files, pupil);
    if (!fichier || !journalFile)
        return RecordWrite::UnusableName;
    bool recordIn = !recordText;
    bool journalIn = journal.isEmpty();
    if (recordIn && journalIn)
        return RecordWrite::Written;
    // While earlier records wait, this one queues behind them: a results file keeps its order.
    FileProblem problem = m_retryProblem;
    Pass pass;
    if (!retrying()) {
        FolderLock lock(m_files);
        switch (lock.tryAcquire()) {
        case FolderLock::Outcome::Held:
            pass = appendWaitingUnderLock();
            if (pass.folderProblem != FileProblem::None) {
                problem = pass.folderProblem;
                break;
            }
            if (!recordIn) {
                if (pass.blockedFiles.contains(*fichier)) {
                    problem = m_files.writeProblem(*fichier);
                } else {
                    problem = FileProblem::None;
                    const RecordWrite written = appendRecordText(m_files, pupil, *recordText, &problem);
                    if (written == RecordWrite::UnusableName) { // a name a class took since
                        lock.release();
                        tell(pass);
                        return written;
                    }
                    recordIn = written == RecordWrite::Written;
                }
            }
            // A record that waits keeps its lines waiting with it.
            if (recordIn && !journalIn) {
                if (pass.blockedFiles.contains(*journalFile))
                    problem = m_files.writeProblem(*journalFile);
                else
                    journalIn = appendJournalText(m_files, *journalFile, journal, &problem);
            }
            break;
        case FolderLock::Outcome::Busy:
            problem = FileProblem::FolderBusy;
            break;
        case FolderLock::Outcome::Refused:
            problem = refusal(m_files, *fichier);
            break;
        }
    }
    if (recordIn && journalIn) {
        tell(pass);
        return RecordWrite::Written;
    }
    m_lastProblem = problem;
    // The lines first: a record never waits without them.
    QString journalKept;
    if (!journalIn)
        journalKept = m_pending.keepJournal(m_files, pupil, *journalFile, journal);
    bool kept = journalIn || !journalKept.isEmpty();
    if (kept && !recordIn) {
        kept = !m_pending.keep(m_files, pupil, *fichier, *recordText).isEmpty();
        if (!kept && !journalKept.isEmpty())
            m_pending.remove(PendingRecords::Journal{journalKept, pupil, *journalFile, {}, -1});
    }
    // One box for this record and those that wait for the same reason.
    tell(pass);
    const bool recordWritten = recordText && recordIn;
    if (!kept)
        return recordWritten ? RecordWrite::JournalLost : RecordWrite::Failed;
    if (problem != FileProblem::FolderBusy)
        tellUntold(problem);
    if (ofTheFolder(problem))
        m_retryProblem = problem;
    startRetrying();
    return recordWritten ? RecordWrite::Written : RecordWrite::Busy;
}

void ResultsRecorder::appendWaiting()
{
    if (m_pending.waitingFor(m_files).isEmpty() && m_pending.journalsFor(m_files).isEmpty())
        return;
    FolderLock lock(m_files);
    const FolderLock::Outcome outcome = lock.tryAcquire();
    if (outcome == FolderLock::Outcome::Busy)
        return startRetrying();
    if (outcome == FolderLock::Outcome::Refused) {
        m_retryProblem = refusal(m_files, QString());
        tellUntold(m_retryProblem);
        return startRetrying();
    }
    const Pass pass = appendWaitingUnderLock();
    lock.release();
    tell(pass);
    if (pass.folderProblem != FileProblem::None)
        startRetrying();
}

void ResultsRecorder::startRetrying()
{
    if (retrying())
        return;
    m_giveUp = QDeadlineTimer(m_timing.giveUp);
    m_timer->start(m_timing.retry);
}

void ResultsRecorder::retry()
{
    // A folder that refuses files may come back (a share reconnected, room made on the disk):
    // tried like a busy one.
    FolderLock lock(m_files);
    switch (lock.tryAcquire()) {
    case FolderLock::Outcome::Held: {
        const Pass pass = appendWaitingUnderLock();
        lock.release();
        tell(pass);
        if (pass.folderProblem == FileProblem::None) {
            // Done, or only files that refuse: those wait for the next series or start.
            m_timer->stop();
            m_retryProblem = FileProblem::FolderBusy;
            return;
        }
        m_retryProblem = pass.folderProblem;
        break;
    }
    case FolderLock::Outcome::Busy:
        m_retryProblem = FileProblem::FolderBusy;
        break;
    case FolderLock::Outcome::Refused:
        m_retryProblem = refusal(m_files, QString());
        break;
    }
    if (!m_giveUp.hasExpired())
        return;
    m_timer->stop();
    tellUntold(m_retryProblem);
    m_retryProblem = FileProblem::FolderBusy;
}

ResultsRecorder::Pass ResultsRecorder::appendWaitingUnderLock()
{
    Pass pass;
    // Another computer may have renamed a pupil since these were kept: read under the lock, as
    // the rename was written.
    const QList<renameLog::Entry> renames = renameLog::read(m_files);
    QList<PendingRecords::Record> waiting = m_pending.waitingFor(m_files);
    for (PendingRecords::Record &record : waiting) {
        followRename(m_files, renames, record.pupil, record.resultsFile, false);
        if (pass.blockedFiles.contains(record.resultsFile))
            continue;
        const FileProblem problem = move(record);
        if (problem == FileProblem::None)
            continue;
        if (ofTheFolder(problem)) {
            pass.folderProblem = problem;
            break;
        }
        pass.blockedFiles.insert(record.resultsFile);
        if (!m_told.contains(record.name)) {
            m_told.insert(record.name);
            pass.newlyRefused[problem] << record.resultsFile;
        }
    }
    if (pass.folderProblem != FileProblem::None)
        return pass;
    QList<PendingRecords::Journal> journals = m_pending.journalsFor(m_files);
    for (PendingRecords::Journal &journal : journals) {
        followRename(m_files, renames, journal.pupil, journal.journalFile, true);
        if (pass.blockedFiles.contains(journal.journalFile))
            continue;
        const FileProblem problem = move(journal);
        if (problem == FileProblem::None)
            continue;
        if (ofTheFolder(problem)) {
            pass.folderProblem = problem;
            break;
        }
        pass.blockedFiles.insert(journal.journalFile);
        if (!m_told.contains(journal.name)) {
            m_told.insert(journal.name);
            pass.newlyRefused[problem] << journal.journalFile;
        }
    }
    return pass;
}

FileProblem ResultsRecorder::move(PendingRecords::Journal &waiting)
{
    const std::optional<QString> file = workingFolder::journal(m_files, waiting.pupil);
    if (!file)
        return FileProblem::WriteFailed;
    if (m_files.markerMissing())
        return FileProblem::FolderMissing;
    int count = 0;
    if (m_files.present(*file)) {
        const std::optional<QByteArray> content = m_files.readBytes(*file);
        if (!content) {
            const FileProblem problem = m_files.writeProblem(*file);
            return problem == FileProblem::WriteFailed ? FileProblem::Unreadable : problem;
        }
        count = occurrences(*content, waiting.lines);
    }
    // An earlier try appended them and stopped before removing them here.
    if (waiting.before >= 0 && count > waiting.before) {
        m_pending.remove(waiting);
        probe(MoveStep::Removed);
        return FileProblem::None;
    }
    if (!m_pending.markBefore(waiting, m_files, count))
        return FileProblem::WriteFailed;
    probe(MoveStep::Marked);
    FileProblem problem = FileProblem::WriteFailed;
    if (!appendJournalText(m_files, *file, waiting.lines, &problem))
        return problem;
    probe(MoveStep::Appended);
    m_pending.remove(waiting);
    probe(MoveStep::Removed);
    return FileProblem::None;
}

FileProblem ResultsRecorder::move(PendingRecords::Record &waiting)
{
    // Judged again now: a class listed since the series ended may have made the name a list's.
    const std::optional<QString> file = workingFolder::results(m_files, waiting.pupil);
    if (!file)
        return FileProblem::WriteFailed;
    if (m_files.markerMissing())
        return FileProblem::FolderMissing;
    int count = 0;
    if (m_files.present(*file)) {
        const std::optional<QString> content = m_files.readAll(*file);
        if (!content) {
            const FileProblem problem = m_files.writeProblem(*file);
            return problem == FileProblem::WriteFailed ? FileProblem::Unreadable : problem;
        }
        count = occurrences(*content, waiting.text);
    }
    // An earlier try appended it and stopped before removing it here.
    if (waiting.before >= 0 && count > waiting.before) {
        m_pending.remove(waiting);
        probe(MoveStep::Removed);
        return FileProblem::None;
    }
    if (!m_pending.markBefore(waiting, m_files, count))
        return FileProblem::WriteFailed;
    probe(MoveStep::Marked);
    FileProblem problem = FileProblem::WriteFailed;
    if (appendRecordText(m_files, waiting.pupil, waiting.text, &problem) != RecordWrite::Written)
        return problem;
    probe(MoveStep::Appended);
    m_pending.remove(waiting); // should it fail, the next try finds the record in and removes it
    probe(MoveStep::Removed);
    return FileProblem::None;
}

void ResultsRecorder::tellUntold(FileProblem why)
{
    QStringList files;
    QSet<QString> pupils; ///< whose records wait: their journal lines go without saying
    for (const PendingRecords::Record &waiting : m_pending.waitingFor(m_files)) {
        pupils.insert(waiting.pupil);
        if (!m_told.contains(waiting.name)) {
            m_told.insert(waiting.name);
            files << waiting.resultsFile;
        }
    }
    for (const PendingRecords::Journal &waiting : m_pending.journalsFor(m_files)) {
        if (!m_told.contains(waiting.name)) {
            m_told.insert(waiting.name);
            if (!pupils.contains(waiting.pupil))
                files << waiting.journalFile;
        }
    }
    files.removeDuplicates();
    if (files.isEmpty())
        return;
    if (why == FileProblem::FolderBusy)
        emit stillWaiting(files);
    else
        emit waitingBecause(files, why);
}

void ResultsRecorder::tell(const Pass &pass)
{
    // Told once the lock is released: a box waits for a click, the other computers must not.
    for (auto it = pass.newlyRefused.cbegin(); it != pass.newlyRefused.cend(); ++it) {
        QStringList files = it.value();
        files.removeDuplicates();
        emit waitingBecause(files, it.key());
    }
    if (pass.folderProblem != FileProblem::None && pass.folderProblem != FileProblem::FolderBusy)
        tellUntold(pass.folderProblem);
}

void ResultsRecorder::probe(MoveStep step) const
{
    if (m_probe)
        m_probe(step);
}
