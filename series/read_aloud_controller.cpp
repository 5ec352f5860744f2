// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_aloud_controller.h"

#include "read_aloud_frontend.h"
#include "speech_service.h"
#include "spoken_question.h"

// The "Écouter" state starts from the speech service's own reason, and the menu check starts from
// the setting.
ReadAloudController::ReadAloudController(ReadAloudFrontend &frontend, SpeechService &speech,
                                         bool readEachQuestion, QObject *parent)
    : QObject(parent), m_frontend(frontend), m_speech(speech), m_readEach(readEachQuestion)
{
    setObjectName(QStringLiteral("readAloudController"));
    m_frontend.showListenAvailable(m_speech.unavailableReason());
    m_frontend.showReadEachQuestion(m_readEach);
}

void ReadAloudController::readQuestion()
{
    say(spokenQuestion::words(m_frontend.shownQuestion()));
}

void ReadAloudController::readProposals()
{
    say(spokenQuestion::proposals(m_frontend.shownProposals()));
}

void ReadAloudController::questionShown()
{
    // This is called for every question shown; it reads only while the setting is on.
    if (m_readEach)
        readQuestion();
}

void ReadAloudController::setReadEachQuestion(bool on)
{
    m_readEach = on;
    m_frontend.showReadEachQuestion(on);
    // The voice is prepared only if it is not already known to be unavailable. The button is then
    // updated because preparing may itself fail.
    if (on && m_speech.unavailableReason().isEmpty()) {
        m_speech.prepare();
        m_frontend.showListenAvailable(m_speech.unavailableReason());
    }
}

// Without a voice nothing happens. An empty text, as between series, stops any speech in progress
// instead of saying nothing.
void ReadAloudController::say(const QString &text)
{
    if (!m_speech.unavailableReason().isEmpty())
        return;
    if (text.isEmpty())
        m_speech.stop();
    else
        m_speech.say(text);
    // A voice that failed to start, or stopped answering, shows on the button from now on.
    m_frontend.showListenAvailable(m_speech.unavailableReason());
}
