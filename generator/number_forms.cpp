// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_forms.h"

#include <cstdlib>

namespace {

/// Digits of |value| in its shortest form with the given separator, no grouping.
QString shortestDigits(Decimal value, QStringView separator)
{
    const qint64 units = std::abs(value.units());
    QString text = QString::number(units / Decimal::Scale);
    const int places = value.decimals();
    if (places > 0) {
        QString fraction = QString::number(units % Decimal::Scale).rightJustified(Decimal::Places, u'0');
        fraction.truncate(places);
        text += separator;
        text += fraction;
    }
    return text;
}

QString signFor(Decimal value)
{
    return value.units() < 0 ? QStringLiteral("-") : QString();
}

} // namespace

QString blankLedForm(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString blankLedForm(Decimal value)
{
    const QString lead = value.units() < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    return lead + shortestDigits(value, u".");
}

QString plainForm(qint64 value)
{
    return QString::number(value);
}

QString plainForm(Decimal value, const QLocale &locale)
{
    return plainForm(value, locale.decimalPoint());
}

QString plainForm(Decimal value, QStringView decimalPoint)
{
    return signFor(value) + shortestDigits(value, decimalPoint);
}

QString fixedDecimalForm(Decimal value, int decimals, const QLocale &locale, Grouping grouping)
{
    const Decimal shown = value.rounded(decimals);
    const qint64 units = std::abs(shown.units());
    const qint64 whole = units / Decimal::Scale;
    // Below 1000 no locale groups digits; QLocale is only asked when it might.
    QString text = grouping == Grouping::Locale && whole >= 1000 ? locale.toString(whole)
                                                                 : QString::number(whole);
    if (decimals > 0) {
        QString fraction = QString::number(units % Decimal::Scale).rightJustified(Decimal::Places, u'0');
        fraction.truncate(decimals);
        text += locale.decimalPoint();
        text += fraction;
    }
    return shown.units() < 0 ? QLatin1Char('-') + text : text;
}

Decimal readNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0; // in units of 10^-5, one extra digit to round on
    int fractionDigits = 0;
    bool sticky = false; // a non-zero digit beyond the fifth decimal
    bool inFraction = false;
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c >= u'0' && c <= u'9') {
            const int digit = c.unicode() - u'0';
            if (!inFraction) {
                whole = qMin(whole * 10 + digit, ReadLimit);
            } else if (fractionDigits < Decimal::Places + 1) {
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            } else if (digit != 0) {
                sticky = true;
            }
        } else {
            break;
        }
        ++i;
    }
    for (; fractionDigits < Decimal::Places + 1; ++fractionDigits)
        fraction *= 10;
    // Round the fifth decimal half to even, a trailing non-zero digit breaking a tie upward.
    qint64 units = whole * Decimal::Scale + fraction / 10;
    const qint64 last = fraction % 10;
    if (last > 5 || (last == 5 && (sticky || units % 2 != 0)))
        ++units;
    // The rounding carry must not lift a capped number past the cap.
    units = qMin(units, ReadLimit * Decimal::Scale);
    return Decimal::fromUnits(negative ? -units : units);
}

qint64 integerDivide(Decimal a, Decimal b)
{
    const qint64 divisor = b.toWhole();
    return divisor == 0 ? 0 : a.toWhole() / divisor;
}
