// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_recorder.h"

#include "folder_lock.h"
#include "text_files.h"
#include "working_folder.h"

#include <QTimer>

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

RecordWrite ResultsRecorder::record(const QString &pupil, const ResultsRecord &e)
{
    const std::optional<QString> fichier = workingFolder::results(m_files, pupil);
    if (!fichier)
        return RecordWrite::UnusableName;
    const QString text = resultsRecord::text(e);
    // While earlier records wait, this one queues behind them: a results file keeps its order.
    if (!retrying()) {
        FolderLock lock(m_files);
        const FolderLock::Outcome outcome = lock.tryAcquire();
        if (outcome == FolderLock::Outcome::Refused)
            return RecordWrite::Failed; // a folder that takes no file: said at once, as a write that fails
        if (outcome == FolderLock::Outcome::Held) {
            const QStringList refused = appendWaitingUnderLock();
            const RecordWrite written = appendRecordText(m_files, pupil, text);
            lock.release();
            tellRefused(refused);
            return written;
        }
    }
    if (!m_pending.keep(m_files, pupil, *fichier, text))
        return RecordWrite::Failed;
    startRetrying();
    return RecordWrite::Busy;
}

void ResultsRecorder::appendWaiting()
{
    if (m_pending.waitingFor(m_files).isEmpty())
        return;
    FolderLock lock(m_files);
    if (lock.tryAcquire() != FolderLock::Outcome::Held)
        return startRetrying();
    const QStringList refused = appendWaitingUnderLock();
    lock.release();
    tellRefused(refused);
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
    // A folder that refuses files may come back (a share reconnected): tried like a busy one.
    FolderLock lock(m_files);
    if (lock.tryAcquire() == FolderLock::Outcome::Held) {
        m_timer->stop();
        const QStringList refused = appendWaitingUnderLock();
        lock.release();
        tellRefused(refused);
        return;
    }
    if (!m_giveUp.hasExpired())
        return;
    m_timer->stop();
    QStringList files;
    for (const PendingRecords::Record &waiting : m_pending.waitingFor(m_files))
        files << waiting.resultsFile;
    files.removeDuplicates();
    if (!files.isEmpty())
        emit stillWaiting(files);
}

QStringList ResultsRecorder::appendWaitingUnderLock()
{
    QStringList refused;
    for (const PendingRecords::Record &waiting : m_pending.waitingFor(m_files)) {
        if (appendRecordText(m_files, waiting.pupil, waiting.text) == RecordWrite::Written) {
            m_pending.remove(waiting);
        } else if (!m_told.contains(waiting.name)) {
            m_told.insert(waiting.name);
            refused << waiting.resultsFile;
        }
    }
    refused.removeDuplicates();
    return refused;
}

void ResultsRecorder::tellRefused(const QStringList &refused)
{
    // Told once the lock is released: a box waits for a click, the other computers must not.
    if (!refused.isEmpty())
        emit notAppended(refused);
}
