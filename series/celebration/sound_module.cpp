// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds module: the player and the audio libraries it needs, loaded by the program once its
// window is on the screen.
#include "pcm_sound_player.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundPlayer *rapidomath_create_sound_player()
{
    return new PcmSoundPlayer;
}
