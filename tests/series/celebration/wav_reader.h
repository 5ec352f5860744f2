// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <optional>
#include <vector>

/// A WAVE file as the tests see it: the fields of its "fmt " chunk and its 16-bit samples,
/// interleaved. Parsed chunk by chunk so a file with extra chunks still reads.
struct WaveFile {
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    quint32 dataBytes = 0;
    std::vector<qint16> samples;

    // Returns 0 when channels is 0, so a zero channel count never divides. For example, 55684 data
    // bytes are 27842 samples, which is 13921 stereo frames.
    int frames() const { return channels ? int(samples.size()) / channels : 0; }
    // Samples are interleaved, so frame f of channel c sits at f * channels + c; there is no
    // bounds check.
    qint16 at(int frame, int channel) const { return samples[std::size_t(frame) * channels + channel]; }

    static std::optional<WaveFile> parse(const QByteArray &bytes)
    {
        // Chunks only begin after the 12-byte header: "RIFF", a size that is not checked, then
        // "WAVE" at offset 8.
        if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
        WaveFile w;
        bool haveFormat = false, haveData = false;
        // Each chunk has an 8-byte header, a 4-byte id and a little-endian size; the loop stops
        // once fewer than 8 bytes remain.
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const quint32 size = qFromLittleEndian<quint32>(p + at + 4);
            const qsizetype body = at + 8;
            // A chunk claiming more bytes than the file holds rejects the whole file, as a
            // cut-short file does.
            if (body + qsizetype(size) > bytes.size())
                return std::nullopt;
            // A "fmt " chunk under 16 bytes is skipped, so the file then fails for lacking a
            // format.
            if (id == "fmt " && size >= 16) {
                w.formatTag = qFromLittleEndian<quint16>(p + body);
                w.channels = qFromLittleEndian<quint16>(p + body + 2);
                w.sampleRate = qFromLittleEndian<quint32>(p + body + 4);
                w.byteRate = qFromLittleEndian<quint32>(p + body + 8);
                w.blockAlign = qFromLittleEndian<quint16>(p + body + 12);
                w.bitsPerSample = qFromLittleEndian<quint16>(p + body + 14);
                haveFormat = true;
            } else if (id == "data") {
                w.dataBytes = size;
                // Reads whole 16-bit pairs, so an odd last byte is dropped.
                for (quint32 i = 0; i + 1 < size; i += 2)
                    w.samples.push_back(qFromLittleEndian<qint16>(p + body + i));
                haveData = true;
            }
            at = body + size + (size & 1); // chunks are padded to an even length
        }
        if (!haveFormat || !haveData)
            return std::nullopt;
        return w;
    }
};
