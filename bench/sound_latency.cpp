// SPDX-License-Identifier: GPL-3.0-or-later
// From a click to its sound: plays a short tick many times in a row into a null sink of a private
// sound server, records the sink, and prints how many ticks were heard and how late each started
// after its play call (median and worst). Two players compared: the program's (each sound from
// memory into an output stream of its own) and Qt's QSoundEffect, which it replaced.
//   sound-latency [player|qsoundeffect] [COUNT] [SPACING_MS]
#include "pcm_sound_player.h"
#include "sound_server.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1, QStringLiteral("player"));
    const int count = args.value(2, QStringLiteral("200")).toInt();
    const int spacingMs = args.value(3, QStringLiteral("150")).toInt();

    PrivateSoundServer server;
    if (const QString problem = server.start(); !problem.isEmpty()) {
        std::fprintf(stderr, "no sound server: %s\n", qPrintable(problem));
        return 77;
    }
    qputenv("PULSE_SERVER", server.address().toLocal8Bit());

    std::function<void()> play;
    std::unique_ptr<PcmSoundPlayer> player;
    std::unique_ptr<QSoundEffect> effect;
    QTemporaryDir dir;
    if (which == QLatin1String("qsoundeffect")) {
        const QString file = dir.filePath(QStringLiteral("tick.wav"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(tickWave()) < 0)
            return 1;
        out.close();
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file));
        if (!QTest::qWaitFor([&] { return effect->status() == QSoundEffect::Ready; }, 5000)) {
            std::fprintf(stderr, "the sound effect did not load\n");
            return 1;
        }
        play = [&] { effect->play(); };
    } else {
        const PcmClip tick = decodeWave(tickWave()).value();
        player = std::make_unique<PcmSoundPlayer>(std::array<PcmClip, 4>{tick, tick, tick, tick});
        play = [&] { player->play(SoundPlayer::Sound::RightAnswer); };
    }

    SinkRecording recording(server.address());
    if (!recording.start()) {
        std::fprintf(stderr, "the sink could not be recorded\n");
        return 1;
    }
    QTest::qWait(300);
    std::vector<qint64> clicks;
    int streamsLeftOpen = 0;
    for (int i = 0; i < count; ++i) {
        if (player && player->openStreams() > 0)
            ++streamsLeftOpen;
        clicks.push_back(steadyNowNs());
        play();
        QTest::qWait(spacingMs);
    }
    QTest::qWait(1500);
    recording.stop();

    std::vector<qint64> sounds;
    for (qsizetype at : recording.onsets(kTickHeard, 30))
        sounds.push_back(recording.sampleTimeNs(at));
    const ClickLatencies figures = pairClicksWithSounds(clicks, sounds);
    std::printf("%s, %d ticks %d ms apart: %s\n", qPrintable(which), count, spacingMs,
                qPrintable(figures.summary()));
    if (player)
        std::printf("  clicks finding a stream still open: %d; streams open in the server after: %d\n",
                    streamsLeftOpen, server.playbackStreams());
    return 0;
}
