// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_reading.h"

namespace numberReading {

Reading lenient(QStringView text)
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
    Reading reading;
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
            reading.hasDigits = true;
            const int digit = c.unicode() - u'0';
            if (!inFraction) {
                whole = qMin(whole * 10 + digit, Limit);
            } else if (fractionDigits < Places + 1) {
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
    for (; fractionDigits < Places + 1; ++fractionDigits)
        fraction *= 10;
    // Round the fifth decimal half to even, a trailing non-zero digit breaking a tie upward.
    qint64 units = whole * Scale + fraction / 10;
    const qint64 last = fraction % 10;
    if (last > 5 || (last == 5 && (sticky || units % 2 != 0)))
        ++units;
    // The rounding carry must not lift a capped number past the cap.
    units = qMin(units, Limit * Scale);
    reading.units = negative ? -units : units;
    return reading;
}

qint64 lenientWhole(QStringView text)
{
    const qint64 units = lenient(text).units;
    const qint64 magnitude = units < 0 ? -units : units;
    qint64 q = magnitude / Scale;
    const qint64 twice = 2 * (magnitude % Scale);
    if (twice > Scale || (twice == Scale && q % 2 != 0))
        ++q;
    return units < 0 ? -q : q;
}

} // namespace numberReading
