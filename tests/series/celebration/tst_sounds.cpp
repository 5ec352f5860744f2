// SPDX-License-Identifier: GPL-3.0-or-later
// The four sounds embedded in the program: their exact format and length, and that they play
// cleanly (audible, never at full scale, silent at both ends so nothing clicks).
#include "qt_sound_player.h"
#include "wav_reader.h"

#include <QFile>
#include <QTest>
#include <cstdlib>

using Sound = QtSoundPlayer::Sound;
Q_DECLARE_METATYPE(QtSoundPlayer::Sound)

namespace {

WaveFile readWave(Sound son)
{
    // The service plays from a qrc: URL; the same file reads from ":/...".
    QFile file(QLatin1Char(':') + QtSoundPlayer::url(son).path());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("embedded sound missing: %s", qPrintable(file.fileName()));
    const std::optional<WaveFile> wave = WaveFile::parse(file.readAll());
    if (!wave)
        qFatal("not a WAVE file: %s", qPrintable(file.fileName()));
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
