// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"
#include "test_env.h"
#include "working_folder.h"

#include <QDir>

// Answer journals as the end of a series writes them, for the tests of what reads them.
namespace journalFixtures {

/// A series (or a review) played click by click: each response takes the next rank, and the
/// clock moves on by its time.
class Play {
  public:
    Play(int numCalcul, const QDateTime &start, const QString &type = answerJournal::kSeries)
        : m_numCalcul(numCalcul), m_clock(start), m_type(type)
    {
    }

    /// A right click on the question.
    Play &right(const QString &question, const QString &answer, qint64 millis = 2000)
    {
        return click(question, answer, answer, QString(), millis);
    }
    /// A wrong click, on the proposal the rule made.
    Play &wrong(const QString &question, const QString &answer, const QString &clicked, const QString &rule,
                qint64 millis = 2000)
    {
        return click(question, answer, clicked, rule, millis);
    }

    QList<JournalLine> lines;

  private:
    Play &click(const QString &question, const QString &answer, const QString &clicked, const QString &rule,
                qint64 millis)
    {
        m_clock = m_clock.addMSecs(millis);
        JournalLine l;
        l.when = QDateTime(m_clock.date(),
                           QTime(m_clock.time().hour(), m_clock.time().minute(), m_clock.time().second()));
        l.numCalcul = m_numCalcul;
        l.nbRep = static_cast<int>(lines.size()) + 1;
        l.question = question;
        l.captions = {answer, clicked, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        l.rightCaption = answer;
        l.clicked = clicked;
        l.right = clicked == answer;
        l.rule = rule;
        l.millis = millis;
        l.type = m_type;
        lines.append(l);
        return *this;
    }

    int m_numCalcul;
    QDateTime m_clock;
    QString m_type;
};

/// Writes the pupil's journal "journal/<pupil>.csv": its first line, the lines, then extra bytes
/// as they are (damaged lines).
inline void writeJournal(const TestEnv &env, const QString &pupil, const QList<JournalLine> &lines,
                         const QByteArray &extra = {})
{
    QDir(env.files.directory()).mkpath(workingFolder::journalFolder());
    env.writeBytes(workingFolder::journalFolder() + u'/' + pupil + QStringLiteral(".csv"),
                   answerJournal::fileStart() + answerJournal::text(lines) + extra);
}

inline QDateTime day(int d, int hour = 9)
{
    return QDateTime(QDate(2026, 11, d), QTime(hour, 0));
}

} // namespace journalFixtures
