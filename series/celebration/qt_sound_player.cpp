// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_sound_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

QtSoundPlayer::QtSoundPlayer()
{
    // Loading now, not at the first right answer. Without an output, a sound effect would only
    // complain on the console.
    if (!QMediaDevices::defaultAudioOutput().isNull())
        load();
}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::load()
{
    for (Sound son : {Sound::RightAnswer, Sound::Bravo, Sound::End, Sound::WrongAnswer}) {
        auto effet = std::make_unique<QSoundEffect>();
        effet->setSource(url(son));
        m_effets[std::size_t(son)] = std::move(effet);
    }
}

QUrl QtSoundPlayer::url(Sound son)
{
    switch (son) {
    case Sound::RightAnswer:
        return QUrl(QStringLiteral("qrc:/sons/bonne-reponse.wav"));
    case Sound::Bravo:
        return QUrl(QStringLiteral("qrc:/sons/bravo.wav"));
    case Sound::WrongAnswer:
        return QUrl(QStringLiteral("qrc:/sons/mauvaise-reponse.wav"));
    case Sound::End:
        break;
    }
    return QUrl(QStringLiteral("qrc:/sons/fin.wav"));
}

void QtSoundPlayer::play(Sound son)
{
    // Without any output a sound effect would stay "playing" for good and never play again.
    const QAudioDevice sortie = QMediaDevices::defaultAudioOutput();
    if (sortie.isNull())
        return;
    if (!m_effets[0])
        load(); // plays as soon as loaded
    QSoundEffect *effet = m_effets[std::size_t(son)].get();
    if (effet->audioDevice() != sortie) // an output plugged in or chosen since the start
        effet->setAudioDevice(sortie);
    effet->play();
}
