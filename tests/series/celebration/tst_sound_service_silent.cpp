// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service on a machine without any audio output: the sounds load, and asking for them
// neither fails nor leaves a sound effect stuck "playing" (which would keep it from ever playing
// again once an output appears).
#include "qt_sound_service.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTest>

using Son = QtSoundService::Son;

class TestSoundServiceSilent : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio output after all");
    }

    void soundsLoadFromTheProgram()
    {
        QtSoundService service;
        for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin}) {
            QTRY_COMPARE(service.effet(son).status(), QSoundEffect::Ready);
            QCOMPARE(service.effet(son).source(), QtSoundService::adresse(son));
        }
    }

    void staysQuietWithoutAnOutput()
    {
        QtSoundService service;
        for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin})
            QTRY_COMPARE(service.effet(son).status(), QSoundEffect::Ready);
        service.bonneReponse();
        service.mauvaiseReponse();
        service.bravo();
        service.fin();
        QTest::qWait(100);
        for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin}) {
            QVERIFY(!service.effet(son).isPlaying());
            QCOMPARE(service.effet(son).status(), QSoundEffect::Ready);
        }
    }
};

int main(int argc, char *argv[])
{
    // No sound server to talk to: the audio backend finds no output at all.
    qputenv("PULSE_SERVER", "unix:/nonexistent/rapidomath-no-sound");
    QApplication app(argc, argv);
    TestSoundServiceSilent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_service_silent.moc"
