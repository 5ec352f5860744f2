// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// What the sounds module gives the program: something that plays the four embedded sounds.
/// The module (librapidomath-lecteur-sons.so) carries the audio libraries, which the program
/// loads only once its window is on the screen. A plain C++ interface, so that no Qt
/// meta-object crosses over.
class SoundPlayer {
  public:
    enum class Sound { RightAnswer, Bravo, End, WrongAnswer };
    virtual ~SoundPlayer() = default;
    virtual void play(Sound son) = 0;
};

/// The module's one entry point, looked up by name: a new player, owned by the caller.
using SoundPlayerEntryPoint = SoundPlayer *(*)();
inline constexpr char kSymboleCreerLecteurSons[] = "rapidomath_create_sound_player";
/// The module's base name, as QLibrary takes it (it adds "lib" and ".so").
inline constexpr char kModuleSons[] = "rapidomath-lecteur-sons";
