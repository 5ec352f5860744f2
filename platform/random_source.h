// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <random>

/// The uniform random numbers every draw of a question uses: next() lies in [0, 1).
/// The program seeds one generator from the clock at start-up; tests and the authors' tool
/// script the numbers instead.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

/// Seeded once, from the clock unless a seed is given (a given seed repeats a run).
class SeededRandom final : public RandomSource {
  public:
    SeededRandom();
    explicit SeededRandom(quint64 seed);
    double next() override;

  private:
    std::mt19937_64 m_engine;
};

/// Returns the given numbers in order. Past the end it returns 0 and remembers that it ran out,
/// so a caller can tell a script that was too short.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(QList<double> values = {});
    double next() override;
    void append(double value) { m_values.append(value); }
    bool exhausted() const { return m_exhausted; }
    qsizetype used() const { return m_pos; }
    qsizetype remaining() const { return m_values.size() - m_pos; }

  private:
    QList<double> m_values;
    qsizetype m_pos = 0;
    bool m_exhausted = false;
};
