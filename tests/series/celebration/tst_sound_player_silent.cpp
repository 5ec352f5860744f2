// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds on a machine without a sound server: asking for them neither fails nor leaves a
// stream open, and the program says nothing about it on the console, the sounds module loaded as
// the program loads it included.
#include "deferred_sound_service.h"
#include "pcm_sound_player.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Sound = PcmSoundPlayer::Sound;

namespace {
constexpr char kNoServer[] = "unix:/nonexistent/rapidomath-no-sound";
constexpr char kThroughModule[] = "--play-through-module";

// What the child process does: the program's way, the module loaded late and every sound asked for.
int playThroughModule()
{
    DeferredSoundService sounds([] { return loadSoundModule({QStringLiteral(RAPIDO_MODULE_DIR)}); });
    sounds.load();
    sounds.rightAnswer();
    sounds.wrongAnswer();
    sounds.bravo();
    sounds.seriesEnd();
    QTest::qWait(200);
    return 0;
}
} // namespace

class TestSoundPlayerSilent : public QObject {
    Q_OBJECT
  private slots:
    void staysQuietWithoutAServer()
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("pulse|audio"), QRegularExpression::CaseInsensitiveOption));
        PcmSoundPlayer player;
        for (Sound son : {Sound::RightAnswer, Sound::Bravo, Sound::End, Sound::WrongAnswer}) {
            QVERIFY(player.isReady(son));
            player.play(son);
        }
        QCOMPARE(player.openStreams(), 0);
    }

    void theModuleSaysNothingOnTheConsole()
    {
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLatin1(kNoServer));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kThroughModule)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardError()), QString());
    }
};

int main(int argc, char *argv[])
{
    // No sound server to talk to.
    qputenv("PULSE_SERVER", kNoServer);
    QApplication app(argc, argv);
    if (app.arguments().contains(QLatin1String(kThroughModule)))
        return playThroughModule();
    TestSoundPlayerSilent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_player_silent.moc"
