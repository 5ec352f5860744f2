// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

/// Now, in nanoseconds, on the steady clock the recordings and the clicks share.
qint64 steadyNowNs();

/// A PulseAudio server of the test's own, beside any other (its own runtime and state folders),
/// with one null sink, "nullsink", the default, whose monitor SinkRecording records.
class PrivateSoundServer {
  public:
    PrivateSoundServer();
    ~PrivateSoundServer();

    /// Starts the server and waits until it answers: empty, or why it could not start.
    QString start();
    /// The address to give the clients (PULSE_SERVER, parec's --server).
    QString address() const { return m_address; }
    /// Playback streams open in the server now, as pactl lists them; -1 if it could not ask.
    int playbackStreams() const;

  private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

/// The null sink's monitor, recorded in mono 16-bit PCM, with the time of every sample.
class SinkRecording {
  public:
    static constexpr int kRate = 44100;

    explicit SinkRecording(QString serverAddress);
    ~SinkRecording();

    /// Starts recording and waits until the recording delivers; false if it did not.
    bool start();
    /// Reads what has arrived; also done by the event loop as it arrives.
    void collect();
    /// Stops recording, keeping what was recorded.
    void stop();

    const std::vector<qint16> &samples() const { return m_samples; }
    /// When a sample was played into the sink, on steadyNowNs()'s clock: at the latest, as a
    /// sample is known only once it has arrived (so a latency measured with it is never too short).
    qint64 sampleTimeNs(qsizetype index) const;
    /// The first sample of each sound heard: louder than `level` after at least `silenceMs` of
    /// samples no louder than it.
    std::vector<qsizetype> onsets(int level, int silenceMs) const;

  private:
    QString m_server;
    QProcess m_recorder;
    std::vector<qint16> m_samples;
    QByteArray m_pending; // an odd byte waiting for its pair
    qint64 m_originNs = 0;
    bool m_haveOrigin = false;
};

/// A WAVE file of a short tick (30 ms at 1 kHz, mono, 44.1 kHz, rising and falling in 2 ms): a
/// sound short enough for many to be told apart in a recording.
QByteArray tickWave();
/// The loudness above which a sample of the tick is heard, well under the tick's peak.
constexpr int kTickHeard = 32767 / 10;

/// How quickly and how surely clicks were followed by their sounds.
struct ClickLatencies {
    int clicks = 0;
    int heard = 0;              ///< clicks followed by a sound of their own within a second
    int sounds = 0;             ///< sounds heard in all
    std::vector<double> delays; ///< milliseconds from a heard click to its sound, in click order
    double medianMs() const;
    double worstMs() const;
    QString summary() const;
};

/// Pairs each click with the first sound not yet paired that starts after it, within a second.
ClickLatencies pairClicksWithSounds(const std::vector<qint64> &clicksNs, const std::vector<qint64> &soundsNs);
