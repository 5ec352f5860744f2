// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QVariant>

namespace {

// How often a stream that has handed all its sound to the server asks whether it has been played.
constexpr int kPlayedPollMs = 20;
// How long a stopped stream is kept before it is deleted. Qt 6.4's PulseAudio output hands the
// server's late answers about a stream (from the server's own thread) to the stream object: one
// deleted at once after stop() made the program crash, now and then, a moment later.
constexpr int kStoppedStreamLifeMs = 5000;
// The moment a stream stopped, on the player's clock, kept on the stream.
constexpr const char *kStoppedAt = "stoppedAt";
// What the server needs to answer about a stream just stopped, when the player itself goes.
constexpr int kServerAnswerMs = 300;

QtMessageHandler s_previousHandler = nullptr;

// Qt's audio backend tells on the console that it found no sound server; for this program that
// only means a run without sounds.
void dropSoundServerWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

/// The default audio output; null with no sound server. The first call starts Qt's audio backend,
/// which looks for the server then, once for the run.
QAudioDevice defaultOutput()
{
    static bool backendStarted = false;
    if (!backendStarted) {
        backendStarted = true;
        s_previousHandler = qInstallMessageHandler(dropSoundServerWarnings);
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        qInstallMessageHandler(s_previousHandler);
        return output;
    }
    return QMediaDevices::defaultAudioOutput();
}

PcmClip embeddedClip(SoundPlayer::Sound son)
{
    QFile file(PcmSoundPlayer::resourcePath(son));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeWave(file.readAll()).value_or(PcmClip{});
}

} // namespace

PcmSoundPlayer::PcmSoundPlayer()
    : PcmSoundPlayer({embeddedClip(Sound::RightAnswer), embeddedClip(Sound::Bravo), embeddedClip(Sound::End),
                      embeddedClip(Sound::WrongAnswer)})
{
}

PcmSoundPlayer::PcmSoundPlayer(std::array<PcmClip, 4> clips) : m_clips(std::move(clips))
{
    m_clock.start();
    // Stopped streams are deleted here, a few at a time, never through deleteLater(): a deferred
    // deletion can run inside the event loop that deleting another stream runs, and delete a
    // stream twice.
    m_reaper.setInterval(kStoppedStreamLifeMs / 5);
    QObject::connect(&m_reaper, &QTimer::timeout, &m_streams, [this] { deleteStoppedStreams(); });
    // The audio backend is started now, in the module loaded after the first frame, so that the
    // first sound does not wait for it.
    defaultOutput();
}

PcmSoundPlayer::~PcmSoundPlayer()
{
    // Deleting a stream runs the event loop (Qt 6.4's PulseAudio output does, as it closes), so the
    // streams are cut from the player first: no timer or signal of theirs may reach it while it
    // goes. Those still playing are stopped, and the server's answers about the last streams
    // stopped are let in before they are deleted (see kStoppedStreamLifeMs).
    m_reaper.stop();
    m_reaping = true;
    QList<QAudioSink *> streams = m_streams.findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly);
    streams += m_stopped.findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly);
    for (QAudioSink *stream : std::as_const(streams)) {
        QObject::disconnect(stream, &QAudioSink::stateChanged, nullptr, nullptr);
        qDeleteAll(stream->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
        if (stream->parent() == &m_streams) {
            stream->stop();
            m_lastStop.start();
        }
        stream->setParent(nullptr);
    }
    if (m_lastStop.isValid() && !m_lastStop.hasExpired(kServerAnswerMs))
        QThread::msleep(ulong(kServerAnswerMs - m_lastStop.elapsed()));
    qDeleteAll(streams);
}

void PcmSoundPlayer::deleteStoppedStreams()
{
    // Deleting a stream runs the event loop, which may bring this timer's next tick: that tick
    // finds the work under way and leaves it. Each stream leaves the list before it is deleted.
    if (m_reaping)
        return;
    m_reaping = true;
    for (QAudioSink *stream : m_stopped.findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly)) {
        if (m_clock.elapsed() - stream->property(kStoppedAt).toLongLong() < kStoppedStreamLifeMs)
            continue;
        stream->setParent(nullptr);
        delete stream;
    }
    m_reaping = false;
    if (m_stopped.children().isEmpty())
        m_reaper.stop();
}

QString PcmSoundPlayer::resourcePath(Sound son)
{
    switch (son) {
    case Sound::RightAnswer:
        return QStringLiteral(":/sons/bonne-reponse.wav");
    case Sound::Bravo:
        return QStringLiteral(":/sons/bravo.wav");
    case Sound::WrongAnswer:
        return QStringLiteral(":/sons/mauvaise-reponse.wav");
    case Sound::End:
        break;
    }
    return QStringLiteral(":/sons/fin.wav");
}

void PcmSoundPlayer::play(Sound son)
{
    const PcmClip &clip = m_clips[std::size_t(son)];
    if (clip.pcm.isEmpty())
        return;
    // Asked each time: an output plugged in or chosen since the start is the one used.
    const QAudioDevice output = defaultOutput();
    if (output.isNull())
        return;

    // The clip's bytes are shared, not copied. The stream owns its source, and is deleted with it
    // once closed. It is made without a parent, and given one after: Qt 6.4 gives the parent given
    // to the stream to the stream's own platform object as well, which the stream deletes.
    auto *stream = new QAudioSink(output, clip.format);
    stream->setParent(&m_streams);
    auto *source = new QBuffer(stream);
    source->setData(clip.pcm);
    source->open(QIODevice::ReadOnly);
    ++m_openStreams;
    auto close = [this, stream] {
        if (stream->parent() != &m_streams)
            return; // closed already
        stream->stop();
        for (QTimer *played : stream->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
            played->stop();
        stream->setParent(&m_stopped);
        stream->setProperty(kStoppedAt, m_clock.elapsed());
        m_lastStop.start();
        if (!m_reaper.isActive())
            m_reaper.start();
        --m_openStreams;
    };
    // Idle: all the clip has gone to the server, which still has the end of it to play; closing
    // the stream now would cut that off. It is closed once the server has played it all, as the
    // stream's position tells, or at the latest two seconds after that should have happened.
    const qint64 lengthUs = clip.format.durationForBytes(qint32(clip.pcm.size()));
    QObject::connect(
        stream, &QAudioSink::stateChanged, stream, [stream, close, lengthUs](QAudio::State state) {
            if (state == QAudio::StoppedState && stream->error() != QAudio::NoError) {
                close();
            } else if (state == QAudio::IdleState && !stream->findChild<QTimer *>()) {
                auto *played = new QTimer(stream);
                QElapsedTimer waited;
                waited.start();
                QObject::connect(played, &QTimer::timeout, stream, [stream, close, lengthUs, waited] {
                    if (stream->processedUSecs() >= lengthUs || waited.elapsed() > lengthUs / 1000 + 2000)
                        close();
                });
                played->start(kPlayedPollMs);
            }
        });
    stream->start(source);
    if (stream->error() != QAudio::NoError)
        close();
}
