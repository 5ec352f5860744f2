// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_journal.h"

#include <QElapsedTimer>

SeriesJournal::SeriesJournal()
    : m_now([] { return QDateTime::currentDateTime(); }), m_millis([] {
          static QElapsedTimer steady = [] {
              QElapsedTimer timer;
              timer.start();
              return timer;
          }();
          return steady.elapsed();
      })
{
}

void SeriesJournal::start(int numCalcul, bool timed)
{
    m_numCalcul = numCalcul;
    m_type = timed ? answerJournal::kSeries : answerJournal::kUntimedSeries;
    m_lines.clear();
    m_missed.clear();
    m_clickAt = -1;
}

void SeriesJournal::questionShown()
{
    m_since = m_millis();
    m_clickAt = -1;
    m_missedThis = false;
}

void SeriesJournal::clicked()
{
    m_clickAt = m_millis();
    m_clickWhen = m_now();
}

void SeriesJournal::judged(const Question &question, const QString &clickedCaption, bool right, int nbRep)
{
    // A verdict without a click seen (a test judging directly) happens now.
    if (m_clickAt < 0)
        clicked();
    JournalLine line;
    QDateTime when = m_clickWhen;
    when.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    line.when = when;
    line.numCalcul = m_numCalcul;
    line.nbRep = nbRep;
    line.question = question.calculation.trimmed();
    line.captions = question.captions;
    line.rightCaption = question.captions.at(static_cast<std::size_t>(question.rightButton - 1));
    line.clicked = clickedCaption;
    line.right = right;
    line.rule = right ? QString() : question.ruleOf(clickedCaption);
    line.millis = std::max<qint64>(0, m_clickAt - m_since);
    line.type = m_type;
    m_lines.append(line);
    if (!right && !m_missedThis) {
        m_missed.append(question);
        m_missedThis = true;
    }
    // After a wrong click the pupil tries the same question again: the next time runs from the
    // verdict, when the pupil sees it.
    m_since = m_millis();
    m_clickAt = -1;
}
