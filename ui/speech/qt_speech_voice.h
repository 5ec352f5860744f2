// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech_voice.h"

#include <atomic>
#include <memory>

class QObject;
class QTextToSpeech;
class QThread;

/// The French voice of Qt TextToSpeech through speech-dispatcher, the one engine of the system
/// with a French voice that works offline. Made in the speech module once the program's window is
/// up. The engine lives in a thread of its own: starting it takes seconds (Qt's speech-dispatcher
/// plug-in reads the list of every voice of every language before anything else, and starts the
/// server first when it is not running yet), which must not freeze the window. It is warmed up
/// there with a silent text; a text asked for meanwhile waits for it and is said as soon as the
/// engine is up.
class QtSpeechVoice final : public SpeechVoice {
  public:
    QtSpeechVoice();
    ~QtSpeechVoice() override;

    void say(const QString &text) override;
    void stop() override;
    QString problem() const override;
    bool isReady() const override;

  private:
    /// What the engine's thread uses, shared with it: a thread still starting the engine when the
    /// program ends is left to finish on its own, and must not find it deleted.
    struct Engine;
    std::shared_ptr<Engine> m_engine;
    QThread *m_thread = nullptr;
};
