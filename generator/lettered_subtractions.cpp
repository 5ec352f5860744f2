// SPDX-License-Identifier: GPL-3.0-or-later
// The lettered subtractions, "- c" to "- n".
#include "lettered_kinds.h"
#include "question_builder.h"

#include <QStringBuilder>

#include <array>

namespace lettered {

using namespace Qt::StringLiterals;

static constexpr QStringView minus = u" - ";

// N - 10 d1, the wrong ones near the right result
void subC(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, tens = o.digit1;
    const qint64 right = number - 10 * tens;
    builder.integerQuestion(builder.blankLed(number) % minus % builder.blankLed(10 * tens), right,
                            {number + tens, u"N + d1"_s}, {right - tens, u"R − d1"_s},
                            {right - 1, u"R − 1"_s}, {right + 1, u"R + 1"_s});
}

// N - d1
void subD(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, digit = o.digit1;
    const qint64 right = number - digit;
    builder.integerQuestion(builder.blankLed(number) % minus % builder.blankLed(digit), right,
                            {right + 1, u"R + 1"_s}, {right - 1, u"R − 1"_s}, {right + 10, u"R + 10"_s},
                            {right - 10, u"R − 10"_s});
}

// N u1 - d1 u2, two digits each and no borrowing: the bounds are not used
void subE(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    const qint64 tens = builder.digitFromThree();
    const qint64 takenTens = builder.upTo(tens);
    const qint64 units = builder.digitFromThree();
    const qint64 takenUnits = builder.upTo(units);
    o.main = tens; // N is the first tens digit here, not a draw between the bounds
    const qint64 first = 10 * tens + units, second = 10 * takenTens + takenUnits;
    const qint64 right = first - second;
    builder.integerQuestion(builder.blankLed(first) % minus % builder.blankLed(second), right,
                            {right - 1, u"R − 1"_s}, {right + 1, u"R + 1"_s}, {right + 10, u"R + 10"_s},
                            {right + 2, u"R + 2"_s});
}

// N - 10 d1, the wrong ones a ten or a hundred away
void subF(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, tens = o.digit1;
    const qint64 right = number - 10 * tens;
    builder.integerQuestion(builder.blankLed(number) % minus % builder.blankLed(10 * tens), right,
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s}, {right + 100, u"R + 100"_s},
                            {right - 100, u"R − 100"_s});
}

// N u1 d2 - d1 u2 u3, three digits each and no borrowing: the bounds are not used
void subG(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    const qint64 hundreds = builder.digitFromThree();
    const qint64 takenHundreds = builder.upTo(hundreds);
    const qint64 tens = builder.digitFromThree();
    const qint64 takenTens = builder.upTo(tens);
    const qint64 units = builder.digitFromThree();
    const qint64 takenUnits = builder.upTo(units);
    o.main = hundreds; // N is the first hundreds digit here
    const qint64 first = 100 * hundreds + 10 * tens + units;
    const qint64 second = 100 * takenHundreds + 10 * takenTens + takenUnits;
    const qint64 right = first - second;
    builder.integerQuestion(builder.blankLed(first) % minus % builder.blankLed(second), right,
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s}, {right + 100, u"R + 100"_s},
                            {right + 20, u"R + 20"_s});
}

// 10 N - 10 d1
void subH(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, tens = o.digit1;
    const qint64 right = 10 * (number - tens);
    builder.integerQuestion(builder.blankLed(10 * number) % minus % builder.blankLed(10 * tens), right,
                            {right + 100, u"R + 100"_s}, {right - 100, u"R − 100"_s},
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s});
}

// N - (10 p + 1): taking away 11, 21 or 31
void subI(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, taken = 10 * o.factor + 1;
    const qint64 right = number - taken;
    builder.integerQuestion(builder.blankLed(number) % minus % builder.blankLed(taken), right,
                            {right + 1, u"R + 1"_s}, {right - 10, u"R − 10"_s}, {right - 20, u"R − 20"_s},
                            {right - 100, u"R − 100"_s});
}

// x - N, x = d1 d2 d3 + N / 100: the whole number taken away from a decimal ending in it
void subJ(QuestionBuilder &builder)
{
    auto &o = builder.operands();
    // A hundredths digit 0 would not be shown.
    if (o.main % 10 == 0)
        o.main = o.main + 1;
    const qint64 number = o.main;
    const Decimal first = whole(100 * o.digit1 + 10 * o.digit2 + o.digit3) + hundredths(number);
    const Decimal right = first - whole(number);
    builder.decimalQuestion(builder.fixed(first, 2) % minus % builder.blankLed(number), right, 2,
                            {right + whole(10), u"R + 10"_s}, {right - whole(10), u"R − 10"_s},
                            {right + whole(1), u"R + 1"_s}, {right - whole(1), u"R − 1"_s});
}

// x - y, x = N + d1 / 10, y = d2 + d3 / 10 with d2 at most N and d3 below d1
void subK(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const Decimal first = whole(o.main) + tenths(o.digit1);
    const qint64 takenUnits = builder.upTo(o.main);
    const qint64 takenTenths = builder.below(o.digit1);
    const Decimal second = whole(takenUnits) + tenths(takenTenths);
    const Decimal right = first - second;
    builder.decimalQuestion(builder.fixed(first, 1) % minus % builder.fixed(second, 1), right, 1,
                            {right + whole(10), u"R + 10"_s}, {first, u"x"_s}, {right + whole(1), u"R + 1"_s},
                            {right - whole(1), u"R − 1"_s});
}

// y - x, x = N + d1 d2 d3 / 1000, y the whole number above x
void subL(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const Decimal taken = whole(o.main) + tenths(o.digit1) + hundredths(o.digit2) + thousandths(o.digit3);
    const Decimal wholeAbove = whole((taken + whole(1)).floor());
    const Decimal right = wholeAbove - taken;
    builder.decimalQuestion(builder.fixed(wholeAbove, 0) % minus % builder.fixed(taken, 3), right, 3,
                            {right - thousandths(1), u"R − 0,001"_s}, {right + tenths(1), u"R + 0,1"_s},
                            {right + hundredths(1), u"R + 0,01"_s}, {right + thousandths(1), u"R + 0,001"_s});
}

// (N + d1) - N, d1 from 1 to 5: the wrong ones are the other four of 1 to 5
void subM(QuestionBuilder &builder)
{
    const qint64 number = builder.operands().main;
    const qint64 difference = builder.upTo(5);
    // Each named by how far it is from the right one ("R + 1": the gap counted one too far).
    static const std::array<QString, 9> byDistance{u"R − 4"_s, u"R − 3"_s, u"R − 2"_s, u"R − 1"_s, QString(),
                                                   u"R + 1"_s, u"R + 2"_s, u"R + 3"_s, u"R + 4"_s};
    std::array<QuestionBuilder::IntegerWrong, 4> others{};
    int i = 0;
    for (qint64 v = 1; v <= 5; ++v) {
        if (v != difference)
            others[i++] = {v, byDistance[v - difference + 4]};
    }
    builder.integerQuestion(builder.blankLed(number + difference) % minus % builder.blankLed(number),
                            difference, others[0], others[1], others[2], others[3]);
}

// 100 - N
void subN(QuestionBuilder &builder)
{
    const qint64 number = builder.operands().main;
    const qint64 right = 100 - number;
    builder.integerQuestion(QStringLiteral("100 - ") % builder.blankLed(number), right,
                            {right + 1, u"R + 1"_s}, {right + 10, u"R + 10"_s}, {right - 1, u"R − 1"_s},
                            {right - 10, u"R − 10"_s});
}

} // namespace lettered
