// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds really played: the test starts its own PulseAudio server with a null sink, records
// that sink's monitor while the player plays, and finds the sounds in the recording: every one of
// a long run of clicks, and the program's own sounds through the sounds module as the program
// loads it. Skipped, with the reason, where no such server can be started.
#include "deferred_sound_service.h"
#include "pcm_sound_player.h"
#include "sound_server.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using Sound = PcmSoundPlayer::Sound;
Q_DECLARE_METATYPE(PcmSoundPlayer::Sound)

// A fifth of full scale: the program's sounds peak far above it, silence and noise far below.
constexpr int kAudible = 32767 / 5;

class TestSoundPlayback : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        if (const QString problem = m_server.start(); !problem.isEmpty())
            QSKIP(qPrintable(problem));
        // The audio backend reads this the first time it is used, which is below.
        qputenv("PULSE_SERVER", m_server.address().toLocal8Bit());
    }

    // A pupil answering fast, for long: every click is heard, soon, and no stream stays open
    // between sounds.
    void everyClickIsHeard()
    {
        const std::optional<PcmClip> tick = decodeWave(tickWave());
        QVERIFY(tick);
        PcmSoundPlayer player({*tick, *tick, *tick, *tick});
        SinkRecording recording(m_server.address());
        QVERIFY(recording.start());

        constexpr int clicks = 200;
        std::vector<qint64> clickTimes;
        for (int i = 0; i < clicks; ++i) {
            // The tick (30 ms) has played and its stream closed before the next click.
            QTRY_VERIFY2_WITH_TIMEOUT(player.openStreams() == 0,
                                      qPrintable(QStringLiteral("before click %1").arg(i + 1)), 2000);
            clickTimes.push_back(steadyNowNs());
            player.play(Sound::RightAnswer);
            QTest::qWait(200);
        }
        QTRY_COMPARE(player.openStreams(), 0);
        QTest::qWait(500); // the last tick's way through the server and the recorder
        recording.stop();
        QCOMPARE(m_server.playbackStreams(), 0);

        std::vector<qint64> sounds;
        for (qsizetype at : recording.onsets(kTickHeard, 30))
            sounds.push_back(recording.sampleTimeNs(at));
        const ClickLatencies figures = pairClicksWithSounds(clickTimes, sounds);
        qInfo("%s", qPrintable(figures.summary()));
        QCOMPARE(figures.sounds, clicks);
        // Each within a second of its click (bench/sound_latency measures how soon).
        QCOMPARE(figures.heard, clicks);
    }

    // The way the program plays: the sounds module found beside the program, loaded late, each of
    // its sounds.
    void programsSoundModulePlays_data()
    {
        QTest::addColumn<Sound>("son");
        QTest::addRow("right answer") << Sound::RightAnswer;
        QTest::addRow("wrong answer") << Sound::WrongAnswer;
        QTest::addRow("Bravo") << Sound::Bravo;
        QTest::addRow("Fin") << Sound::End;
    }
    void programsSoundModulePlays()
    {
        QFETCH(Sound, son);
        std::unique_ptr<SoundPlayer> player = loadSoundModule({QStringLiteral(RAPIDO_MODULE_DIR)});
        QVERIFY(player);
        const int peak = loudestRecordedSample([&] { player->play(son); });
        QVERIFY2(peak > kAudible, qPrintable(QStringLiteral("loudest recorded sample %1").arg(peak)));
        // Its stream closed once played.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.playbackStreams(), 0, 5000);
    }

  private:
    // Records the null sink from before `play` runs until the sound is heard, or for five seconds
    // at the most; the loudest sample heard.
    int loudestRecordedSample(const std::function<void()> &play)
    {
        SinkRecording recording(m_server.address());
        if (!recording.start())
            return -1;
        const qsizetype from = qsizetype(recording.samples().size());
        play();
        int peak = 0;
        [[maybe_unused]] const bool heard = QTest::qWaitFor(
            [&] {
                const auto &samples = recording.samples();
                for (qsizetype i = from; i < qsizetype(samples.size()); ++i)
                    peak = std::max(peak, std::abs(int(samples[std::size_t(i)])));
                return peak > kAudible;
            },
            5000);
        return peak;
    }

    PrivateSoundServer m_server;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSoundPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_playback.moc"
