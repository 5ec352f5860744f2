// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds really played: the test starts its own PulseAudio server with a null sink, records
// that sink's monitor while the player plays, and finds the sounds in the recording: every one of
// a long run of clicks, and the program's own sounds through the sounds module as the program
// loads it. Skipped, with the reason, where no such server can be started.
#include "deferred_sound_service.h"
#include "pcm_sound_player.h"
#include "sound_server.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>
#include <numeric>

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

    // The way the program plays: the sounds module found beside the program, loaded late; each
    // of its sounds heard whole (its end not cut off as its stream closes), and its stream closed
    // once played.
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
        QFile file(PcmSoundPlayer::resourcePath(son));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<PcmClip> clip = decodeWave(file.readAll());
        QVERIFY(clip);
        // The recording is in mono: the channels' mean, as the server mixes them down.
        const int channels = clip->format.channelCount();
        const auto *frames = reinterpret_cast<const qint16 *>(clip->pcm.constData());
        std::vector<qint16> mono;
        for (qsizetype i = 0; i + channels <= clip->pcm.size() / 2; i += channels)
            mono.push_back(qint16(std::accumulate(frames + i, frames + i + channels, 0) / channels));
        const Heard expected = heard(mono, clip->format.sampleRate());

        std::unique_ptr<SoundPlayer> player = loadSoundModule({QStringLiteral(RAPIDO_MODULE_DIR)});
        QVERIFY(player);
        SinkRecording recording(m_server.address());
        QVERIFY(recording.start());
        const std::size_t from = recording.samples().size();
        player->play(son);
        QTest::qWait(int(clip->durationMs()));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.playbackStreams(), 0, 5000);
        QTest::qWait(300);
        recording.stop();

        const Heard got = heard({recording.samples().begin() + qsizetype(from), recording.samples().end()},
                                SinkRecording::kRate);
        QVERIFY2(got.peak > kAudible, qPrintable(QStringLiteral("loudest recorded sample %1").arg(got.peak)));
        QVERIFY2(got.spanMs >= expected.spanMs - 30,
                 qPrintable(QStringLiteral("heard for %1 ms of %2").arg(got.spanMs).arg(expected.spanMs)));
    }

  private:
    struct Heard {
        int peak = 0;
        qint64 spanMs = 0; ///< from the first sample clearly heard to the last
    };
    static Heard heard(const std::vector<qint16> &samples, int rate)
    {
        Heard result;
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < qsizetype(samples.size()); ++i) {
            const int level = std::abs(int(samples[std::size_t(i)]));
            result.peak = std::max(result.peak, level);
            if (level > kAudible / 20) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        result.spanMs = first < 0 ? 0 : qint64(last - first) * 1000 / rate;
        return result;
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
