// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"
#include "file_problem.h"
#include "pending_records.h"
#include "results_record.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>

class QTimer;
class TextFiles;

/// Appends the record of each finished series to the pupil's results file and never loses one.
/// Whatever keeps it out of the folder (another computer holding it, a folder this account may
/// not write to, a read-only file, a full disk, a share that dropped), the record waits on this
/// computer (PendingRecords) at once, so that quitting loses nothing either, and a timer tries the
/// folder again: the window never waits for it. What still waits when the retries give up stays
/// there, and is appended before the next record this computer writes, or at the next start.
///
/// A series' answer journal goes with its record, under the same lock, appended to the pupil's
/// journal ("journal/<pupil>.csv", made when first needed); when it cannot, it waits on this
/// computer beside the record and is moved in the same passes.
class ResultsRecorder : public QObject {
    Q_OBJECT
  public:
    struct Timing {
        std::chrono::milliseconds retry{500};
        /// A minute: twice the stale time of a lock, so that a lock left by a computer that died
        /// holding it is taken over before the retries give up.
        std::chrono::milliseconds giveUp{60000};
    };
    /// The steps of moving a waiting record into its results file, in order.
    enum class MoveStep { Marked, Appended, Removed };

    /// localFiles: the computer's own data folder, where records wait.
    ResultsRecorder(const TextFiles &files, const TextFiles &localFiles, QObject *parent = nullptr);

    void setTiming(const Timing &timing) { m_timing = timing; }
    /// Called after each step of moving a waiting record; a test stops the process there.
    void setMoveProbe(std::function<void(MoveStep)> probe) { m_probe = std::move(probe); }

    /// The end of a series. Busy: the record waits on this computer and is retried; unless the
    /// folder is only in use by another computer, waitingBecause() has told why. Failed: it could
    /// not even be kept on this computer, for the reason lastProblem() gives.
    /// The journal's lines go with the record; a record that waits keeps its lines waiting too.
    /// Written: the record is in the results file (lines the journal refused wait, and
    /// waitingBecause() tells why).
    RecordWrite record(const QString &pupil, const ResultsRecord &e, const QList<JournalLine> &journal = {});
    /// Lines for the pupil's journal alone (a review of mistakes), written or kept waiting as a
    /// series' lines are; the results file is left alone. Written when there are none.
    RecordWrite recordJournal(const QString &pupil, const QList<JournalLine> &lines);
    /// Why the last record() that did not write its record waits, or was lost.
    FileProblem lastProblem() const { return m_lastProblem; }
    /// At start: appends what earlier runs left waiting for this folder, retried as a record is.
    void appendWaiting();
    /// True while the timer retries.
    bool retrying() const;

  signals:
    /// The folder stayed in use by another computer until the retries gave up: the records of
    /// these results files wait on this computer.
    void stillWaiting(const QStringList &resultsFiles);
    /// Records of these results files could not be appended, for this reason, and wait on this
    /// computer; told once per record.
    void waitingBecause(const QStringList &resultsFiles, FileProblem why);

  private:
    /// What one pass over the waiting records left.
    struct Pass {
        QMap<FileProblem, QStringList> newlyRefused;   ///< files of records not told of yet, by reason
        QSet<QString> blockedFiles;                    ///< results files and journals that refused
        FileProblem folderProblem = FileProblem::None; ///< set when the folder itself refused
    };

    /// The record's text (none for lines alone) and the journal's lines (may be empty), appended
    /// or kept waiting together.
    RecordWrite write(const QString &pupil, const std::optional<QString> &recordText,
                      const QByteArray &journal);
    void retry();
    void startRetrying();
    /// Appends, in order, what waits for the folder; the caller holds its lock. A results file
    /// that refuses a record gets none of the later ones, which keep their order.
    Pass appendWaitingUnderLock();
    /// Moves one waiting record into its results file: None when it is there (once).
    FileProblem move(PendingRecords::Record &waiting);
    /// The same for waiting journal lines.
    FileProblem move(PendingRecords::Journal &waiting);
    /// The records not told of yet, told now with this reason.
    void tellUntold(FileProblem why);
    void tell(const Pass &pass);
    void probe(MoveStep step) const;

    const TextFiles &m_files;
    PendingRecords m_pending;
    Timing m_timing;
    QTimer *m_timer;
    QDeadlineTimer m_giveUp;
    FileProblem m_retryProblem = FileProblem::FolderBusy; ///< what the last retry met
    FileProblem m_lastProblem = FileProblem::None;
    QSet<QString> m_told; ///< waiting records whose reason was told
    std::function<void(MoveStep)> m_probe;
};
