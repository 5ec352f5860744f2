// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_service.h"

#include <QUrl>
#include <array>

class QSoundEffect;

/// Plays the program's three sounds, embedded in it, through the default audio output; the
/// wrong-answer beep is the system's. The sounds are loaded when the service is built, so a right
/// answer sounds at once. With no audio output at all it plays nothing and reports nothing; the
/// sounds are then loaded when an output has appeared and a sound is asked for.
class QtSoundService final : public SoundService {
    Q_OBJECT
  public:
    enum class Son { BonneReponse, Bravo, Fin };

    explicit QtSoundService(QObject *parent = nullptr);

    /// Where the embedded recording of a sound lies.
    static QUrl adresse(Son son);
    /// The loaded sound; null while no audio output has been seen.
    const QSoundEffect *effet(Son son) const { return m_effets[std::size_t(son)]; }

    void bonneReponse() override;
    void mauvaiseReponse() override;
    void bravo() override;
    void fin() override;

  private:
    void charger();
    void jouer(Son son);

    std::array<QSoundEffect *, 3> m_effets{};
};
