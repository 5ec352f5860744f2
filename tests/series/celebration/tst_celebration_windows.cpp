// SPDX-License-Identifier: GPL-3.0-or-later
// The Bravo and Fin windows driven through the main window's Timer2 and Timer3 ticks: when they
// open and close, their sound, the Bravo animation, and a reset during a display.
#include "assembly.h"
#include "celebration_controller.h"
#include "contour_rectangle.h"
#include "frm_bravo.h"
#include "frm_fin.h"
#include "main_window.h"
#include "recording_sounds.h"
#include "test_env.h"
#include "window_controls.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

enum class CelebrationWindow { Bravo, End };

/// The program's main window, with the greetings driven tick by tick.
struct Fixture {
    TestEnv env;
    RecordingSounds sounds;
    std::unique_ptr<RapidomCalMen> window;
    CelebrationController *controller = nullptr;

    Fixture()
    {
        AppServices services = env.services();
        services.sounds = &sounds;
        window.reset(assembleMainWindow(services));
        controller = window->findChild<CelebrationController *>();
    }

    void tick(CelebrationWindow a)
    {
        a == CelebrationWindow::Bravo ? controller->onTimer2() : controller->onTimer3();
    }
    QWidget *shown(CelebrationWindow a) const
    {
        QWidget *w = a == CelebrationWindow::Bravo ? static_cast<QWidget *>(controller->bravo())
                                                   : controller->endWindow();
        return w && w->isVisible() ? w : nullptr;
    }
    int tops(CelebrationWindow a) const
    {
        return a == CelebrationWindow::Bravo ? controller->TopsBravo() : controller->TopsFin();
    }
};

int visibleRectangles(const frmBravo *w)
{
    int n = 0;
    for (const ContourRectangle *r : w->Ligne)
        n += r->isVisible() ? 1 : 0;
    return n;
}

/// The rectangles shown are the outermost ones: no gap from the outside in.
bool shownFromOutside(const frmBravo *w)
{
    const int n = visibleRectangles(w);
    for (int i = 0; i < 6; ++i)
        if (w->Ligne[std::size_t(i)]->isVisible() != (i < n))
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(CelebrationWindow)

class TestCelebrationWindows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        // Bringing a window to the front means nothing offscreen; its warning is noise here.
        s_precedent = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.contains(QLatin1String("does not support raise()")))
                    s_precedent(type, context, message);
            });
    }

    void displaysOpenAndCloseAtTheirTicks_data()
    {
        QTest::addColumn<CelebrationWindow>("affichage");
        QTest::addColumn<int>("lastShownTick");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("title");
        QTest::addRow("Bravo: ticks 1 to 3") << CelebrationWindow::Bravo << 3 << "bravo"
                                             << "Bravo !";
        QTest::addRow("Fin: ticks 1 and 2") << CelebrationWindow::End << 2 << "fin"
                                            << "Fin";
    }
    void displaysOpenAndCloseAtTheirTicks()
    {
        QFETCH(CelebrationWindow, affichage);
        QFETCH(int, lastShownTick);
        QFETCH(QString, sound);
        QFETCH(QString, title);
        Fixture f;
        QVERIFY(!f.window->soundsOn()); // the switch governs only the right-answer sound and the beep
        QVERIFY(!f.shown(affichage));

        f.tick(affichage);
        QPointer<QWidget> first = f.shown(affichage);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), title);
        QCOMPARE(f.sounds.joues, QStringList{sound});

        for (int tick = 2; tick <= lastShownTick + 3; ++tick) {
            f.tick(affichage);
            QCOMPARE(f.tops(affichage), tick);
            if (tick <= lastShownTick)
                QCOMPARE(f.shown(affichage), first.data()); // brought to the front, not reopened
            else
                QVERIFY2(!f.shown(affichage), qPrintable(QStringLiteral("still shown at tick %1").arg(tick)));
        }
        QCOMPARE(f.sounds.joues, QStringList{sound}); // played once, at the opening
        QVERIFY(!f.shown(affichage == CelebrationWindow::Bravo ? CelebrationWindow::End
                                                               : CelebrationWindow::Bravo));
        QTRY_VERIFY(!first); // the closed window is gone, not merely hidden
    }

    void bravoAnimation_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("rectangles");
        QTest::addColumn<bool>("word");
        QTest::addRow("just opened") << 0 << 0 << false;
        QTest::addRow("first tick: outer frame") << 1 << 1 << false;
        QTest::addRow("fourth tick") << 4 << 4 << false;
        QTest::addRow("sixth tick: all frames") << 6 << 6 << false;
        QTest::addRow("seventh tick: the word") << 7 << 6 << true;
        QTest::addRow("later ticks change nothing") << 11 << 6 << true;
    }
    void bravoAnimation()
    {
        QFETCH(int, ticks);
        QFETCH(int, rectangles);
        QFETCH(bool, word);
        Fixture f;
        f.tick(CelebrationWindow::Bravo);
        frmBravo *w = f.controller->bravo();
        QVERIFY(control<QTimer>(w, "Timer1")->isActive());
        QCOMPARE(control<QTimer>(w, "Timer1")->interval(), 200);
        control<QTimer>(w, "Timer1")->stop(); // the test drives the ticks itself
        for (int i = 0; i < ticks; ++i)
            w->onTimer1();
        QCOMPARE(w->TopsAnimation, ticks);
        QCOMPARE(visibleRectangles(w), rectangles);
        QVERIFY(shownFromOutside(w));
        QCOMPARE(control<QLabel>(w, "Label1")->isVisible(), word);
        // Ticks of the main window's Timer2 bring the window forward without restarting it.
        f.tick(CelebrationWindow::Bravo);
        QCOMPARE(f.controller->bravo(), w);
        QCOMPARE(visibleRectangles(w), rectangles);
    }

    void eachBravoStartsAfresh()
    {
        Fixture f;
        f.tick(CelebrationWindow::Bravo);
        frmBravo *first = f.controller->bravo();
        for (int i = 0; i < 7; ++i)
            first->onTimer1();
        QVERIFY(control<QLabel>(first, "Label1")->isVisible());
        for (int tick = 2; tick <= 5; ++tick)
            f.tick(CelebrationWindow::Bravo);

        // The next series also scores above 89.
        f.window->RemiseAZero();
        QCOMPARE(f.window->findChild<CelebrationController *>()->TopsBravo(), 0);
        f.tick(CelebrationWindow::Bravo);
        frmBravo *second = f.controller->bravo();
        QVERIFY(second && second->isVisible());
        QCOMPARE(second->TopsAnimation, 0);
        QCOMPARE(visibleRectangles(second), 0);
        QVERIFY(!control<QLabel>(second, "Label1")->isVisible());
        QVERIFY(control<QTimer>(second, "Timer1")->isActive());
        QCOMPARE(f.sounds.joues, QStringList({"bravo", "bravo"}));
    }

    void resetClosesAWindowStillOpen_data()
    {
        QTest::addColumn<CelebrationWindow>("affichage");
        QTest::addRow("Bravo") << CelebrationWindow::Bravo;
        QTest::addRow("Fin") << CelebrationWindow::End;
    }
    void resetClosesAWindowStillOpen()
    {
        QFETCH(CelebrationWindow, affichage);
        Fixture f;
        f.tick(affichage);
        QPointer<QWidget> open = f.shown(affichage);
        QVERIFY(open);
        // "Rejouer" or a calculation chosen while the window shows: the reset stops the timers,
        // so no later tick would ever close it.
        f.window->RemiseAZero();
        QVERIFY(!f.shown(affichage));
        QVERIFY(!open || !open->isVisible());
        QTRY_VERIFY(!open);
    }

    void windowsStayOutOfTheWay_data()
    {
        QTest::addColumn<CelebrationWindow>("affichage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addRow("Bravo") << CelebrationWindow::Bravo << "frmBravo" << QSize(503, 271);
        QTest::addRow("Fin") << CelebrationWindow::End << "frmFin" << QSize(122, 81);
    }
    void windowsStayOutOfTheWay()
    {
        QFETCH(CelebrationWindow, affichage);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        Fixture f;
        f.tick(affichage);
        QWidget *w = f.shown(affichage);
        QVERIFY(w);
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->size(), size);
        QVERIFY(w->isWindow());
        QVERIFY(!w->parentWidget()); // a dialog disabling the main window leaves it alone
        const Qt::WindowFlags flags = w->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);  // kept out of the task bar
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint)); // no border, no title bar to drag
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(qAbs(w->frameGeometry().center().x() - screen.center().x()) <= 1 &&
                     qAbs(w->frameGeometry().center().y() - screen.center().y()) <= 1,
                 "not centred on the screen");

        // The pupil goes on with the main window. (The offscreen platform activates every window
        // it shows, whatever its flags, so the flags above are what can be checked here.)
        QVERIFY(f.window->isEnabled());
    }

    // The program's own assembly: its real Timer2 opens the Bravo window about a second after
    // the end of a series, the animation runs on its own timer, and the window closes itself.
    void assembledWindowRunsTheBravoDisplayOnItsTimers()
    {
        TestEnv env;
        std::unique_ptr<RapidomCalMen> window(assembleMainWindow(env.services()));
        auto *controller = window->findChild<CelebrationController *>();
        QVERIFY(controller);
        control<QTimer>(window, "Timer2")->start();
        QTRY_VERIFY_WITH_TIMEOUT(controller->bravo() && controller->bravo()->isVisible(), 3000);
        QPointer<frmBravo> bravo = controller->bravo();
        QTRY_VERIFY_WITH_TIMEOUT(bravo && control<QLabel>(bravo, "Label1")->isVisible(), 3000);
        QCOMPARE(visibleRectangles(bravo), 6);
        QTRY_VERIFY_WITH_TIMEOUT(!bravo, 5000);
        QVERIFY(control<QTimer>(window, "Timer2")->isActive()); // idle until the next reset
    }

  private:
    static inline QtMessageHandler s_precedent = nullptr;
};

QTEST_MAIN(TestCelebrationWindows)
#include "tst_celebration_windows.moc"
