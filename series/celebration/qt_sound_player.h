// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_player.h"

#include <QUrl>
#include <array>
#include <memory>

class QSoundEffect;

/// Plays the program's four sounds, embedded in the sounds module, through the default audio
/// output. The sounds are loaded when the player is made, so a right answer sounds at once. With
/// no audio output at all it plays nothing and reports nothing; the sounds are then loaded when
/// an output has appeared and a sound is asked for.
class QtSoundPlayer final : public SoundPlayer {
  public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    /// Where the embedded recording of a sound lies.
    static QUrl url(Sound son);
    /// The loaded sound; null while no audio output has been seen.
    const QSoundEffect *effect(Sound son) const { return m_effets[std::size_t(son)].get(); }

    void play(Sound son) override;

  private:
    void load();

    std::array<std::unique_ptr<QSoundEffect>, 4> m_effets;
};
