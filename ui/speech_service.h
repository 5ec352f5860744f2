// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech_voice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/// Reading aloud, as the window layer asks for it: a text said at once, or why it cannot be.
class SpeechService {
  public:
    virtual ~SpeechService() = default;
    /// Empty when this computer can read aloud; else why not, in French, for the button's tooltip.
    virtual QString unavailableReason() const = 0;
    /// Says the text, cutting off what was being said; nothing when unavailable.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;
    /// Makes the voice ready now, so that the next text is heard at once.
    virtual void prepare() = 0;
};

/// No voice: for tools and tests that do not listen.
class NoSpeechService final : public SpeechService {
  public:
    QString unavailableReason() const override;
    void say(const QString &) override {}
    void stop() override {}
    void prepare() override {}
};

/// Reading aloud with the speech module loaded late: on prepare(), which the program calls once its
/// window is up, or on the first text, so that its libraries cost the start nothing. Before
/// anything is loaded, the probe says whether the computer has the speech server at all; without
/// it the module is never loaded.
class DeferredSpeechService final : public SpeechService {
  public:
    using Probe = std::function<bool()>;
    using Loader = std::function<std::unique_ptr<SpeechVoice>()>;
    DeferredSpeechService(Probe serverInstalled, Loader loader);
    ~DeferredSpeechService() override;

    QString unavailableReason() const override;
    void say(const QString &text) override;
    void stop() override;
    /// Loads the module, the first time only (a failed load is not tried again).
    void prepare() override;
    bool isLoaded() const { return m_loaded; }
    /// The voice has started its engine: a text said now is heard at once.
    bool isReady() const { return m_voice && m_voice->isReady(); }

  private:
    bool m_serverInstalled;
    Loader m_loader;
    std::unique_ptr<SpeechVoice> m_voice;
    bool m_loaded = false;
};

/// Whether the speech server, speech-dispatcher, is installed: looked for on the PATH and where
/// Debian puts it, without starting it.
bool speechServerInstalled();

/// The voice of the speech module, looked for in each folder in turn; null when no folder holds a
/// module that loads. Says nothing on the console: no voice is an ordinary state of a computer.
std::unique_ptr<SpeechVoice> loadSpeechModule(const QStringList &folders);
