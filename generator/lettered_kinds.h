// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"
#include "kind_code.h"

class QuestionBuilder;

// The lettered kinds, one family to a file. Each draws its own operands after the common ones,
// writes the calculation and gives the right result and four wrong proposals. A family ignores
// the kinds of the others.
void buildLetteredAddition(Kind kind, QuestionBuilder &builder);              // "+ a" to "+ m"
void buildLetteredSubtraction(Kind kind, QuestionBuilder &builder);           // "- c" to "- n"
void buildLetteredAdditionOrSubtraction(Kind kind, QuestionBuilder &builder); // "+- a", "+- b"
void buildLetteredMultiplication(Kind kind, QuestionBuilder &builder);        // "x a" to "x i"
void buildLetteredDivision(Kind kind, QuestionBuilder &builder);              // ": a" to ": k"

// The exact decimals the kinds build from their digits.
inline Decimal whole(qint64 v)
{
    return Decimal::whole(v);
}
inline Decimal tenths(qint64 v)
{
    return Decimal::scaled(v, 1);
}
inline Decimal hundredths(qint64 v)
{
    return Decimal::scaled(v, 2);
}
inline Decimal thousandths(qint64 v)
{
    return Decimal::scaled(v, 3);
}
inline qint64 powerOfTen(qint64 exponent)
{
    qint64 p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}
