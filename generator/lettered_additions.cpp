// SPDX-License-Identifier: GPL-3.0-or-later
// The lettered additions, "+ a" to "+ m".
#include "lettered_kinds.h"
#include "question_builder.h"

#include <QStringBuilder>

namespace lettered {

using namespace Qt::StringLiterals;

// The separator, with a space on each side, shared by every sum written in this file.
static constexpr QStringView plus = u" + ";

// N + N
void addA(QuestionBuilder &builder)
{
    // Doubles the main operand. For example, N = 23 writes "23 + 23" with R = 46, and the wrong
    // answers are 48, 44, 50 and 47.
    const qint64 number = builder.operands().main;
    const qint64 right = number + number;
    builder.integerQuestion(builder.blankLed(number) % plus % builder.blankLed(number), right,
                            {right + 2, u"R + 2"_s}, {right - 2, u"R − 2"_s}, {right + 4, u"R + 4"_s},
                            {right + 1, u"R + 1"_s});
}

// N + k + d1, or N + d1 + k when s = 2, where k takes N up to the next ten
void addB(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, digit = o.digit1;
    // Integer division rounds N + 10 down to its ten. N = 37 gives 40 − 37 = 3, and N = 40 gives
    // 50 − 40 = 10, so a multiple of ten gets a full ten, never zero.
    const qint64 toNextTen = 10 * ((number + 10) / 10) - number;
    const qint64 right = number + toNextTen + digit;
    // Choice 1 puts k second and any other choice puts d1 second; the right result is the same
    // either way.
    const QString text =
        o.choice == 1
            ? builder.blankLed(number) % plus % builder.blankLed(toNextTen) % plus % builder.blankLed(digit)
            : builder.blankLed(number) % plus % builder.blankLed(digit) % plus % builder.blankLed(toNextTen);
    // Two wrong answers leave out one of the added terms and two miss by one. For example, N = 37
    // and d1 = 4 give R = 44 and wrong answers 40, 41, 45 and 43.
    builder.integerQuestion(text, right, {number + toNextTen, u"N + k"_s}, {number + digit, u"N + d1"_s},
                            {right + 1, u"R + 1"_s}, {right - 1, u"R − 1"_s});
}

// N + 10 d1
void addC(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, tens = o.digit1;
    // For example, N = 52 and d1 = 3 write "52 + 30" with R = 82. The wrong answers are 55 (the
    // units added in place of the tens), 85, 92 and 72.
    const qint64 right = number + 10 * tens;
    builder.integerQuestion(builder.blankLed(number) % plus % builder.blankLed(10 * tens), right,
                            {number + tens, u"N + d1"_s}, {right + tens, u"R + d1"_s},
                            {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s});
}

// N + (100 d1 + 10 d2)
void addD(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, hundreds = o.digit1, tens = o.digit2;
    // For example, N = 125, d1 = 3 and d2 = 4 write "125 + 340" with R = 465. The wrong answers
    // are 425, 165, 555 (digits swapped) and 168.
    const qint64 right = number + 100 * hundreds + 10 * tens;
    // The wrong ones drop a digit or swap the two.
    builder.integerQuestion(builder.blankLed(number) % plus % builder.blankLed(100 * hundreds + 10 * tens),
                            right, {number + 100 * hundreds, u"N + 100 × d1"_s},
                            {number + 10 * tens, u"N + 10 × d2"_s},
                            {number + 100 * tens + 10 * hundreds, u"N + 100 × d2 + 10 × d1"_s},
                            {number + 10 * tens + hundreds, u"N + 10 × d2 + d1"_s});
}

// N + 100 d1
void addE(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, hundreds = o.digit1;
    // The last wrong answer is N itself, as if nothing had been added.
    const qint64 right = number + 100 * hundreds;
    builder.integerQuestion(builder.blankLed(number) % plus % builder.blankLed(100 * hundreds), right,
                            {right + 10, u"R + 10"_s}, {right + 100, u"R + 100"_s}, {right + 1, u"R + 1"_s},
                            {number, u"N"_s});
}

// (N + d1) x d2
void addF(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, added = o.digit1, factor = o.digit2;
    // The sum is taken before the product. For example, N = 12, d1 = 3 and d2 = 4 give R = 60,
    // with wrong answers 48, 12, 61 and 59.
    const qint64 right = (number + added) * factor;
    builder.integerQuestion(u'(' % builder.blankLed(number) % plus % builder.blankLed(added) %
                                QStringLiteral(" ) x ") % builder.blankLed(factor),
                            right, {number * factor, u"N × d2"_s}, {added * factor, u"d1 × d2"_s},
                            {right + 1, u"R + 1"_s}, {right - 1, u"R − 1"_s});
}

// (N x d1) + d2
void addG(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, factor = o.digit1, added = o.digit2;
    // The product is taken before the sum. For example, N = 12, d1 = 3 and d2 = 4 give R = 40,
    // with wrong answers 36, 52, 43 and 50.
    const qint64 right = number * factor + added;
    builder.integerQuestion(u'(' % builder.blankLed(number) % QStringLiteral(" x ") %
                                builder.blankLed(factor) % QStringLiteral(" ) + ") % builder.blankLed(added),
                            right, {number * factor, u"N × d1"_s}, {right + number, u"R + N"_s},
                            {right + factor, u"R + d1"_s}, {right + 10, u"R + 10"_s});
}

// N + (10 p + 1): adding 11, 21 or 31
void addH(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    // p is read from o.factor. For example, p = 2 and N = 45 give 45 + 21 = 66, with wrong answers
    // 76, 64, 65 and 86.
    const qint64 number = o.main, added = 10 * o.factor + 1;
    const qint64 right = number + added;
    builder.integerQuestion(builder.blankLed(number) % plus % builder.blankLed(added), right,
                            {right + 10, u"R + 10"_s}, {right - 2, u"R − 2"_s}, {right - 1, u"R − 1"_s},
                            {right + 20, u"R + 20"_s});
}

// N + x, x = d1 d2 / 10
void addI(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main;
    // d1 and d2 form a count of tenths. For example, d1 = 3 and d2 = 7 give 3,7, and N = 12 gives
    // R = 15,7. The first wrong answer, 15, keeps only the whole part of x.
    const Decimal added = tenths(10 * o.digit1 + o.digit2);
    const Decimal right = whole(number) + added;
    builder.decimalQuestion(builder.blankLed(number) % plus % builder.fixed(added, 1), right, 1,
                            {whole(number + added.floor()), u"N + Int(x)"_s},
                            {right + whole(10), u"R + 10"_s}, {right + whole(1), u"R + 1"_s},
                            {right - whole(10), u"R − 10"_s});
}

// x + x, x with one decimal ("+ j": two digits, "+ k": three)
static void addJOrK(QuestionBuilder &builder, Decimal term)
{
    // A whole sum is shown with no decimals. For example, 2,5 + 2,5 gives 5 and 2,3 + 2,3 gives
    // 4,6. The first wrong answer adds only the whole part to x: 2,3 + 2 = 4,3.
    const Decimal right = term + term;
    builder.decimalQuestion(builder.fixed(term, 1) % plus % builder.fixed(term, 1), right,
                            right.isWhole() ? 0 : 1, {term + whole(term.floor()), u"x + Int(x)"_s},
                            {right + whole(1), u"R + 1"_s}, {right + whole(10), u"R + 10"_s},
                            {right + tenths(1), u"R + 0,1"_s});
}

// x + x + x, x = d1 d2 / 10
void addL(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const Decimal term = tenths(10 * o.digit1 + o.digit2);
    // For example, 1,5 tripled gives 4,5 shown with one decimal, and 3,0 gives 9 shown with none.
    // The first wrong answer, 30 × x, puts the point in the wrong place: 45.
    const Decimal right = term * 3;
    builder.decimalQuestion(
        builder.fixed(term, 1) % plus % builder.fixed(term, 1) % plus % builder.fixed(term, 1), right,
        right.isWhole() ? 0 : 1, {term * 30, u"30 × x"_s}, {right + whole(1), u"R + 1"_s},
        {right + whole(10), u"R + 10"_s}, {right + tenths(1), u"R + 0,1"_s});
}

// x + y, x = d1 d2 d3 / 10; y = N d1 d2 / 10, or N d2 d1 / 100 when s = 2
void addM(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const bool oneDecimal = o.choice == 1;
    // The three digits count tenths: d1 = 1, d2 = 2 and d3 = 3 give 12,3.
    const Decimal first = tenths(100 * o.digit1 + 10 * o.digit2 + o.digit3);
    // With N = 4, choice 1 gives 41,2 (tenths from N, d1, d2); any other choice gives 4,21
    // (hundredths from N, d2, d1, with the two digits swapped).
    const Decimal second = oneDecimal ? tenths(100 * o.main + 10 * o.digit1 + o.digit2)
                                      : hundredths(100 * o.main + 10 * o.digit2 + o.digit1);
    // Rounded to one decimal with choice 1 and to two otherwise. For example, 12,3 + 41,2 = 53,5
    // and 12,3 + 4,21 = 16,51.
    const Decimal right = (first + second).rounded(oneDecimal ? 1 : 2);
    // With one decimal, a whole sum drops its decimals; with two decimals, the result always shows
    // both places.
    const int shown = oneDecimal ? (right.isWhole() ? 0 : 1) : 2;
    builder.decimalQuestion(builder.fixed(first, 1) % plus % builder.fixed(second, oneDecimal ? 1 : 2), right,
                            shown, {first + whole(second.floor()), u"x + Int(y)"_s},
                            {whole(first.floor()) + second, u"Int(x) + y"_s}, {right + whole(1), u"R + 1"_s},
                            {right + whole(10), u"R + 10"_s});
}

// Two digits as tenths: d1 = 3 and d2 = 7 give 3,7 + 3,7 = 7,4.
void addJ(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    addJOrK(builder, tenths(10 * o.digit1 + o.digit2));
}

// Three digits as tenths: 3, 7 and 5 give 37,5 + 37,5 = 75, which is whole and shown with no
// decimals.
void addK(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    addJOrK(builder, tenths(100 * o.digit1 + 10 * o.digit2 + o.digit3));
}

} // namespace lettered
