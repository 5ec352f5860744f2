// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {

namespace {

// Little-endian, as every number of a WAVE header is: low byte first.
void put16(std::vector<char> &out, std::uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::vector<char> &out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((v >> shift) & 0xff));
}

void putTag(std::vector<char> &out, const char *tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool writeWav(const std::string &path, const Mix &mix)
{
    const std::uint16_t channels = std::uint16_t(mix.channels());
    // Bytes per frame: two per 16-bit sample, one sample per channel. A stereo mix of 13921 frames
    // gives 4 and 55684 data bytes.
    const std::uint16_t blockAlign = channels * 2;
    const std::uint32_t dataBytes = std::uint32_t(mix.frames()) * blockAlign;

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes left plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // linear PCM
    put16(out, channels);
    put32(out, sampleRate);
    put32(out, sampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int i = 0; i < mix.frames(); ++i) {
        for (int c = 0; c < channels; ++c) {
            // Clamped before scaling, so a sample cannot overflow 16 bits; samples are interleaved
            // frame by frame.
            const long v = std::lround(std::clamp(mix.channel(c)[i], -1.0, 1.0) * 32767.0);
            put16(out, std::uint16_t(std::int16_t(v)));
        }
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    file.close();
    // The stream's state after close reports whether both the write and the close succeeded.
    return bool(file);
}

} // namespace synth
