// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service on a machine without any audio output: asking for the sounds neither fails,
// nor warns, nor leaves a sound effect stuck "playing" (which would keep it from ever playing
// again once an output appears).
#include "qt_sound_service.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QRegularExpression>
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

    void staysQuietWithoutAnOutput()
    {
        // A sound effect without an output warns on the console and then stays "playing" for
        // good; the service must not get that far.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("audio device"), QRegularExpression::CaseInsensitiveOption));
        QtSoundService service;
        service.bonneReponse();
        service.mauvaiseReponse();
        service.bravo();
        service.fin();
        QTest::qWait(100);
        for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin})
            QVERIFY(!service.effet(son) || !service.effet(son)->isPlaying());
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
