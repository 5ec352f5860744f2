// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal.h"

#include <limits>

namespace {

// Computes 10 to the power of exponent by repeated multiplication. With Places - places for places
// 0 to 4 it gives 10000 down to 1, and an exponent of 0 or less gives 1.
constexpr qint64 powerOfTen(int exponent)
{
    qint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

} // namespace

// Divides with the floor, so the remainder always lies from 0 to denominator - 1, then rounds up
// when twice the remainder passes the denominator, or equals it with an odd quotient. 7 / 2 is 3
// rest 1, a tie with 3 odd, so 4; -5 / 2 floors to -3 rest 1, a tie with -3 odd, so -2.
qint64 divideHalfEven(qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return 0;
    // A negative denominator moves its sign to the numerator, so the later steps only see a
    // positive one.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        quotient -= 1;
        remainder += denominator;
    }
    const qint64 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

Decimal Decimal::scaled(qint64 digits, int places)
{
    return fromUnits(digits * powerOfTen(Places - places));
}

Decimal Decimal::operator*(Decimal o) const
{
    // The raw product has eight decimals and may pass 64 bits before it is scaled back; when it
    // does not (nearly always), the division stays in 64 bits, several times faster.
    const __int128 product = static_cast<__int128>(m_units) * o.m_units;
    if (product >= std::numeric_limits<qint64>::min() && product <= std::numeric_limits<qint64>::max())
        return fromUnits(divideHalfEven(static_cast<qint64>(product), Scale));
    // Repeats the floor-then-half-to-even steps of divideHalfEven in 128 bits, for products beyond
    // the 64-bit range.
    __int128 quotient = product / Scale;
    __int128 remainder = product % Scale;
    if (remainder < 0) {
        quotient -= 1;
        remainder += Scale;
    }
    if (2 * remainder > Scale || (2 * remainder == Scale && quotient % 2 != 0))
        quotient += 1;
    return fromUnits(static_cast<qint64>(quotient));
}

Decimal Decimal::operator/(qint64 divisor) const
{
    return fromUnits(divideHalfEven(m_units, divisor));
}

// For 3.125 (31250 units) to two decimals, step is 100; 31250 / 100 = 312.5 ties to the even 312,
// giving 31200 units, that is 3.12.
Decimal Decimal::rounded(int decimals) const
{
    const qint64 step = powerOfTen(Places - decimals);
    return fromUnits(divideHalfEven(m_units, step) * step);
}

// Strips trailing zeros from the fractional units. 3.12 is 31200 units, so rest is 1200, then 120,
// then 12, giving 2 decimals.
int Decimal::decimals() const
{
    qint64 rest = m_units % Scale;
    if (rest == 0)
        return 0;
    int places = Places;
    while (rest % 10 == 0) {
        rest /= 10;
        --places;
    }
    return places;
}
