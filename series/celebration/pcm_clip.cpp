// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_clip.h"

#include <QtEndian>

qint64 PcmClip::durationMs() const
{
    // durationForBytes gives microseconds; dividing by 1000 gives milliseconds. An invalid format,
    // as in an empty clip, gives 0.
    return format.isValid() ? format.durationForBytes(qint32(pcm.size())) / 1000 : 0;
}

std::optional<PcmClip> decodeWave(const QByteArray &wave)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(wave.constData());
    PcmClip clip;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes + at + 4);
        const qsizetype body = at + 8;
        // The comparison is unsigned against the bytes left, so a huge declared size cannot
        // overflow the offset.
        if (size > quint32(wave.size() - body))
            return std::nullopt; // cut short
        if (id == "fmt ") {
            if (size < 16)
                return std::nullopt;
            const quint16 encoding = qFromLittleEndian<quint16>(bytes + body);
            const quint16 channels = qFromLittleEndian<quint16>(bytes + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(bytes + body + 4);
            // The bits per sample sit at offset 14, after the byte rate and the block alignment.
            const quint16 bits = qFromLittleEndian<quint16>(bytes + body + 14);
            if (encoding != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 8000 || rate > 192000)
                return std::nullopt;
            clip.format.setSampleFormat(QAudioFormat::Int16);
            clip.format.setChannelCount(channels);
            clip.format.setSampleRate(int(rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frame = clip.format.bytesPerFrame();
            // The data is trimmed to whole frames. For example, stereo 16-bit uses 4-byte frames,
            // so a size of 1002 keeps 1000 bytes.
            clip.pcm = wave.mid(body, qsizetype(size) - qsizetype(size) % frame);
            return clip.pcm.isEmpty() ? std::nullopt : std::optional<PcmClip>(clip);
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    // A file with no "data" chunk gives nothing.
    return std::nullopt;
}
