// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud really heard: the test starts its own PulseAudio server with a null sink, and a
// speech-dispatcher of its own that plays into it, loads the speech module as the program does,
// and finds each question said in the recording of the sink, soon after it was asked for. Skipped,
// with the reason, where speech-dispatcher is not installed or no such server can be started.
#include "sound_server.h"
#include "speech_service.h"
#include "spoken_question.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Speech peaks far above it; silence and the server's noise stay far below.
constexpr int kSpeechHeard = 32767 / 20;
// Longer than any pause between the words of a question.
constexpr int kSilenceBetweenQuestionsMs = 500;

class TestSpeechPlayback : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        if (!speechServerInstalled())
            return;
        m_serverProblem = m_server.start();
        if (!m_serverProblem.isEmpty())
            return;
        qputenv("PULSE_SERVER", m_server.address().toLocal8Bit());
        // A speech-dispatcher of the test's own, started by the module on first use as on a pupil's
        // computer: its socket in a folder of the test's, its sound into the test's server.
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    // The test's speech-dispatcher leaves by itself once no client is left; should it hang (a sound
    // server gone), it is stopped here, by the process id it wrote.
    void cleanupTestCase()
    {
        QFile pidFile(m_runtime.filePath(QStringLiteral("speech-dispatcher/pid/speech-dispatcher.pid")));
        if (!pidFile.open(QIODevice::ReadOnly))
            return;
        bool read = false;
        const qint64 pid = pidFile.readAll().trimmed().toLongLong(&read);
        QTest::qWait(6000); // its own time to leave
        if (read && pid > 1 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), QString::number(pid)});
    }

    // A module that cannot be loaded: the voice is unavailable and says why, in French.
    void aModuleThatDoesNotLoadSaysWhy()
    {
        DeferredSpeechService speech([] { return true; },
                                     [] { return loadSpeechModule({QStringLiteral("/nonexistent")}); });
        QCOMPARE(speech.unavailableReason(), QString());
        speech.say(QStringLiteral("cinq"));
        QVERIFY(speech.isLoaded());
        QVERIFY2(speech.unavailableReason().contains(QStringLiteral("n'a pas pu démarrer")),
                 qPrintable(speech.unavailableReason()));
    }

    // As in the program: the module is loaded once the window is up and starts its engine in its
    // own thread (the window goes on meanwhile); then each question is heard within a second of
    // its key.
    void questionsAreHeardSoonAfterTheKey()
    {
        if (!speechServerInstalled())
            QSKIP("speech-dispatcher n'est pas installé sur cet ordinateur (paquets speech-dispatcher et "
                  "speech-dispatcher-espeak-ng) : rien à écouter.");
        if (!m_serverProblem.isEmpty())
            QSKIP(qPrintable(m_serverProblem));
        SinkRecording recording(m_server.address());
        QVERIFY(recording.start());
        DeferredSpeechService speech(speechServerInstalled,
                                     [] { return loadSpeechModule({QStringLiteral(RAPIDO_MODULE_DIR)}); });
        const qint64 loadStart = steadyNowNs();
        speech.prepare();
        const double loadMs = double(steadyNowNs() - loadStart) / 1e6;
        // The window would not wait for this: loading the module returns at once.
        QVERIFY2(loadMs < 500, qPrintable(QStringLiteral("prepare() held the window %1 ms").arg(loadMs)));
        QTRY_VERIFY_WITH_TIMEOUT(speech.isReady(), 120000);
        qInfo("module loaded in %.0f ms, engine up %.1f s later (the server started and its voices listed)",
              loadMs, double(steadyNowNs() - loadStart) / 1e9);
        QCOMPARE(speech.unavailableReason(), QString());
        QTest::qWait(1000); // the warm-up's silent text

        const QStringList questions{QStringLiteral(" 45 + 9"), QStringLiteral("3,5 x 10"),
                                    QStringLiteral(" 72 : 8"), QStringLiteral("( 7 +  9 ) x  2")};
        std::vector<qint64> keys;
        for (const QString &question : questions) {
            keys.push_back(steadyNowNs());
            speech.say(spokenQuestion::words(question));
            // Said whole, then a silence that tells it from the next.
            QTest::qWait(4000);
        }
        recording.stop();
        QCOMPARE(speech.unavailableReason(), QString());

        std::vector<qint64> heard;
        for (qsizetype at : recording.onsets(kSpeechHeard, kSilenceBetweenQuestionsMs))
            heard.push_back(recording.sampleTimeNs(at));
        const ClickLatencies figures = pairClicksWithSounds(keys, heard);
        qInfo("%s", qPrintable(figures.summary()));
        // Each within a second of its key. (A question may be heard in parts: its commas are
        // pauses, and a busy computer's playback may leave a gap.)
        QCOMPARE(figures.heard, int(questions.size()));
        // Nothing before the first key: the warm-up's text is silent.
        QVERIFY(!heard.empty() && heard.front() >= keys.front());
    }

  private:
    PrivateSoundServer m_server;
    QString m_serverProblem;
    QTemporaryDir m_runtime;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSpeechPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speech_playback.moc"
