// SPDX-License-Identifier: GPL-3.0-or-later
// The lettered divisions, ": a" to ": k".
#include "lettered_kinds.h"
#include "question_builder.h"

#include <QStringBuilder>

namespace lettered {

using namespace Qt::StringLiterals;
using Wrong = QuestionBuilder::DecimalWrong;

// 2 N : 2
void divA(QuestionBuilder &builder)
{
    const qint64 quotient = builder.operands().main;
    builder.integerQuestion(builder.blankLed(2 * quotient) % QStringLiteral(" : 2"), quotient,
                            {quotient + 1, u"R + 1"_s}, {quotient - 1, u"R − 1"_s},
                            {2 * quotient, u"2 × N"_s}, {4 * quotient, u"4 × N"_s});
}

// 2 N : 2, with other wrong proposals than ": a"
static void divBOrC(QuestionBuilder &builder)
{
    const qint64 quotient = builder.operands().main;
    builder.integerQuestion(builder.blankLed(2 * quotient) % QStringLiteral(" : 2"), quotient,
                            {quotient + 10, u"R + 10"_s}, {quotient + 1, u"R + 1"_s},
                            {quotient - 1, u"R − 1"_s}, {4 * quotient, u"4 × N"_s});
}

// 3 N : 3
void divD(QuestionBuilder &builder)
{
    const qint64 quotient = builder.operands().main;
    builder.integerQuestion(builder.blankLed(3 * quotient) % QStringLiteral(" : 3"), quotient,
                            {quotient + 10, u"R + 10"_s}, {quotient + 1, u"R + 1"_s},
                            {quotient - 1, u"R − 1"_s}, {quotient + 20, u"R + 20"_s});
}

// d1 N : d1
void divE(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 quotient = o.main, divisor = o.digit1;
    // The kind draws its own divisor: dividing by 1 teaches nothing, the question is drawn again.
    builder.divisorDrawn(divisor);
    builder.integerQuestion(builder.blankLed(divisor * quotient) % QStringLiteral(" :") %
                                builder.blankLed(divisor),
                            quotient, {quotient + 1, u"R + 1"_s}, {quotient - 1, u"R − 1"_s},
                            {quotient + 2, u"R + 2"_s}, {divisor * quotient - divisor, u"d1 × N − d1"_s});
}

// 5 N : 5; the last wrong proposal is the one of ": e", although d1 is no part of this division
void divF(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 quotient = o.main;
    builder.integerQuestion(builder.blankLed(5 * quotient) % QStringLiteral(" : 5"), quotient,
                            {quotient + 1, u"R + 1"_s}, {quotient - 1, u"R − 1"_s},
                            {quotient + 10, u"R + 10"_s}, {o.digit1 * quotient - o.digit1, u"d1 × N − d1"_s});
}

// 100 N : q, q = 10, or 100 when s = 2
void divG(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main;
    const int divisor = o.choice == 1 ? 10 : 100;
    builder.setDivisorSetting(divisor);
    const qint64 right = 100 * number / divisor;
    builder.integerQuestion(builder.blankLed(100 * number) % QStringLiteral(" :") % builder.blankLed(divisor),
                            right, {right + 10, u"R + 10"_s}, {right + 1, u"R + 1"_s},
                            divisor == 10 ? QuestionBuilder::IntegerWrong{number, u"N"_s}
                                          : QuestionBuilder::IntegerWrong{10 * number, u"10 × N"_s},
                            {right + 100, u"R + 100"_s});
}

// N / q, q = 10, or 100 when s = 2
void divH(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    const int divisor = o.choice == 1 ? 10 : 100;
    builder.setDivisorSetting(divisor);
    // Never a multiple of ten, whose quotient would lose its last decimal.
    if (o.main % 10 == 0)
        o.main = o.main + 1;
    const qint64 number = o.main;
    const bool byTen = divisor == 10;
    const Decimal right = whole(number) / divisor;
    builder.decimalQuestion(
        builder.blankLed(number) % QStringLiteral(" /") % builder.blankLed(divisor), right, byTen ? 1 : 2,
        {right + whole(10), u"R + 10"_s},
        byTen ? Wrong{right - whole(10), u"R − 10"_s} : Wrong{right + whole(2), u"R + 2"_s},
        byTen ? Wrong{whole(number) / 100, u"N / 100"_s} : Wrong{whole(number) / 10, u"N / 10"_s},
        {right + whole(1), u"R + 1"_s});
}

// (2 N + 1) / 2, an odd number halved
void divI(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    o.main = 2 * o.main + 1;
    const qint64 odd = o.main;
    const Decimal right = whole(odd) / 2;
    builder.decimalQuestion(builder.blankLed(odd) % QStringLiteral(" / 2"), right, 1,
                            {right + whole(1), u"R + 1"_s}, {right - whole(1), u"R − 1"_s},
                            {right + whole(2), u"R + 2"_s}, {right - whole(2), u"R − 2"_s});
}

// 2 N / 4, an even number quartered
void divJ(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    o.main = 2 * o.main;
    const qint64 even = o.main;
    const Decimal right = whole(even) / 4;
    builder.decimalQuestion(builder.blankLed(even) % QStringLiteral(" / 4"), right, even % 4 == 0 ? 0 : 1,
                            {right + whole(1), u"R + 1"_s}, {right - whole(1), u"R − 1"_s},
                            {right + whole(2), u"R + 2"_s}, {right - whole(2), u"R − 2"_s});
}

// x / 10^p, x = N + d1 / 10
void divK(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 exponent = o.factor;
    const Decimal number = whole(o.main) + tenths(o.digit1);
    const qint64 divisor = powerOfTen(exponent);
    const Decimal right = number / divisor;
    // The wrong ones move the point one place too few or too many; the last one adds the divisor,
    // which the guide names d2 for this kind.
    builder.decimalQuestion(builder.fixed(number, 1) % QStringLiteral(" /") % builder.blankLed(divisor),
                            right, static_cast<int>(exponent) + 1,
                            exponent == 1 ? Wrong{number, u"x"_s} : Wrong{right * 10, u"10 × R"_s},
                            exponent == 3 ? Wrong{right * 100, u"100 × R"_s} : Wrong{right / 10, u"R / 10"_s},
                            {right + whole(1), u"R + 1"_s}, {number + whole(divisor), u"x + d2"_s});
}

void divB(QuestionBuilder &builder)
{
    divBOrC(builder);
}

void divC(QuestionBuilder &builder)
{
    divBOrC(builder);
}

} // namespace lettered
