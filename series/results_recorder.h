// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pending_records.h"
#include "results_record.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>

class QTimer;
class TextFiles;

/// Appends the record of each finished series to the pupil's results file and never loses one.
/// When another computer holds the working folder, the record waits on this computer
/// (PendingRecords) at once, so that quitting loses nothing either, and a timer tries the folder
/// again: the window never waits for it. What still waits when the retries give up stays there,
/// and is appended before the next record this computer writes, or at the next start.
class ResultsRecorder : public QObject {
    Q_OBJECT
  public:
    struct Timing {
        std::chrono::milliseconds retry{500};
        /// A minute: twice the stale time of a lock, so that a lock left by a computer that died
        /// holding it is taken over before the retries give up.
        std::chrono::milliseconds giveUp{60000};
    };

    /// localFiles: the computer's own data folder, where records wait.
    ResultsRecorder(const TextFiles &files, const TextFiles &localFiles, QObject *parent = nullptr);

    void setTiming(const Timing &timing) { m_timing = timing; }

    /// The end of a series. Busy: the record waits on this computer and is retried, nothing to
    /// tell yet; Failed also when it could not even be kept there.
    RecordWrite record(const QString &pupil, const ResultsRecord &e);
    /// At start: appends what earlier runs left waiting for this folder, retried as a record is.
    void appendWaiting();
    /// True while the timer retries.
    bool retrying() const;

  signals:
    /// The retries gave up: the records of these results files wait on this computer.
    void stillWaiting(const QStringList &resultsFiles);
    /// The folder was had, but these results files refused records that waited (told once per
    /// record): they go on waiting.
    void notAppended(const QStringList &resultsFiles);

  private:
    void retry();
    void startRetrying();
    /// Appends, in order, what waits for the folder; the caller holds its lock. Returns the
    /// results files that refused a record not told of yet.
    QStringList appendWaitingUnderLock();
    void tellRefused(const QStringList &refused);

    const TextFiles &m_files;
    PendingRecords m_pending;
    Timing m_timing;
    QTimer *m_timer;
    QDeadlineTimer m_giveUp;
    QSet<QString> m_told; ///< waiting records whose refusal was told
};
