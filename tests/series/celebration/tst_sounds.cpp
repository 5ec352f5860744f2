// SPDX-License-Identifier: GPL-3.0-or-later
// The four sounds embedded in the program: their exact format and length, that they play
// cleanly (audible, never at full scale, silent at both ends so nothing clicks), and that the
// player decodes them as they are, and refuses what it cannot play.
#include "pcm_sound_player.h"
#include "wav_reader.h"

#include <QFile>
#include <QTest>
#include <cstdlib>

using Sound = PcmSoundPlayer::Sound;
Q_DECLARE_METATYPE(PcmSoundPlayer::Sound)

namespace {

QByteArray embedded(Sound son)
{
    QFile file(PcmSoundPlayer::resourcePath(son));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("embedded sound missing: %s", qPrintable(file.fileName()));
    return file.readAll();
}

WaveFile readWave(Sound son)
{
    const std::optional<WaveFile> wave = WaveFile::parse(embedded(son));
    if (!wave)
        qFatal("not a WAVE file: %s", qPrintable(PcmSoundPlayer::resourcePath(son)));
    return *wave;
}

void sounds()
{
    QTest::addColumn<Sound>("son");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("dataBytes");
    QTest::addRow("right answer") << Sound::RightAnswer << 2 << 13921 << 55684;
    QTest::addRow("Bravo") << Sound::Bravo << 1 << 34992 << 69984;
    QTest::addRow("Fin") << Sound::End << 2 << 20191 << 80764;
    QTest::addRow("wrong answer") << Sound::WrongAnswer << 1 << 5292 << 10584;
}

} // namespace

class TestSounds : public QObject {
    Q_OBJECT
  private slots:
    void formatAndLength_data() { sounds(); }
    void formatAndLength()
    {
        QFETCH(Sound, son);
        QFETCH(int, channels);
        QFETCH(int, frames);
        QFETCH(int, dataBytes);
        const WaveFile w = readWave(son);
        QCOMPARE(w.formatTag, 1); // linear PCM
        QCOMPARE(w.channels, channels);
        QCOMPARE(w.sampleRate, 22050u);
        QCOMPARE(w.bitsPerSample, 16);
        QCOMPARE(w.blockAlign, 2 * channels);
        QCOMPARE(w.byteRate, 22050u * 2 * channels);
        QCOMPARE(int(w.dataBytes), dataBytes);
        QCOMPARE(w.frames(), frames);

        // The player's own reading: the same samples, as they are.
        const std::optional<PcmClip> clip = decodeWave(embedded(son));
        QVERIFY(clip);
        QCOMPARE(clip->format.sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(clip->format.channelCount(), channels);
        QCOMPARE(clip->format.sampleRate(), 22050);
        QCOMPARE(clip->pcm.size(), dataBytes);
        QCOMPARE(clip->pcm, embedded(son).right(dataBytes));
    }

    void refusesWhatItCannotPlay_data()
    {
        QTest::addColumn<QByteArray>("wave");
        const QByteArray good = embedded(Sound::WrongAnswer);
        QByteArray eightBit = good;
        eightBit[34] = 8; // bits per sample
        QByteArray compressed = good;
        compressed[20] = 3; // floating point
        QByteArray noData = good;
        noData.replace(36, 4, "junk");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("not a WAVE file") << QByteArray("RIFF\x04\0\0\0AVI LIST", 16);
        QTest::addRow("cut short") << good.left(good.size() - 1000);
        QTest::addRow("8-bit samples") << eightBit;
        QTest::addRow("not linear PCM") << compressed;
        QTest::addRow("no data chunk") << noData;
    }
    void refusesWhatItCannotPlay()
    {
        QFETCH(QByteArray, wave);
        QVERIFY(!decodeWave(wave));
    }

    void playsCleanly_data() { sounds(); }
    void playsCleanly()
    {
        QFETCH(Sound, son);
        const WaveFile w = readWave(son);
        constexpr int fullScale = 32767;
        for (int c = 0; c < w.channels; ++c) {
            int peak = 0;
            for (int i = 0; i < w.frames(); ++i)
                peak = std::max(peak, std::abs(int(w.at(i, c))));
            // Heard on every channel, with headroom: a sound that reaches full scale has clipped.
            QVERIFY2(peak > fullScale / 4, qPrintable(QStringLiteral("channel %1 peak %2").arg(c).arg(peak)));
            QVERIFY2(peak < fullScale * 9 / 10,
                     qPrintable(QStringLiteral("channel %1 peak %2").arg(c).arg(peak)));
            // Starts and ends at silence, rising and falling smoothly: no click when the
            // loudspeaker starts or stops.
            for (int i = 0; i < 8; ++i) {
                QVERIFY2(std::abs(w.at(i, c)) <= 100, qPrintable(QStringLiteral("start frame %1").arg(i)));
                QVERIFY2(std::abs(w.at(w.frames() - 1 - i, c)) <= 100,
                         qPrintable(QStringLiteral("end frame %1").arg(i)));
            }
            QCOMPARE(w.at(0, c), 0);
            QCOMPARE(w.at(w.frames() - 1, c), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
