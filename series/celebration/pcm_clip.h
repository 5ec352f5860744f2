// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <optional>

/// A short sound decoded once and kept in memory, ready to hand to the audio output as it is.
struct PcmClip {
    QAudioFormat format;
    QByteArray pcm; ///< interleaved 16-bit samples

    /// How long it plays, in milliseconds.
    qint64 durationMs() const;
};

/// The samples and format of a WAVE file of 16-bit linear PCM; nothing for anything else (another
/// encoding, a cut or damaged file). Chunks other than "fmt " and "data" are skipped.
std::optional<PcmClip> decodeWave(const QByteArray &wave);
