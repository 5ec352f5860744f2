// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synth.h"

// The program's four sounds, each at the exact length and channel count the program plays.

namespace synth {

/// Right answer: a bright rising two-note chime, stereo, 13921 frames.
Mix rightAnswer();
/// Bravo window: a short fanfare ending on a held major chord, mono, 34992 frames.
Mix bravo();
/// Fin window: a gentle falling three-note phrase, stereo, 20191 frames.
Mix seriesEnd();
/// Wrong answer: a short, soft low beep, two quick pulses, mono, 5292 frames.
Mix wrongAnswer();

} // namespace synth
