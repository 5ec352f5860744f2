// SPDX-License-Identifier: GPL-3.0-or-later
// The lettered multiplications, "x a" to "x i".
#include "lettered_kinds.h"
#include "question_builder.h"

#include <QStringBuilder>

namespace lettered {

using namespace Qt::StringLiterals;

// 10 N x 10 p: tens times 10, 20 or 30
void mulA(QuestionBuilder &builder)
{
    // Here p is read from o.factor.
    const auto &o = builder.operands();
    const qint64 firstTens = o.main, secondTens = o.factor;
    // For example, N = 4 and p = 2 write "40 x 20" with R = 800. The wrong answers are 1200, 1000,
    // 80 (one zero dropped) and 804.
    const qint64 right = (10 * firstTens) * (10 * secondTens);
    builder.integerQuestion(
        builder.blankLed(10 * firstTens) % QStringLiteral(" x") % builder.blankLed(10 * secondTens), right,
        {(10 * firstTens) * (10 * (secondTens + 1)), u"(10 × N) × (10 × (p + 1))"_s},
        {(10 * (firstTens + 1)) * (10 * secondTens), u"(10 × (N + 1)) × (10 × p)"_s},
        {(10 * firstTens) * secondTens, u"(10 × N) × p"_s}, {right + firstTens, u"R + N"_s});
}

// 10 N x 10 d2
void mulB(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 firstTens = o.main, secondTens = o.digit2;
    // The same as "x a" with d2 in place of p, and R + 100 as the last wrong answer. For example,
    // N = 4 and d2 = 3 give 40 × 30 = 1200.
    const qint64 right = (10 * firstTens) * (10 * secondTens);
    builder.integerQuestion(
        builder.blankLed(10 * firstTens) % QStringLiteral(" x") % builder.blankLed(10 * secondTens), right,
        {(10 * firstTens) * (10 * (secondTens + 1)), u"(10 × N) × (10 × (d2 + 1))"_s},
        {(10 * (firstTens + 1)) * (10 * secondTens), u"(10 × (N + 1)) × (10 × d2)"_s},
        {(10 * firstTens) * secondTens, u"(10 × N) × d2"_s}, {right + 100, u"R + 100"_s});
}

// 2 N x 50
void mulC(QuestionBuilder &builder)
{
    // Doubling N makes the first factor even, so the product with 50 is a whole number of
    // hundreds. For example, N = 7 writes "14 x 50" with R = 700.
    const qint64 even = 2 * builder.operands().main;
    const qint64 right = even * 50;
    builder.integerQuestion(builder.blankLed(even) % QStringLiteral(" x 50"), right,
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s}, {right + 100, u"R + 100"_s},
                            {right - 100, u"R − 100"_s});
}

// 4 N x 25
void mulD(QuestionBuilder &builder)
{
    // Four times N makes the product with 25 a whole number of hundreds. For example, N = 3 writes
    // "12 x 25" with R = 300.
    const qint64 multipleOfFour = 4 * builder.operands().main;
    const qint64 right = multipleOfFour * 25;
    builder.integerQuestion(builder.blankLed(multipleOfFour) % QStringLiteral(" x 25"), right,
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s}, {right + 100, u"R + 100"_s},
                            {right - 100, u"R − 100"_s});
}

// x x y, y = 10^p; x = N + d1 d2 / 100, or N + d1 d2 d3 / 1000 when s = 2
void mulE(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const bool twoDecimals = o.choice == 1;
    // p is the exponent: p = 2 multiplies by 100.
    const qint64 power = powerOfTen(o.factor);
    const Decimal multiplier = whole(power);
    Decimal number = whole(o.main) + tenths(o.digit1) + hundredths(o.digit2);
    // Any choice other than 1 adds the thousandths digit d3, so x has three decimals.
    if (!twoDecimals)
        number = number + thousandths(o.digit3);
    const Decimal right = (number * multiplier).rounded(twoDecimals ? 2 : 3);
    // The decimals the product keeps once the point has moved.
    const int shown = twoDecimals ? (power == 10 ? 1 : 0) : (power == 10 ? 2 : power == 100 ? 1 : 0);
    // Two wrong answers move the point one place each way and two miss by ten.
    builder.decimalQuestion(builder.fixed(number, twoDecimals ? 2 : 3) % QStringLiteral(" x ") %
                                builder.fixed(multiplier, 0),
                            right, shown, {right / 10, u"R / 10"_s}, {right * 10, u"R × 10"_s},
                            {right + whole(10), u"R + 10"_s}, {right - whole(10), u"R − 10"_s});
}

// x x 2, x = N + d1 / 10
void mulF(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const Decimal number = whole(o.main) + tenths(o.digit1);
    // A tenths digit of 5 doubles to a whole number, shown with no decimals: 3,5 × 2 = 7. Every
    // other digit keeps one decimal.
    const Decimal right = number * 2;
    builder.decimalQuestion(builder.fixed(number, 1) % QStringLiteral(" x 2"), right, o.digit1 == 5 ? 0 : 1,
                            {right + whole(1), u"R + 1"_s}, {right - whole(1), u"R − 1"_s},
                            {right + tenths(2), u"R + 0,2"_s}, {right - tenths(2), u"R − 0,2"_s});
}

// x x 2, x = N + d1 d2 / 100
void mulG(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const Decimal number = whole(o.main) + tenths(o.digit1) + hundredths(o.digit2);
    // A hundredths digit of 5 doubles to a zero hundredths digit, so one decimal is shown: 3,25 ×
    // 2 = 6,5.
    const Decimal right = number * 2;
    builder.decimalQuestion(builder.fixed(number, 2) % QStringLiteral(" x 2"), right, o.digit2 == 5 ? 1 : 2,
                            {right + tenths(1), u"R + 0,1"_s}, {right - tenths(1), u"R − 0,1"_s},
                            {right + hundredths(2), u"R + 0,02"_s}, {right - hundredths(2), u"R − 0,02"_s});
}

// x x d2, x = N + d1 / 10 ("x h") or 10 N + d1 / 10 ("x i")
static void mulHOrI(QuestionBuilder &builder, qint64 units)
{
    const auto &o = builder.operands();
    // No tenths digit 5 and no multiplier 1 or 5: the product's tenths digit is never 0.
    const qint64 tenthsDigit = o.digit1 == 5 ? 4 : o.digit1;
    const Decimal number = whole(units) + tenths(tenthsDigit);
    qint64 multiplier = o.digit2;
    if (multiplier == 5)
        multiplier = 6;
    if (multiplier == 1)
        multiplier = 2;
    // For example, N = 3, d1 = 4 and d2 = 4 give 3,4 × 4 = 13,6. The wrong answers are 23,6, 3,6,
    // 22 (from 3 × 4 + 10) and 33,6.
    const Decimal right = number * multiplier;
    builder.decimalQuestion(builder.fixed(number, 1) % QStringLiteral(" x") % builder.blankLed(multiplier),
                            right, 1, {right + whole(10), u"R + 10"_s}, {right - whole(10), u"R − 10"_s},
                            {whole(number.floor() * multiplier + 10), u"Int(x) × d2 + 10"_s},
                            {right + whole(20), u"R + 20"_s});
}

void mulH(QuestionBuilder &builder)
{
    // The whole part is N itself, for example 3,4.
    mulHOrI(builder, builder.operands().main);
}

void mulI(QuestionBuilder &builder)
{
    // The whole part is ten times N, so x has a tens digit: N = 3 and d1 = 4 give 30,4.
    mulHOrI(builder, 10 * builder.operands().main);
}

} // namespace lettered
