// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_player.h"
#include "sound_service.h"

#include <QStringList>
#include <functional>
#include <memory>

/// The program's sounds, with the player loaded late: load() is called once the window is on
/// the screen, so the audio libraries cost the start nothing. A sound asked for before that loads
/// the player first. When no player can be had the series go on in silence.
class DeferredSoundService final : public SoundService {
    Q_OBJECT
  public:
    using Loader = std::function<std::unique_ptr<SoundPlayer>()>;
    explicit DeferredSoundService(Loader chargeur, QObject *parent = nullptr);
    ~DeferredSoundService() override;

    /// Loads the player, the first time only (a failed load is not tried again).
    void load();
    bool isLoaded() const { return m_charge; }

    void rightAnswer() override;
    void wrongAnswer() override;
    void bravo() override;
    void seriesEnd() override;

  private:
    void play(SoundPlayer::Sound son);

    Loader m_chargeur;
    std::unique_ptr<SoundPlayer> m_lecteur;
    bool m_charge = false;
};

/// The player of the sounds module, looked for in each folder in turn; null, with a warning on
/// the console, when no folder holds a module that loads.
std::unique_ptr<SoundPlayer> loadSoundModule(const QStringList &dossiers);
