// SPDX-License-Identifier: GPL-3.0-or-later
// The speech module: the French voice and Qt TextToSpeech, loaded by the program when it first
// reads a text aloud.
#include "qt_speech_voice.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SpeechVoice *rapidomath_create_speech_voice()
{
    return new QtSpeechVoice;
}
