// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question.h"

#include <QString>

class RandomSource;

/// What the review of a series' mistakes shows, apart from any window: the question's proposals
/// in a new order, the whole equality after a click, and the closing sentence.
namespace mistakesReview {

/// The pause on a right click's green equality before the next question.
inline constexpr int rightPauseMillis = 1500;

/// The same question with its five proposals (and the rule behind each) on other buttons,
/// drawn from random as the generator places them. The right answer never stays on the button
/// it had: a pupil who remembers where it was must still read the numbers.
Question reordered(const Question &question, RandomSource &random);

/// The calculation as shown, without its leading and trailing blanks, " = " and the right
/// caption: "45 + 9 = 54".
QString equality(const Question &question);

/// The closing sentence: how many of the questions were right at the first click.
QString summary(int rightFirstTime, int questions);

} // namespace mistakesReview
