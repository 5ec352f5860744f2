// SPDX-License-Identifier: GPL-3.0-or-later
// The right-answer sound really played: the test starts its own PulseAudio server with a null
// sink, records that sink's monitor while the player plays, directly and through the sounds
// module as the program loads it, and finds the chime in the recording. Skipped, with the reason, where no
// such server can be started.
#include "deferred_sound_service.h"
#include "qt_sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using Sound = QtSoundPlayer::Sound;

// A fifth of full scale: the chime peaks far above it, silence and noise far below.
constexpr int kAudible = 32767 / 5;

class TestSoundPlayback : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        m_parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (pulseaudio.isEmpty() || m_parec.isEmpty())
            QSKIP("pulseaudio and parec are not installed: no sound server to play on");
        QVERIFY(m_dir.isValid());
        m_server = QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("native"));

        // A private daemon: its own runtime and state folders, so it runs beside any other. It
        // also ends by itself once idle, should this test die before stopping it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            env.insert(QString::fromLatin1(name), m_dir.path());
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(pulseaudio,
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=20"), QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=nullsink"), QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1")
                            .arg(m_dir.filePath(QStringLiteral("native")))});
        if (!m_daemon.waitForStarted(3000))
            QSKIP("pulseaudio would not start");
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(m_dir.filePath(QStringLiteral("native"))) && clock.elapsed() < 5000 &&
               m_daemon.state() == QProcess::Running)
            QTest::qWait(20);
        if (!QFile::exists(m_dir.filePath(QStringLiteral("native"))))
            QSKIP(qPrintable(QStringLiteral("pulseaudio did not start its server: ") +
                             QString::fromLocal8Bit(m_daemon.readAll()).trimmed()));

        // The audio backend reads this the first time it is used, which is below.
        qputenv("PULSE_SERVER", m_server.toLocal8Bit());
        QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 5000);
    }

    void cleanupTestCase()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000))
                m_daemon.kill();
        }
    }

    void soundsLoadWhenThePlayerStarts()
    {
        QtSoundPlayer player;
        for (Sound son : {Sound::RightAnswer, Sound::Bravo, Sound::End, Sound::WrongAnswer}) {
            QVERIFY(player.effect(son));
            QCOMPARE(player.effect(son)->source(), QtSoundPlayer::url(son));
            QTRY_COMPARE(player.effect(son)->status(), QSoundEffect::Ready);
        }
    }

    void rightAnswerSoundReachesTheSink()
    {
        QtSoundPlayer player;
        QVERIFY(player.effect(Sound::RightAnswer));
        const QSoundEffect &chime = *player.effect(Sound::RightAnswer);
        QTRY_COMPARE(chime.status(), QSoundEffect::Ready);

        const int peak = loudestRecordedSample([&] {
            player.play(Sound::RightAnswer);
            QTRY_VERIFY_WITH_TIMEOUT(chime.isPlaying(), 2000);
            // On a real output the effect plays to its end (0.63 s) and stops; with nowhere to
            // play it would never stop.
            QTRY_VERIFY_WITH_TIMEOUT(!chime.isPlaying(), 5000);
        });
        QVERIFY2(peak > kAudible, qPrintable(QStringLiteral("loudest recorded sample %1").arg(peak)));
    }

    // The way the program plays: the sounds module found beside the program, loaded late.
    void programsSoundModulePlays_data()
    {
        QTest::addColumn<bool>("wrongAnswer");
        QTest::addRow("the chime") << false;
        QTest::addRow("the wrong-answer beep") << true;
    }
    void programsSoundModulePlays()
    {
        QFETCH(bool, wrongAnswer);
        DeferredSoundService sounds([] { return loadSoundModule({QStringLiteral(RAPIDO_MODULE_DIR)}); });
        sounds.load();
        // Asked for at once: the module's player plays it as soon as the sound has loaded.
        const int peak = loudestRecordedSample([&] {
            if (wrongAnswer)
                sounds.wrongAnswer();
            else
                sounds.rightAnswer();
        });
        QVERIFY2(peak > kAudible, qPrintable(QStringLiteral("loudest recorded sample %1").arg(peak)));
    }

  private:
    // Records the null sink from before `play` runs until the sound is heard, or for five seconds
    // at the most; the loudest sample heard.
    int loudestRecordedSample(const std::function<void()> &play)
    {
        QProcess recorder;
        recorder.start(m_parec, {QStringLiteral("--server=") + m_server,
                                 QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                 QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20")});
        if (!recorder.waitForStarted(3000))
            return -1;
        // Recording from the start: wait until the recorder's stream delivers (silence) data.
        QElapsedTimer clock;
        clock.start();
        while (recorder.bytesAvailable() == 0 && clock.elapsed() < 5000)
            QTest::qWait(20);
        recorder.readAll(); // silence
        play();
        int peak = 0;
        QByteArray pcm;
        clock.restart();
        while (peak <= kAudible && clock.elapsed() < 5000) {
            QTest::qWait(50);
            pcm += recorder.readAll();
            for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
                peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(pcm.constData() + i))));
            pcm.remove(0, pcm.size() - pcm.size() % 2); // keep an odd byte for the next read
        }
        recorder.terminate();
        if (!recorder.waitForFinished(3000)) {
            recorder.kill();
            recorder.waitForFinished(3000);
        }
        return peak;
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_server;
    QString m_parec;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSoundPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_playback.moc"
