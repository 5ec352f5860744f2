// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"
#include "question.h"

#include <QDate>
#include <QList>
#include <QMap>

class RandomSource;

/// "Reprendre les erreurs": questions a pupil missed in a series on an earlier day come back in
/// a later series of the same calculation, until the pupil has got each one right at the first
/// try on two different days. Everything is reckoned from the pupil's answer journal, so that a
/// series that never reaches a returning question leaves it due: nothing else is kept.
namespace mistakesReturn {

/// At most this many questions come back in one series, at numbers 1 to kLastNumber.
inline constexpr int kMaxPerSeries = 4;
inline constexpr int kLastNumber = 20;
/// Right at the first try on this many different days (after its last miss): the question is known.
inline constexpr int kRightDays = 2;

/// A missed question still due, as its last missed showing had it (its proposals in that order,
/// the right one on rightButton), to be shown again without the generator.
struct DueQuestion {
    Question question; ///< calculation: the journal's text of lblCalcul, trimmed
    QDate dueSince;    ///< the day of its first miss since it was last known
};

/// Five different captions, none negative, the right one among them: a question fit to show
/// again. The journal may hold others (an older program, a file edited by hand).
bool soundProposals(const std::array<QString, 5> &captions, const QString &rightCaption);

/// The questions of calculation numCalcul to bring back, from the pupil's journal lines in file
/// order: each question (by its text) missed in a series line on a day before today, unless it
/// has since been right at the first try, in a series or a review, on kRightDays different days.
/// A miss in a later series starts the count again. Ordered by their first miss.
QList<DueQuestion> dueQuestions(const QList<JournalLine> &lines, int numCalcul, const QDate &today);

/// Which questions come back in a series, by number (question n is the one shown after n - 1
/// right responses): up to kMaxPerSeries different numbers from 1 to kLastNumber, each with a
/// different due question, both drawn from random; each question's proposals on other buttons
/// (mistakesReview::reordered).
QMap<int, Question> plan(const QList<DueQuestion> &due, RandomSource &random);

} // namespace mistakesReturn
