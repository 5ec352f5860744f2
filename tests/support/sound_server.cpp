// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cmath>

// Shares its clock with SinkRecording's sample times, so a click time and a sound time taken in
// one process can be subtracted directly.
qint64 steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
// A polite stop first; kill only when the process has not ended within three seconds, then wait
// once more for it to go.
void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}
} // namespace

PrivateSoundServer::PrivateSoundServer() = default;

PrivateSoundServer::~PrivateSoundServer()
{
    stopProcess(m_daemon);
}

QString PrivateSoundServer::start()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    // All three tools are needed: the daemon, parec to record and pactl to poll; a missing one
    // yields a reason string rather than a failure.
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        return QStringLiteral(
            "pulseaudio, parec or pactl is not installed (apt-get install pulseaudio pulseaudio-utils)");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    m_address = QStringLiteral("unix:") + socket;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing the home, runtime and state folders at the temporary folder keeps the daemon apart
    // from any other server and puts its files where the folder is removed.
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        env.insert(QString::fromLatin1(name), m_dir.path());
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // No configuration file: only the two modules needed. It ends by itself once idle for a
    // minute, should the test die before stopping it.
    m_daemon.start(pulseaudio,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=60"), QStringLiteral("--disallow-exit"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=nullsink"),
                    QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    if (!m_daemon.waitForStarted(3000))
        return QStringLiteral("pulseaudio would not start");
    QElapsedTimer clock;
    clock.start();
    // Ready means both the socket file exists and pactl can list through it; the loop gives up
    // after ten seconds, or at once when the daemon exits, and then returns whatever it printed.
    while (clock.elapsed() < 10000 && m_daemon.state() == QProcess::Running) {
        if (QFile::exists(socket) && playbackStreams() >= 0)
            return {};
        QThread::msleep(50);
    }
    m_daemon.waitForFinished(100);
    return QStringLiteral("pulseaudio did not answer: ") +
           QString::fromLocal8Bit(m_daemon.readAll()).trimmed();
}

int PrivateSoundServer::playbackStreams() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + m_address, QStringLiteral("list"),
                                          QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return -1;
    const QByteArray out = pactl.readAllStandardOutput().trimmed();
    // One line per stream, so the newline count plus one: "a\nb" counts 2, and no output means no
    // stream.
    return out.isEmpty() ? 0 : int(out.count('\n')) + 1;
}

SinkRecording::SinkRecording(QString serverAddress) : m_server(std::move(serverAddress))
{
    // Samples are read as they arrive through the event loop, so collect can stamp each read with
    // its arrival time.
    QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, &m_recorder, [this] { collect(); });
}

SinkRecording::~SinkRecording()
{
    stop();
}

bool SinkRecording::start()
{
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("--server=") + m_server, QStringLiteral("--device=nullsink.monitor"),
                      QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=10")});
    if (!m_recorder.waitForStarted(3000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Waits up to five seconds for the first samples, which also fixes a first origin; parec
    // running without delivering counts as a failure.
    while (m_samples.empty() && clock.elapsed() < 5000 && m_recorder.state() == QProcess::Running) {
        if (m_recorder.waitForReadyRead(100))
            collect();
    }
    return !m_samples.empty();
}

void SinkRecording::collect()
{
    const qint64 now = steadyNowNs();
    m_pending += m_recorder.readAllStandardOutput();
    // Samples are two bytes; an odd last byte stays in m_pending for the next read. With 5 bytes
    // pending, 2 samples are taken and 1 byte is kept.
    const qsizetype whole = m_pending.size() / 2;
    if (whole == 0)
        return;
    const auto *bytes = reinterpret_cast<const uchar *>(m_pending.constData());
    for (qsizetype i = 0; i < whole; ++i)
        m_samples.push_back(qFromLittleEndian<qint16>(bytes + 2 * i));
    m_pending.remove(0, whole * 2);
    // The last sample arrived now, so the recording began at the latest its length ago; the
    // piece that arrived with the least delay tells it best.
    const qint64 origin = now - qint64(m_samples.size()) * 1000000000 / kRate;
    if (!m_haveOrigin || origin < m_originNs)
        m_originNs = origin;
    m_haveOrigin = true;
}

void SinkRecording::stop()
{
    if (m_recorder.state() == QProcess::NotRunning)
        return;
    // Takes what is still buffered before the process goes.
    collect();
    stopProcess(m_recorder);
}

qint64 SinkRecording::sampleTimeNs(qsizetype index) const
{
    return m_originNs + qint64(index) * 1000000000 / kRate;
}

std::vector<qsizetype> SinkRecording::onsets(int level, int silenceMs) const
{
    std::vector<qsizetype> found;
    // For example 50 ms is 50 × 44100 / 1000 = 2205 samples. Since quietSince starts at 0, a sound
    // within the first silenceMs of the recording is not an onset.
    const qsizetype silence = qsizetype(silenceMs) * kRate / 1000;
    qsizetype quietSince = 0; // the recording starts in silence
    for (qsizetype i = 0; i < qsizetype(m_samples.size()); ++i) {
        if (std::abs(int(m_samples[std::size_t(i)])) <= level)
            continue;
        // Only the first loud sample after a long enough quiet starts a sound; every loud sample
        // moves quietSince past itself, so samples inside one tick never count again.
        if (i - quietSince >= silence)
            found.push_back(i);
        quietSince = i + 1;
    }
    return found;
}

QByteArray tickWave()
{
    // At 44100 Hz the 30 ms tick is 1323 frames and the 2 ms fade 88 frames; the edge factor ramps
    // from 0 to 1 over the first and last 88 frames, so the sound starts and ends at zero.
    constexpr int rate = SinkRecording::kRate, frames = rate * 30 / 1000, fade = rate * 2 / 1000;
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const double edge = std::min({1.0, double(i) / fade, double(frames - 1 - i) / fade});
        // Half of full scale, so the peak near 16384 stays well above kTickHeard.
        const double value = 0.5 * 32767 * edge * std::sin(2 * M_PI * 1000.0 * i / rate);
        qToLittleEndian<qint16>(qint16(std::lround(value)), pcm.data() + 2 * i);
    }
    QByteArray wave("RIFF");
    auto add32 = [&wave](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        wave.append(bytes, 4);
    };
    auto add16 = [&wave](quint16 v) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        wave.append(bytes, 2);
    };
    // The RIFF size counts the 36 header bytes after it plus the data; then a 16-byte fmt chunk
    // whose byte rate is rate × 2 and block align 2 for one 16-bit channel.
    add32(quint32(36 + pcm.size()));
    wave.append("WAVEfmt ");
    add32(16);
    add16(1); // linear PCM
    add16(1); // mono
    add32(rate);
    add32(rate * 2);
    add16(2);
    add16(16);
    wave.append("data");
    add32(quint32(pcm.size()));
    return wave + pcm;
}

double ClickLatencies::medianMs() const
{
    if (delays.empty())
        return 0;
    // Sorts a copy so delays keep their click order. With an even count the two middle values are
    // averaged: 10, 20, 30 and 40 give 25.
    std::vector<double> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double ClickLatencies::worstMs() const
{
    return delays.empty() ? 0 : *std::max_element(delays.begin(), delays.end());
}

QString ClickLatencies::summary() const
{
    return QStringLiteral("%1/%2 clicks heard (%3 sounds), click to sound: median %4 ms, worst %5 ms")
        .arg(heard)
        .arg(clicks)
        .arg(sounds)
        .arg(medianMs(), 0, 'f', 1)
        .arg(worstMs(), 0, 'f', 1);
}

ClickLatencies pairClicksWithSounds(const std::vector<qint64> &clicksNs, const std::vector<qint64> &soundsNs)
{
    constexpr qint64 kSecond = 1000000000;
    ClickLatencies result;
    result.clicks = int(clicksNs.size());
    result.sounds = int(soundsNs.size());
    std::size_t next = 0;
    for (qint64 click : clicksNs) {
        // Both lists are taken in time order; a sound before this click is passed for good, so it
        // counts among the sounds but is never paired.
        while (next < soundsNs.size() && soundsNs[next] < click)
            ++next; // a sound from before this click
        // Paired only within a second, inclusive. For example clicks at 0 and 2 s with sounds at
        // 0.1, 0.15 and 3.5 s: the first pairs with 0.1 (100 ms), the second passes 0.15 and finds
        // 3.5 too late, so 1 of 2 is heard.
        if (next < soundsNs.size() && soundsNs[next] - click <= kSecond) {
            result.delays.push_back(double(soundsNs[next] - click) / 1e6);
            ++result.heard;
            ++next;
        }
    }
    return result;
}
