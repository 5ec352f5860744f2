// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds as the program has them: a player loaded late, from the sounds module, at most once,
// and a program that carries on in silence when the module is missing or broken.
#include "deferred_sound_service.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Sound = SoundPlayer::Sound;

namespace {
class RecordingPlayer final : public SoundPlayer {
  public:
    explicit RecordingPlayer(QList<Sound> *played) : m_played(played) {}
    void play(Sound son) override { m_played->append(son); }

  private:
    QList<Sound> *m_played;
};
} // namespace

class TestDeferredSounds : public QObject {
    Q_OBJECT
  private slots:
    void init()
    {
        m_loads = 0;
        m_played.clear();
    }

    void nothingLoadsUntilAsked()
    {
        DeferredSoundService sounds(loader(true));
        QCOMPARE(m_loads, 0);
        QVERIFY(!sounds.isLoaded());
        sounds.load();
        sounds.load();
        QCOMPARE(m_loads, 1);
        QVERIFY(m_played.isEmpty());
    }

    void aSoundAskedBeforeLoadingLoadsThePlayerFirst()
    {
        DeferredSoundService sounds(loader(true));
        sounds.rightAnswer();
        sounds.bravo();
        sounds.seriesEnd();
        sounds.wrongAnswer();
        sounds.rightAnswer();
        QCOMPARE(m_loads, 1);
        QCOMPARE(m_played, (QList<Sound>{Sound::RightAnswer, Sound::Bravo, Sound::End, Sound::WrongAnswer,
                                         Sound::RightAnswer}));
    }

    void withoutAPlayerTheSeriesGoOnInSilence()
    {
        DeferredSoundService sounds(loader(false));
        sounds.load();
        sounds.rightAnswer();
        sounds.bravo();
        QCOMPARE(m_loads, 1); // not tried again at every sound
        QVERIFY(m_played.isEmpty());
    }

    void moduleFoundInTheFirstFolderThatHoldsOne()
    {
        QTemporaryDir empty;
        const std::unique_ptr<SoundPlayer> player =
            loadSoundModule({empty.path(), QStringLiteral(RAPIDO_MODULE_DIR)});
        QVERIFY(player);
        player->play(Sound::RightAnswer); // no audio output here: plays nothing, fails nothing
    }

    void missingOrBrokenModuleGivesNoPlayerAndAWarning()
    {
        QTemporaryDir broken;
        QFile fake(broken.filePath(QStringLiteral("librapidomath-lecteur-sons.so")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not a library");
        fake.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^rapidomath: no sounds, .*")));
        QVERIFY(!loadSoundModule({broken.path(), broken.filePath(QStringLiteral("absent"))}));
    }

  private:
    DeferredSoundService::Loader loader(bool available)
    {
        return [this, available]() -> std::unique_ptr<SoundPlayer> {
            ++m_loads;
            return available ? std::make_unique<RecordingPlayer>(&m_played) : nullptr;
        };
    }

    int m_loads = 0;
    QList<Sound> m_played;
};

int main(int argc, char *argv[])
{
    // No sound server to talk to: the module's player finds no output and stays quiet.
    qputenv("PULSE_SERVER", "unix:/nonexistent/rapidomath-no-sound");
    QApplication app(argc, argv);
    TestDeferredSounds test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deferred_sounds.moc"
