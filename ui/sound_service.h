// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

/// The sounds of a series, one slot per event. The window layer decides when a sound is wanted
/// (the "&Sons" switch governs the right-answer sound and the beep); the service only plays.
class SoundService : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  public slots:
    virtual void rightAnswer() = 0; ///< a right answer
    virtual void wrongAnswer() = 0; ///< a wrong answer: a short beep
    virtual void bravo() = 0;       ///< the Bravo window opens
    virtual void seriesEnd() = 0;   ///< the Fin window opens
};

/// Plays nothing: for tools and tests that do not listen.
class SilentSoundService final : public SoundService {
    Q_OBJECT
  public:
    using SoundService::SoundService;
    void rightAnswer() override {}
    void wrongAnswer() override {}
    void bravo() override {}
    void seriesEnd() override {}
};
