// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>

SeededRandom::SeededRandom()
    : m_engine(static_cast<quint64>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

SeededRandom::SeededRandom(quint64 seed) : m_engine(seed) {}

double SeededRandom::next()
{
    // 53 random bits make every double of [0, 1) on the 2^-53 grid equally likely; never 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

ScriptedRandom::ScriptedRandom(QList<double> values) : m_values(std::move(values)) {}

double ScriptedRandom::next()
{
    if (m_pos >= m_values.size()) {
        m_exhausted = true;
        return 0.0;
    }
    return m_values.at(m_pos++);
}
