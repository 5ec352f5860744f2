// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_service.h"

#include <QDir>
#include <QLibrary>
#include <QStandardPaths>

namespace {

QString noServer()
{
    return QStringLiteral("La lecture à voix haute n'est pas installée sur cet ordinateur (il y manque "
                          "speech-dispatcher et sa voix française) : demandez-la au technicien de l'école.");
}

QString noModule()
{
    return QStringLiteral("La lecture à voix haute n'a pas pu démarrer sur cet ordinateur : demandez au "
                          "technicien de l'école de vérifier l'installation de Rapidomath.");
}

} // namespace

QString NoSpeechService::unavailableReason() const
{
    return noServer();
}

// The probe runs once, here, so unavailableReason() and prepare() read a stored answer: a server
// installed while the program runs is not seen by this service.
DeferredSpeechService::DeferredSpeechService(Probe serverInstalled, Loader loader)
    : m_serverInstalled(serverInstalled()), m_loader(std::move(loader))
{
}

DeferredSpeechService::~DeferredSpeechService() = default;

QString DeferredSpeechService::unavailableReason() const
{
    // The checks go in order: no server comes first, then a load that gave no voice, then the
    // voice's own problem. Before any load the reason is empty, so the button stays usable.
    if (!m_serverInstalled)
        return noServer();
    if (m_loaded && !m_voice)
        return noModule();
    return m_voice ? m_voice->problem() : QString();
}

void DeferredSpeechService::prepare()
{
    if (m_loaded || !m_serverInstalled)
        return;
    // Set before the loader runs, so a load that returns null is not tried again and
    // unavailableReason() then reports noModule().
    m_loaded = true;
    m_voice = m_loader();
}

void DeferredSpeechService::say(const QString &text)
{
    // The first text loads the module if prepare() has not, and the voice says it once its engine
    // is up.
    prepare();
    if (m_voice)
        m_voice->say(text);
}

void DeferredSpeechService::stop()
{
    // Before any load, or after a failed one, there is nothing to stop.
    if (m_voice)
        m_voice->stop();
}

// The PATH is searched first, then /usr/bin alone, and either hit is enough.
bool speechServerInstalled()
{
    // Debian installs it in /usr/bin; a PATH without it must not hide it.
    return !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty() ||
           !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"), {QStringLiteral("/usr/bin")})
                .isEmpty();
}

std::unique_ptr<SpeechVoice> loadSpeechModule(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // Never unloaded: the voice's code must outlive the voice.
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(kModuleVoix)));
        // A folder whose module does not load is skipped for the next one.
        if (!module.load())
            continue;
        // A module that loads but lacks the entry point is also skipped, and the search goes on.
        if (const auto create = reinterpret_cast<SpeechVoiceEntryPoint>(module.resolve(kSymboleCreerVoix)))
            return std::unique_ptr<SpeechVoice>(create());
    }
    // Reached with an empty list, or when no folder gave a voice.
    return nullptr;
}
