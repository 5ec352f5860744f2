// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds.h"

#include <utility>

namespace synth {

namespace {

// Equal-tempered pitches used below, in Hz.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77;
constexpr double C6 = 1046.50, E6 = 1318.51;

// Fade lengths shared by the three sounds: 3 ms in, 30 ms out.
constexpr int fadeIn = 66;
constexpr int fadeOut = 662;

/// A struck bell: the upper partials, one slightly inharmonic, die away first.
std::vector<Partial> bell()
{
    return {{1.0, 1.0, 0.0}, {2.0, 0.4, 4.0}, {3.0, 0.15, 8.0}, {4.16, 0.08, 14.0}};
}

/// A bright brass-like tone: a full harmonic series falling off gently.
std::vector<Partial> brass()
{
    std::vector<Partial> partials;
    for (int n = 1; n <= 8; ++n)
        partials.push_back({double(n), 1.0 / (n * (0.6 + 0.4 * n)), 0.4 * n});
    return partials;
}

/// A soft, round tone: little beyond the fundamental.
std::vector<Partial> flute()
{
    return {{1.0, 1.0, 0.0}, {2.0, 0.25, 3.0}, {3.0, 0.06, 6.0}};
}

Note chime(double frequency, double start, double hold, double pan)
{
    Note n;
    n.frequency = frequency;
    n.start = start;
    n.hold = hold;
    n.attack = 0.002;
    n.decay = 5.0;
    n.release = 0.1;
    n.pan = pan;
    n.partials = bell();
    return n;
}

Note horn(double frequency, double start, double hold, double level)
{
    Note n;
    n.frequency = frequency;
    n.start = start;
    n.hold = hold;
    n.attack = 0.02;
    n.decay = 0.6;
    n.release = 0.05;
    n.level = level;
    n.partials = brass();
    return n;
}

Note soft(double frequency, double start, double pan)
{
    Note n;
    n.frequency = frequency;
    n.start = start;
    n.hold = 0.72 - start;
    n.attack = 0.012;
    n.decay = 3.5;
    n.release = 0.18;
    n.pan = pan;
    n.partials = flute();
    return n;
}

} // namespace

Mix rightAnswer()
{
    Mix mix(2, 13921);
    mix.add(chime(B5, 0.0, 0.48, -0.3));
    mix.add(chime(E6, 0.11, 0.4, 0.3));
    mix.normalise(0.6);
    mix.fadeEdges(fadeIn, fadeOut);
    return mix;
}

Mix bravo()
{
    Mix mix(1, 34992);
    // Three quick rising notes, then the chord, its top note singing with a light vibrato.
    mix.add(horn(C5, 0.00, 0.10, 0.8));
    mix.add(horn(E5, 0.13, 0.10, 0.8));
    mix.add(horn(G5, 0.26, 0.10, 0.8));
    Note top = horn(C6, 0.40, 0.95, 1.0);
    top.release = 0.2;
    top.vibratoDepth = 0.004;
    mix.add(top);
    for (auto [frequency, level] : {std::pair{G5, 0.55}, std::pair{E5, 0.5}, std::pair{C5, 0.45}}) {
        Note inner = horn(frequency, 0.40, 0.95, level);
        inner.release = 0.2;
        mix.add(inner);
    }
    mix.normalise(0.8);
    mix.fadeEdges(fadeIn, fadeOut);
    return mix;
}

Mix seriesEnd()
{
    Mix mix(2, 20191);
    mix.add(soft(G5, 0.0, -0.35));
    mix.add(soft(E5, 0.2, 0.0));
    mix.add(soft(C5, 0.4, 0.35));
    mix.normalise(0.7);
    mix.fadeEdges(fadeIn, fadeOut);
    return mix;
}

Mix wrongAnswer()
{
    // Low and round, below the chime's register, so that it tells "try again" without scolding;
    // a few harmonics let small loudspeakers play it.
    Mix mix(1, 5292);
    for (double start : {0.0, 0.12}) {
        Note n;
        n.frequency = 220.0;
        n.start = start;
        n.hold = 0.07;
        n.attack = 0.004;
        n.release = 0.03;
        n.partials = {{1.0, 1.0, 0.0}, {2.0, 0.5, 0.0}, {3.0, 0.3, 0.0}, {4.0, 0.12, 0.0}};
        mix.add(n);
    }
    mix.normalise(0.6);
    mix.fadeEdges(fadeIn, fadeOut);
    return mix;
}

} // namespace synth
