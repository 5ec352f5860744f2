// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synth.h"

#include <string>

namespace synth {

/// Writes the mix as a canonical 44-byte-header WAVE file: linear PCM, 16 bits, interleaved
/// channels at the synthesiser's sample rate. False when the file cannot be written whole.
bool writeWav(const std::string &path, const Mix &mix);

} // namespace synth
