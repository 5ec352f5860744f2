// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_forms.h"

#include "number_reading.h"

#include <cstdlib>

// Writes the digits least significant first into a local buffer, then copies them out in reverse.
// Twenty slots hold the longest quint64, which has 20 digits. The do-while makes 0 write "0" and
// not nothing.
void NumberText::appendDigits(quint64 value)
{
    char16_t reversed[20];
    int n = 0;
    do {
        reversed[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        append(reversed[--n]);
}

void NumberText::appendDecimals(qint64 tenThousandths, int count)
{
    // Each pass takes one digit of the fraction and then divides the divisor by ten. For example,
    // 2500 ten-thousandths with count 2 gives 2500 / 1000 % 10 = 2, then 2500 / 100 % 10 = 5, so
    // "25".
    qint64 divisor = Decimal::Scale / 10;
    for (int i = 0; i < count; ++i, divisor /= 10)
        append(char16_t(u'0' + (tenThousandths / divisor) % 10));
}

namespace {

/// |value| in its shortest form with the given separator, no grouping.
void appendShortest(NumberText &text, Decimal value, QStringView separator)
{
    // Only the magnitude is written; the callers put the sign first. The whole part is units /
    // Scale and the rest is the fraction. No separator is written when decimals() is 0.
    const quint64 units = static_cast<quint64>(std::abs(value.units()));
    text.appendDigits(units / Decimal::Scale);
    const int places = value.decimals();
    if (places > 0) {
        text.append(separator);
        text.appendDecimals(static_cast<qint64>(units % Decimal::Scale), places);
    }
}

} // namespace

NumberText blankLedText(qint64 value)
{
    NumberText text;
    // Every number starts with one sign slot, a blank or "-", so numbers in a calculation line up.
    text.append(value < 0 ? u'-' : u' ');
    // Negating in unsigned arithmetic gives the magnitude even for the lowest qint64, whose signed
    // negation would overflow.
    text.appendDigits(value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value));
    return text;
}

NumberText blankLedText(Decimal value)
{
    NumberText text;
    text.append(value.units() < 0 ? u'-' : u' ');
    appendShortest(text, value, u".");
    return text;
}

NumberText plainText(Decimal value, QStringView decimalPoint)
{
    NumberText text;
    if (value.units() < 0)
        text.append(u'-');
    appendShortest(text, value, decimalPoint);
    return text;
}

NumberText fixedDecimalText(Decimal value, int decimals, const QLocale &locale, Grouping grouping)
{
    return fixedDecimalText(value, decimals, locale, locale.decimalPoint(), grouping);
}

namespace {

// The fixed-decimal form, the whole part written by `appendWhole`.
template <typename AppendWhole>
NumberText fixedText(Decimal value, int decimals, QStringView decimalPoint, AppendWhole appendWhole)
{
    // The sign and whole part come from the rounded value, so a value that rounds to 0 gets no
    // "-".
    const Decimal shown = value.rounded(decimals);
    const quint64 units = static_cast<quint64>(std::abs(shown.units()));
    NumberText text;
    if (shown.units() < 0)
        text.append(u'-');
    // The lambda passed in decides how the whole part is grouped.
    appendWhole(text, units / Decimal::Scale);
    if (decimals > 0) {
        text.append(decimalPoint);
        text.appendDecimals(static_cast<qint64>(units % Decimal::Scale), decimals);
    }
    return text;
}

} // namespace

NumberText fixedDecimalText(Decimal value, int decimals, const QLocale &locale, QStringView decimalPoint,
                            Grouping grouping)
{
    return fixedText(value, decimals, decimalPoint, [&](NumberText &text, quint64 whole) {
        // Below 1000 no locale groups digits; QLocale is only asked when it might.
        if (grouping == Grouping::Locale && whole >= 1000)
            text.append(locale.toString(static_cast<qulonglong>(whole)));
        else
            text.appendDigits(whole);
    });
}

NumberText fixedDecimalText(Decimal value, int decimals, const DigitGrouping &grouping,
                            QStringView decimalPoint)
{
    return fixedText(value, decimals, decimalPoint,
                     [&](NumberText &text, quint64 whole) { grouping.append(text, whole); });
}

DigitGrouping::DigitGrouping(const QLocale &locale) : m_locale(locale), m_separator(locale.groupSeparator())
{
    // Trusted only if it writes what QLocale writes, at every length a grouping rule could treat
    // differently (some locales leave four-digit numbers alone, some group by two after the first
    // three, some not at all).
    m_byThree = !m_separator.isEmpty();
    // The samples cover lengths 4, 5, 6, 7, 8, 9, 13 and 20 digits, the last being the largest
    // quint64. One mismatch, or an empty separator, leaves m_byThree false for good.
    for (quint64 sample : {1000ULL, 9999ULL, 12345ULL, 123456ULL, 1234567ULL, 12345678ULL, 123456789ULL,
                           1234567890123ULL, 18446744073709551615ULL}) {
        NumberText mine;
        appendByThree(mine, sample);
        m_byThree = m_byThree && mine.view() == m_locale.toString(static_cast<qulonglong>(sample));
    }
}

void DigitGrouping::append(NumberText &text, quint64 whole) const
{
    // Below 1000 no separator can appear, so the plain digits are enough.
    if (whole < 1000)
        text.appendDigits(whole);
    else if (m_byThree)
        appendByThree(text, whole);
    else
        text.append(m_locale.toString(static_cast<qulonglong>(whole)));
}

void DigitGrouping::appendByThree(NumberText &text, quint64 whole) const
{
    NumberText digits;
    digits.appendDigits(whole);
    const QStringView all = digits.view();
    // The first group takes what is left over after groups of three. For example, 1234567 has 7
    // digits and 7 % 3 = 1, so it is written as "1", then "234" and "567", each preceded by the
    // separator.
    const qsizetype first = all.size() % 3 == 0 ? 3 : all.size() % 3;
    text.append(all.first(first));
    for (qsizetype at = first; at < all.size(); at += 3) {
        text.append(m_separator);
        text.append(all.sliced(at, 3));
    }
}

Decimal readNumber(QStringView text)
{
    // The reader's units share Decimal's scale, so fromUnits can take them unchanged.
    static_assert(numberReading::Scale == Decimal::Scale && numberReading::Places == Decimal::Places);
    return Decimal::fromUnits(numberReading::lenient(text).units);
}

qint64 integerDivide(Decimal a, Decimal b)
{
    // A divisor that rounds to 0 returns 0 instead of dividing by zero. The C++ "/" truncates
    // toward zero, so 7 and -2 give -3.
    const qint64 divisor = b.toWhole();
    return divisor == 0 ? 0 : a.toWhole() / divisor;
}
