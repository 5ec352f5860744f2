// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Splits a fuzz input into the bytes of a file and the draws of the random source: everything
// before the first 0xFF 0x00 pair is the file, each byte after it one draw (byte / 256).
#include "random_source.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

struct FuzzInput {
    QByteArray file;
    QList<double> draws;
};

/// The scripted draws first, then a fixed-seed generator: a real source never gets stuck on one
/// value, and a redraw loop must be able to end.
class FuzzRandom final : public RandomSource {
  public:
    explicit FuzzRandom(QList<double> draws) : m_script(std::move(draws)), m_after(20261212) {}
    double next() override { return m_script.remaining() > 0 ? m_script.next() : m_after.next(); }

  private:
    ScriptedRandom m_script;
    SeededRandom m_after;
};

inline FuzzInput splitFuzzInput(const uint8_t *data, size_t size)
{
    const QByteArray all(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype mark = all.indexOf(QByteArray("\xFF\x00", 2));
    FuzzInput input;
    input.file = mark < 0 ? all : all.left(mark);
    if (mark >= 0) {
        for (qsizetype i = mark + 2; i < all.size(); ++i)
            input.draws.append(static_cast<unsigned char>(all[i]) / 256.0);
    }
    return input;
}
