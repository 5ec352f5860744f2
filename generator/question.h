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

    bool isRight(const QString &caption) const { return caption == rightText; }
};
