// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"
#include "kind_code.h"

class QuestionBuilder;

// The lettered kinds, one family to a file, one builder to a kind: each draws its own operands
// after the common ones, writes the calculation and gives the right result and four wrong
// proposals. The table of kind_code.cpp names them.
namespace lettered {
// lettered_additions.cpp
void addA(QuestionBuilder &builder);
void addB(QuestionBuilder &builder);
void addC(QuestionBuilder &builder);
void addD(QuestionBuilder &builder);
void addE(QuestionBuilder &builder);
void addF(QuestionBuilder &builder);
void addG(QuestionBuilder &builder);
void addH(QuestionBuilder &builder);
void addI(QuestionBuilder &builder);
void addJ(QuestionBuilder &builder);
void addK(QuestionBuilder &builder);
void addL(QuestionBuilder &builder);
void addM(QuestionBuilder &builder);
// lettered_subtractions.cpp
void subC(QuestionBuilder &builder);
void subD(QuestionBuilder &builder);
void subE(QuestionBuilder &builder);
void subF(QuestionBuilder &builder);
void subG(QuestionBuilder &builder);
void subH(QuestionBuilder &builder);
void subI(QuestionBuilder &builder);
void subJ(QuestionBuilder &builder);
void subK(QuestionBuilder &builder);
void subL(QuestionBuilder &builder);
void subM(QuestionBuilder &builder);
void subN(QuestionBuilder &builder);
// lettered_additions_or_subtractions.cpp
void addSubA(QuestionBuilder &builder);
void addSubB(QuestionBuilder &builder);
// lettered_multiplications.cpp
void mulA(QuestionBuilder &builder);
void mulB(QuestionBuilder &builder);
void mulC(QuestionBuilder &builder);
void mulD(QuestionBuilder &builder);
void mulE(QuestionBuilder &builder);
void mulF(QuestionBuilder &builder);
void mulG(QuestionBuilder &builder);
void mulH(QuestionBuilder &builder);
void mulI(QuestionBuilder &builder);
// lettered_divisions.cpp
void divA(QuestionBuilder &builder);
void divB(QuestionBuilder &builder);
void divC(QuestionBuilder &builder);
void divD(QuestionBuilder &builder);
void divE(QuestionBuilder &builder);
void divF(QuestionBuilder &builder);
void divG(QuestionBuilder &builder);
void divH(QuestionBuilder &builder);
void divI(QuestionBuilder &builder);
void divJ(QuestionBuilder &builder);
void divK(QuestionBuilder &builder);
} // namespace lettered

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
