// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_sound_service.h"

#include <QDir>
#include <QLibrary>

DeferredSoundService::DeferredSoundService(Loader chargeur, QObject *parent)
    : SoundService(parent), m_chargeur(std::move(chargeur))
{
}

DeferredSoundService::~DeferredSoundService() = default;

void DeferredSoundService::load()
{
    // m_charge is set before the loader runs, so a loader that returns null is never called again
    // and the service stays silent.
    if (m_charge)
        return;
    m_charge = true;
    m_lecteur = m_chargeur();
}

void DeferredSoundService::play(SoundPlayer::Sound son)
{
    load();
    if (m_lecteur)
        m_lecteur->play(son);
}

void DeferredSoundService::rightAnswer()
{
    play(SoundPlayer::Sound::RightAnswer);
}

void DeferredSoundService::wrongAnswer()
{
    // Not QApplication::beep(): the X bell, which most desktops never sound.
    play(SoundPlayer::Sound::WrongAnswer);
}

void DeferredSoundService::bravo()
{
    play(SoundPlayer::Sound::Bravo);
}

void DeferredSoundService::seriesEnd()
{
    play(SoundPlayer::Sound::End);
}

std::unique_ptr<SoundPlayer> loadSoundModule(const QStringList &dossiers)
{
    QStringList erreurs;
    // Folders are tried in order, and the first that yields a player wins.
    for (const QString &dossier : dossiers) {
        // Never unloaded: the player's code must outlive the player.
        QLibrary module(QDir(dossier).filePath(QString::fromLatin1(kModuleSons)));
        // A folder whose module fails to load or lacks the entry point only adds its error to the
        // list before the next folder is tried.
        if (!module.load()) {
            erreurs << module.errorString();
            continue;
        }
        // The symbol is looked up by name and cast to the factory's signature; the unique_ptr
        // takes ownership of the player it returns.
        const auto creer = reinterpret_cast<SoundPlayerEntryPoint>(module.resolve(kSymboleCreerLecteurSons));
        if (!creer) {
            erreurs << module.errorString();
            continue;
        }
        return std::unique_ptr<SoundPlayer>(creer());
    }
    // Reached when every folder failed or the list is empty; the warning gives each folder's
    // error, joined by semicolons.
    qWarning("rapidomath: no sounds, the sound module did not load: %s",
             qPrintable(erreurs.join(QStringLiteral("; "))));
    return nullptr;
}
