// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <compare>

/// An exact decimal number kept as a whole count of ten-thousandths. Every decimal operand,
/// right result and proposal of a question has at most four decimals, so sums, differences and
/// products by whole numbers are exact; only the few divisions and roundings that the questions
/// ask for round, always half to even. Nothing here goes through binary floating point.
class Decimal {
  public:
    static constexpr int Places = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal whole(qint64 value) { return fromUnits(value * Scale); }
    static constexpr Decimal fromUnits(qint64 units)
    {
        Decimal d;
        d.m_units = units;
        return d;
    }
    /// digits / 10^places, e.g. scaled(345, 1) is 34.5 (places from 0 to 4).
    static Decimal scaled(qint64 digits, int places);

    constexpr qint64 units() const { return m_units; }

    constexpr Decimal operator+(Decimal o) const { return fromUnits(m_units + o.m_units); }
    constexpr Decimal operator-(Decimal o) const { return fromUnits(m_units - o.m_units); }
    constexpr Decimal operator-() const { return fromUnits(-m_units); }
    constexpr Decimal operator*(qint64 factor) const { return fromUnits(m_units * factor); }
    /// The product, rounded half to even to four decimals when it has more.
    Decimal operator*(Decimal o) const;
    /// The quotient, rounded half to even to four decimals; a zero divisor gives 0.
    Decimal operator/(qint64 divisor) const;

    /// Rounded half to even to the given number of decimals (0 to 4).
    Decimal rounded(int decimals) const;
    /// The whole number below or equal (Int()).
    constexpr qint64 floor() const
    {
        const qint64 q = m_units / Scale;
        return m_units % Scale < 0 ? q - 1 : q;
    }
    /// The nearest whole number, half to even.
    constexpr qint64 toWhole() const
    {
        const qint64 q = floor();
        const qint64 twice = 2 * (m_units - q * Scale);
        return twice > Scale || (twice == Scale && q % 2 != 0) ? q + 1 : q;
    }
    constexpr bool isWhole() const { return m_units % Scale == 0; }
    /// How many decimals the shortest form needs (0 to 4).
    int decimals() const;
    /// Only for drawing random numbers, never for a result.
    double toDouble() const { return static_cast<double>(m_units) / Scale; }

    constexpr auto operator<=>(const Decimal &) const = default;

  private:
    qint64 m_units = 0;
};

/// numerator / denominator rounded half to even to a whole number; a zero denominator gives 0.
qint64 divideHalfEven(qint64 numerator, qint64 denominator);
