// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small additive synthesiser: notes built from a few partials under an envelope, mixed into a
// buffer of one or two channels, then scaled and faded so the result plays cleanly.

#include <vector>

namespace synth {

constexpr int sampleRate = 22050;

/// One sine component of a note: a multiple of the note's frequency, its level, and how much
/// faster than the note itself it dies away (bells lose their upper partials first).
struct Partial {
    double ratio = 1.0;
    double level = 1.0;
    double extraDecay = 0.0; ///< added to the note's decay rate, per second
};

struct Note {
    double frequency = 440.0; ///< Hz
    double start = 0.0;       ///< seconds from the beginning of the sound
    double hold = 0.1;        ///< seconds from the start to the release
    double attack = 0.005;    ///< seconds to full level
    double decay = 0.0;       ///< exponential decay rate while held, per second (0: steady)
    double release = 0.05;    ///< seconds from the release to silence
    double level = 1.0;
    double pan = 0.0;           ///< -1 left .. +1 right; ignored by a mono mix
    double vibratoDepth = 0.0;  ///< fraction of the frequency
    double vibratoRate = 5.5;   ///< Hz
    double vibratoDelay = 0.15; ///< seconds before the vibrato sets in
    std::vector<Partial> partials{{1.0, 1.0, 0.0}};
};

/// Samples in [-1, 1], channel by channel.
class Mix {
  public:
    Mix(int channels, int frames);

    int channels() const { return int(m_channels.size()); }
    int frames() const { return m_frames; }
    const std::vector<double> &channel(int c) const { return m_channels[c]; }

    void add(const Note &note);
    /// Scales the whole mix so its loudest sample reaches `peak` (below 1: never clips).
    void normalise(double peak);
    /// Raised-cosine fades over the first and last frames: the sound starts and ends at zero,
    /// so the loudspeaker does not click.
    void fadeEdges(int fadeInFrames, int fadeOutFrames);

  private:
    std::vector<std::vector<double>> m_channels;
    int m_frames;
};

} // namespace synth
