// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The error behind the marks: a pupil's journal (answer_journal.h) summed up per calculation, and
// a calculation summed up for the class. A question is one calculation shown: its first
// response, and the responses after each wrong click until the right one (or the end of the
// series). Only the lines of series count here; the lines of a review of mistakes are summed up
// apart, since the review replays questions the pupil has already missed.

/// How often one wrong-answer rule was clicked.
struct RuleCount {
    QString rule; ///< "+ 10", "R + 10"; empty for a wrong click whose rule the journal does not name
    int count = 0;
};

/// One wrong click on a question.
struct WrongClick {
    QString clicked;
    QString rule;
};

/// A question of a series with at least one wrong click.
struct MissedQuestion {
    QDateTime when; ///< the last wrong click on it
    QString question;
    QString rightCaption;
    QList<WrongClick> clicks; ///< in the order clicked
};

/// A pupil's answers on one calculation.
struct CalculationAnswers {
    int questions = 0;     ///< questions of series asked (the one drawn after the last response has no line)
    int firstTryRight = 0; ///< of them, right at the first response
    /// The median of the first responses' times, in milliseconds; nullopt without a question.
    std::optional<qint64> medianMillis;
    QList<RuleCount> rules;           ///< wrong clicks of series by rule, most frequent first
    QList<MissedQuestion> lastMissed; ///< the last ten, latest first
    int reviewQuestions = 0;          ///< questions replayed in reviews of mistakes
    int reviewFirstTryRight = 0;
};

/// How many missed questions a pupil's detail lists.
constexpr int kLastMissedShown = 10;

/// Every calculation of a journal's lines (in file order), keyed by its number.
QHash<int, CalculationAnswers> answersByCalculation(const QList<JournalLine> &lines);

/// One pupil's count of a rule, for the class's view.
struct PupilCount {
    QString pupil;
    int count = 0;
};

/// A rule of one calculation over the whole class.
struct ClassRuleCount {
    QString rule;
    int count = 0;
    QList<PupilCount> pupils; ///< the three who clicked it most, most first (class-list order on a tie)
};

/// What the class view needs of one pupil: the name and the rules of the calculation.
struct PupilRules {
    QString pupil;
    QList<RuleCount> rules;
};

/// The calculation's rules summed over the pupils (in class-list order), most frequent first.
QList<ClassRuleCount> classRuleCounts(const QList<PupilRules> &pupils);

/// How many pupils the class view names for each rule.
constexpr int kTopPupilsShown = 3;
