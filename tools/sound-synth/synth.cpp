// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

/// Level of the envelope `t` seconds after the start of the note.
double envelope(const Note &n, double t)
{
    // Gives 0 before the note starts; otherwise a raised-cosine attack from 0 to 1, times a
    // raised-cosine release that begins `hold` seconds after the start, so a release can cut into
    // an unfinished attack.
    if (t < 0.0)
        return 0.0;
    double level = 1.0;
    if (t < n.attack) // half a cosine: smoother onset than a straight ramp
        level = 0.5 - 0.5 * std::cos(std::numbers::pi * t / n.attack);
    if (t > n.hold) {
        // Example: hold 0.1, release 0.05 and t 0.125 give r 0.5 and a factor of 0.5; from t 0.15
        // on the note is silent.
        const double r = (t - n.hold) / n.release;
        if (r >= 1.0)
            return 0.0;
        level *= 0.5 + 0.5 * std::cos(std::numbers::pi * r);
    }
    return level;
}

} // namespace

Mix::Mix(int channels, int frames) : m_channels(channels, std::vector<double>(frames, 0.0)), m_frames(frames)
{
}

void Mix::add(const Note &note)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    // Frames run from the rounded start to one past the rounded-up end of the release, clipped to
    // the buffer: start 0.5 s, hold 0.1 and release 0.05 give frames 11025 up to 14334, exclusive.
    const int first = std::max(0, int(std::lround(note.start * sampleRate)));
    const int last =
        std::min(m_frames, int(std::ceil((note.start + note.hold + note.release) * sampleRate)) + 1);
    // Equal-power panning keeps the loudness steady across the stereo field.
    const double angle = (std::clamp(note.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // Pan -1 gives gains 1 and 0, and pan 0 gives about 0.707 each; the squares sum to 1.
    const double gains[2] = {std::cos(angle), std::sin(angle)};

    // Each partial's phase is advanced sample by sample rather than computed from t, so the
    // vibrato bends the pitch without jumps in the waveform.
    std::vector<double> phases(note.partials.size(), 0.0);
    for (int i = first; i < last; ++i) {
        const double t = double(i) / sampleRate - note.start;
        double vibrato = 1.0;
        if (note.vibratoDepth > 0.0 && t > note.vibratoDelay) {
            // The vibrato fades in over 0.2 s once its delay has passed.
            const double ramp = std::min(1.0, (t - note.vibratoDelay) / 0.2);
            vibrato += ramp * note.vibratoDepth * std::sin(twoPi * note.vibratoRate * t);
        }
        const double env = envelope(note, t) * note.level;
        double value = 0.0;
        for (std::size_t p = 0; p < note.partials.size(); ++p) {
            const Partial &part = note.partials[p];
            const double f = note.frequency * part.ratio * vibrato;
            if (f >= sampleRate / 2.0)
                continue; // above Nyquist it would fold back as a harsh tone
            phases[p] += twoPi * f / sampleRate;
            // Example: decay 2 and extraDecay 3 leave the partial at exp(-1), about 0.37 of its
            // level, after 0.2 s.
            value += part.level * std::exp(-(note.decay + part.extraDecay) * std::max(0.0, t)) *
                     std::sin(phases[p]);
        }
        value *= env;
        if (channels() == 1) {
            m_channels[0][i] += value;
        } else {
            m_channels[0][i] += value * gains[0];
            m_channels[1][i] += value * gains[1];
        }
    }
}

void Mix::normalise(double peak)
{
    double loudest = 0.0;
    for (const auto &c : m_channels)
        for (double s : c)
            loudest = std::max(loudest, std::abs(s));
    // A silent mix is left as it is, since the gain would divide by zero.
    if (loudest == 0.0)
        return;
    const double gain = peak / loudest;
    for (auto &c : m_channels)
        for (double &s : c)
            s *= gain;
}

void Mix::fadeEdges(int fadeInFrames, int fadeOutFrames)
{
    for (auto &c : m_channels) {
        for (int i = 0; i < fadeInFrames && i < m_frames; ++i)
            c[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeInFrames);
        for (int i = 0; i < fadeOutFrames && i < m_frames; ++i) {
            // i counts back from the last frame, which becomes exactly zero.
            c[m_frames - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOutFrames);
        }
    }
}

} // namespace synth
