// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// What the speech module gives the program: a French voice that says a text. The module
/// (librapidomath-voix.so) carries Qt TextToSpeech and the speech server's client, which the
/// program loads only when a text is first to be read. A plain C++ interface, so that no Qt
/// meta-object crosses over.
class SpeechVoice {
  public:
    virtual ~SpeechVoice() = default;
    /// Says the text at once, cutting off what was being said.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;
    /// Empty while the voice works or is starting; else why it cannot speak, in French.
    virtual QString problem() const = 0;
    /// The engine has started: a text said now is heard at once.
    virtual bool isReady() const = 0;
};

/// The module's one entry point, looked up by name: a new voice, owned by the caller. It returns
/// at once; the voice starts its engine meanwhile, and says what it was asked once it is up.
using SpeechVoiceEntryPoint = SpeechVoice *(*)();
inline constexpr char kSymboleCreerVoix[] = "rapidomath_create_speech_voice";
/// The module's base name, as QLibrary takes it (it adds "lib" and ".so").
inline constexpr char kModuleVoix[] = "rapidomath-voix";
