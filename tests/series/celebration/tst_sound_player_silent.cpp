// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player on a machine without any audio output: asking for the sounds neither fails,
// nor warns, nor leaves a sound effect stuck "playing" (which would keep it from ever playing
// again once an output appears).
#include "qt_sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTest>

using Sound = QtSoundPlayer::Sound;

class TestSoundPlayerSilent : public QObject {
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
        // good; the player must not get that far.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("audio device"), QRegularExpression::CaseInsensitiveOption));
        QtSoundPlayer player;
        for (Sound son : {Sound::RightAnswer, Sound::Bravo, Sound::End})
            player.play(son);
        QTest::qWait(100);
        for (Sound son : {Sound::RightAnswer, Sound::Bravo, Sound::End})
            QVERIFY(!player.effect(son) || !player.effect(son)->isPlaying());
    }
};

int main(int argc, char *argv[])
{
    // No sound server to talk to: the audio backend finds no output at all.
    qputenv("PULSE_SERVER", "unix:/nonexistent/rapidomath-no-sound");
    QApplication app(argc, argv);
    TestSoundPlayerSilent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_player_silent.moc"
