// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"
#include "question.h"

#include <QDateTime>
#include <QList>
#include <functional>

/// The journal lines of the series being played: one per response the series counts, wrong ones
/// included, with the moment of the click that was judged and the time the pupil took; and the
/// questions the pupil got wrong at least once. Kept apart from the controller so that it is
/// told what happens and decides nothing of the series.
class SeriesJournal {
  public:
    SeriesJournal();

    /// The wall clock of the clicks; the local time unless a test fixes it.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    /// A steady clock in milliseconds, for the time taken; a test drives it by hand.
    void setSteadyClock(std::function<qint64()> millis) { m_millis = std::move(millis); }

    /// A series starts: what the last one kept is dropped. Its lines say whether the clock ran.
    void start(int numCalcul, bool timed = true);
    /// A new question is on screen: its time starts now.
    void questionShown();
    /// An answer button was clicked: if this click is judged, its moment is now. A later click
    /// before the verdict (the ray starts again) takes its place.
    void clicked();
    /// The verdict on a click of the question on screen, which made NbRep nbRep.
    void judged(const Question &question, const QString &clickedCaption, bool right, int nbRep);

    const QList<JournalLine> &lines() const { return m_lines; }
    /// Each question with at least one wrong response, once, in the order they were shown.
    const QList<Question> &missedQuestions() const { return m_missed; }

  private:
    std::function<QDateTime()> m_now;
    std::function<qint64()> m_millis;
    int m_numCalcul = 0;
    QString m_type = answerJournal::kSeries;
    qint64 m_since = 0;    ///< the question shown, or its last verdict
    qint64 m_clickAt = -1; ///< the click waiting for its verdict; -1: none seen
    QDateTime m_clickWhen;
    bool m_missedThis = false; ///< the question on screen is already among the missed
    QList<JournalLine> m_lines;
    QList<Question> m_missed;
};
