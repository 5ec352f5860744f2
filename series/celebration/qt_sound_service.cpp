// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_sound_service.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

QtSoundService::QtSoundService(QObject *parent) : SoundService(parent)
{
    // Loading now, not at the first right answer. Without an output, a sound effect would only
    // complain on the console.
    if (!QMediaDevices::defaultAudioOutput().isNull())
        charger();
}

void QtSoundService::charger()
{
    for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin}) {
        auto *effet = new QSoundEffect(this);
        effet->setSource(adresse(son));
        m_effets[std::size_t(son)] = effet;
    }
}

QUrl QtSoundService::adresse(Son son)
{
    switch (son) {
    case Son::BonneReponse:
        return QUrl(QStringLiteral("qrc:/sons/bonne-reponse.wav"));
    case Son::Bravo:
        return QUrl(QStringLiteral("qrc:/sons/bravo.wav"));
    case Son::Fin:
        break;
    }
    return QUrl(QStringLiteral("qrc:/sons/fin.wav"));
}

void QtSoundService::jouer(Son son)
{
    // Without any output a sound effect would stay "playing" for good and never play again.
    const QAudioDevice sortie = QMediaDevices::defaultAudioOutput();
    if (sortie.isNull())
        return;
    if (!m_effets[0])
        charger(); // plays as soon as loaded
    QSoundEffect *effet = m_effets[std::size_t(son)];
    if (effet->audioDevice() != sortie) // an output plugged in or chosen since the start
        effet->setAudioDevice(sortie);
    effet->play();
}

void QtSoundService::bonneReponse()
{
    jouer(Son::BonneReponse);
}

void QtSoundService::mauvaiseReponse()
{
    QApplication::beep();
}

void QtSoundService::bravo()
{
    jouer(Son::Bravo);
}

void QtSoundService::fin()
{
    jouer(Son::Fin);
}
