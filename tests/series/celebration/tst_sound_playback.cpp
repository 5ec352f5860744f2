// SPDX-License-Identifier: GPL-3.0-or-later
// The right-answer sound really played: the test starts its own PulseAudio server with a null
// sink, records that sink's monitor while the service plays, and finds the chime in the
// recording. Skipped, with the reason, where no such server can be started.
#include "qt_sound_service.h"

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

using Son = QtSoundService::Son;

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

    void soundsLoadWhenTheServiceStarts()
    {
        QtSoundService service;
        for (Son son : {Son::BonneReponse, Son::Bravo, Son::Fin}) {
            QVERIFY(service.effet(son));
            QCOMPARE(service.effet(son)->source(), QtSoundService::adresse(son));
            QTRY_COMPARE(service.effet(son)->status(), QSoundEffect::Ready);
        }
    }

    void rightAnswerSoundReachesTheSink()
    {
        QtSoundService service;
        QVERIFY(service.effet(Son::BonneReponse));
        const QSoundEffect &chime = *service.effet(Son::BonneReponse);
        QTRY_COMPARE(chime.status(), QSoundEffect::Ready);

        QProcess recorder;
        recorder.start(m_parec, {QStringLiteral("--server=") + m_server,
                                 QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                 QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20")});
        QVERIFY(recorder.waitForStarted(3000));
        // Recording from the start: wait until the recorder's stream delivers (silence) data.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.bytesAvailable() > 0, 5000);
        QByteArray pcm = recorder.readAll();

        service.bonneReponse();
        QTRY_VERIFY_WITH_TIMEOUT(chime.isPlaying(), 2000);
        // On a real output the effect plays to its end (0.63 s) and stops; with nowhere to play
        // it would never stop.
        QTRY_VERIFY_WITH_TIMEOUT(!chime.isPlaying(), 5000);
        QTest::qWait(300);
        recorder.terminate();
        if (!recorder.waitForFinished(3000)) {
            recorder.kill();
            recorder.waitForFinished(3000);
        }
        pcm += recorder.readAll();

        int peak = 0;
        for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(pcm.constData() + i))));
        QVERIFY2(
            peak > 32767 / 5,
            qPrintable(QStringLiteral("loudest recorded sample %1 of %2 bytes").arg(peak).arg(pcm.size())));
    }

  private:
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
