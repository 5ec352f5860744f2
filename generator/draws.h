// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"
#include "random_source.h"

#include <cmath>

/// The one random operation of the generator: Int(rnd() × m). Playing draws it from a
/// RandomSource; the check of a description picks the outcomes it wants to look at.
class Draws {
  public:
    virtual ~Draws() = default;
    virtual qint64 floorTimes(Decimal m) = 0;
};

class RandomDraws final : public Draws {
  public:
    explicit RandomDraws(RandomSource &random) : m_random(random) {}
    qint64 floorTimes(Decimal m) override
    {
        return static_cast<qint64>(std::floor(m_random.next() * m.toDouble()));
    }

  private:
    RandomSource &m_random;
};

/// The smallest and largest whole number a question computed, for the range check.
struct IntegerSpan {
    qint64 min = 0;
    qint64 max = 0;
    bool any = false;
    void note(qint64 v)
    {
        min = any ? qMin(min, v) : v;
        max = any ? qMax(max, v) : v;
        any = true;
    }
};
