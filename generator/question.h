// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"

#include <QString>
#include <array>

/// One question as the main window shows and judges it.
struct Question {
    /// The caption of lblCalcul, blanks included (" 27 +  3 +  5").
    QString calculation;
    /// The captions of cmdNombre1 to cmdNombre5, in button order.
    std::array<QString, 5> captions;
    /// The button (1 to 5) that got the right proposal; another button may show the same
    /// caption, and judging by caption counts it right too.
    int rightButton = 1;

    /// The decimal question flag.
    bool decimal = false;
    /// The right result of an integer question; 0 for a decimal question.
    qint64 rightNumber = 0;
    /// The right result of a decimal question (for an integer question, rightNumber as a decimal).
    Decimal rightValue;
    /// The text a clicked caption must equal to be right: the right result text of a decimal
    /// question, the right result number in plain form otherwise.
    QString rightText;

    /// What made the proposal on each button, in button order: empty for the right result; for a
    /// wrong proposal, the text of its description line for a generic kind ("+ 10"), or the
    /// formula of its lettered kind ("R + 10", "N + d1").
    std::array<QString, 5> rules;

    bool isRight(const QString &caption) const { return caption == rightText; }
    /// The rule behind a clicked caption: empty for a right one (no two proposals are equal).
    QString ruleOf(const QString &caption) const
    {
        if (isRight(caption))
            return {};
        for (std::size_t i = 0; i < captions.size(); ++i)
            if (captions[i] == caption)
                return rules[i];
        return {};
    }
};

/// What makes a drawn question unfit to show a pupil; the generator then draws it again.
enum class QuestionFault {
    None,
    SameCaption,     // two buttons show the same caption (the right answer twice included)
    NegativeCaption, // a button shows a negative number
    DivisorOne,      // a kind that draws its own divisor drew 1
};

/// The reason in French, for the messages: « deux boutons montrent le même nombre ».
QString faultText(QuestionFault fault);

/// A question with how it was drawn: the fault of its last draw (None once a sound draw was
/// found) and how many draws it took.
struct DrawnQuestion {
    Question question;
    QuestionFault fault = QuestionFault::None;
    int draws = 1;

    bool sound() const { return fault == QuestionFault::None; }
};
