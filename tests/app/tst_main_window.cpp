// SPDX-License-Identifier: GPL-3.0-or-later
#include "../series/scripted_questions.h"
#include "answer_journal.h"
#include "assembly.h"
#include "catalogue.h"
#include "celebration_controller.h"
#include "choice_of.h"
#include "class_settings_file.h"
#include "default_pupil.h"
#include "main_window.h"
#include "program_settings.h"
#include "pupil_plan_window.h"
#include "ray_line.h"
#include "read_aloud_controller.h"
#include "results_record.h"
#include "review_controller.h"
#include "rule_window.h"
#include "series_controller.h"
#include "speech_service.h"
#include "teacher_menus.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
/// The visible top-level window of that name, if any.
QWidget *topLevel(const char *name)
{
    // Scans every top-level widget and returns the first whose object name matches and that is
    // visible. A window that was hidden or closed is skipped even if it still exists, so a test
    // can tell "not open" from "never made".
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QString::fromUtf8(name) && w->isVisible())
            return w;
    }
    // No visible window of that name: tests assert this null to prove a window did not open, or
    // has closed.
    return nullptr;
}

// Gives the caption of a label or of a push button. Callers pass only those two kinds, as the
// geometry table does for every row.
QString txt(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return qobject_cast<QPushButton *>(w)->text();
}

/// Léa plays calculation 12 over scripted questions ("i + 10", the right answer on button 1).
struct Played {
    // Declared before the window, so the window is destroyed first and never outlives the files
    // and services it was given.
    TestEnv env;
    // Taken before the unique_ptr is moved into the assembly, since after the move the local
    // pointer is empty; it lets a test reach the scripted source afterwards.
    ScriptedQuestions *questions = nullptr;
    std::unique_ptr<RapidomCalMen> w;
    // Found among the window's children, so it lives exactly as long as the window.
    SeriesController *serie = nullptr;

    // The order matters: the pupil is chosen before the calculation, so choosing calculation 12
    // can enable "Jouer". With a calculation and no pupil, the button stays disabled (see
    // choosingWithoutAPupilLeavesPlayButtonDisabled).
    Played()
    {
        auto source = std::make_unique<ScriptedQuestions>();
        questions = source.get();
        w.reset(assembleMainWindow(env.services(), {std::move(source)}));
        serie = w->findChild<SeriesController *>();
        choiceOf(w).choosePupil(QStringLiteral("Léa"));
        w->chooseCatalogueEntry(12);
    }
    /// A series of 20 responses: those ranked in wrong (from 0) on button 2, the others right.
    void playSeries(const QList<int> &wrong)
    {
        // Starts the series; each of the 20 answers below needs a question on screen.
        control<QPushButton>(w, "cmdJouer")->click();
        // Twenty responses make a whole series, which the tests check as NbRep == 20 before
        // looking at the end-of-series state.
        for (int r = 0; r < 20; ++r) {
            // Index 0 is the first answer button (the right one for these scripted questions),
            // index 1 the second (always wrong). For example, wrong = {3} clicks the second button
            // only on the fourth response.
            numbered<QPushButton>(w, "cmdNombre", wrong.contains(r) ? 1 : 0)->click();
            // The ray is advanced by hand, four steps a response, instead of waiting for the real
            // "Rayon" timer. This lets the next question come without any wall-clock delay.
            for (int tick = 0; tick < 4; ++tick)
                serie->rayTick();
        }
    }
    // Looked up afresh on each call, so a test sees the button's current state after any rebuild
    // of the window.
    QPushButton *reviewButton() const { return control<QPushButton>(w, "cmdRevoirErreurs"); }
};

/// A voice that keeps what it was asked to say.
class RecordingSpeech final : public SpeechService {
  public:
    // Every text handed to the voice, in order, so a test can compare exactly what would have been
    // spoken.
    QStringList said;
    // Counts calls to stop; no test here reads it, but it keeps stop observable.
    int stops = 0;
    // Counts prepare calls, so a test can tell when the voice is made ready: once on ticking "Lire
    // chaque question", never while the window is only built.
    int preparations = 0;
    // An empty reason is what this voice reports to mean "available", which leaves "Écouter" and
    // F2/F3 working in readingAloud.
    QString unavailableReason() const override { return {}; }
    void say(const QString &text) override { said << text; }
    void stop() override { ++stops; }
    void prepare() override { ++preparations; }
};

/// The widgets of the client area that show now, but for the ray, which runs between them.
QList<QWidget *> shownControls(const RapidomCalMen &w)
{
    // Only direct children of the client area are collected, so a widget nested inside another
    // child is not checked for overlap.
    QList<QWidget *> shown;
    for (QWidget *c : w.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo judges against the client area, not the screen, so the check works before
        // the window is shown. The ray lines are dropped because they cross the area on purpose.
        if (c->isVisibleTo(w.centralWidget()) && !qobject_cast<RayLine *>(c))
            shown << c;
    }
    return shown;
}

/// What a review must give back as it found it: what can be pressed and what shows.
QStringList betweenSeriesState(const RapidomCalMen &w)
{
    // Builds one line per control: its name, caption, enabled flag and shown flag. Comparing two
    // such lists names the very control a review failed to restore.
    QStringList state;
    for (const char *name :
         {"cmdJouer", "cmdRègle", "cmdRevoirErreurs", "cmdNombre1", "cmdNombre2", "cmdNombre5"}) {
        // !isHidden rather than isVisible, so the state reads the same whether or not the window
        // is on screen.
        auto *b = control<QPushButton>(w, QString::fromUtf8(name));
        state << QStringLiteral("%1 '%2' %3 %4")
                     .arg(QString::fromUtf8(name), b->text())
                     .arg(b->isEnabled())
                     .arg(!b->isHidden());
    }
    // Labels carry no enabled flag here: only their text and whether they show matter between
    // series.
    for (const char *name : {"lblCalcul", "lblChoixOp", "lblChangElev", "lblChoixRésultat", "lblRésultFaux",
                             "lblEgalité", "lblBil"}) {
        auto *l = control<QLabel>(w, QString::fromUtf8(name));
        state << QStringLiteral("%1 '%2' %3").arg(QString::fromUtf8(name), l->text()).arg(!l->isHidden());
    }
    // For each menu bar entry, only whether its title can be opened is recorded; a review disables
    // four of them and must re-enable exactly those.
    for (const char *name : {"mnuElèves", "mnuOpérations", "mnuOptions", "mnuMDP", "mnuFichier", "mnuInf"})
        state << QStringLiteral("%1 %2")
                     .arg(QString::fromUtf8(name))
                     .arg(control<QMenu>(w, QString::fromUtf8(name))->menuAction()->isEnabled());
    // The order of the lines is fixed by the lists above, so two snapshots compare line for line.
    return state;
}
} // namespace

// Each test slot gets its own environment and main window through init and cleanup. Tests that
// need other services or parts build their own window instead.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this before every test function and every data row, so no state leaks from one
    // test to the next.
    void init()
    {
        // A new set of files and services for each test.
        m_env = std::make_unique<TestEnv>();
        m_window.reset(assembleMainWindow(m_env->services()));
    }
    // Runs after every test function, whether it passed or failed.
    void cleanup()
    {
        // The window goes first: it holds pointers into the environment's services, which must
        // still exist while it is destroyed.
        m_window.reset();
        m_env.reset();
    }

    // Places are given in twips, and the test converts them to pixels before comparing.
    void controlsHaveTheirNamesPlacesAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        // A row per control: object name, expected rectangle in twips, expected caption (empty
        // when the text is set later).
        QTest::addRow("cmdJouer") << "cmdJouer" << QRect(480, 2700, 1335, 615) << "&Jouer";
        QTest::addRow("cmdRègle") << "cmdRègle" << QRect(2400, 2760, 2655, 495) << "&Règle de calcul";
        QTest::addRow("cmdQuitter") << "cmdQuitter" << QRect(9720, 7440, 1695, 495) << "&Quitter";
        // The five answer buttons share a column and stand 1200 twips (80 pixels) apart: button 1
        // at y = 1440, button 5 at y = 6240.
        for (int i = 0; i < 5; ++i)
            QTest::addRow("cmdNombre%d", i + 1)
                << QStringLiteral("cmdNombre%1").arg(i + 1) << QRect(6960, 1440 + 1200 * i, 1575, 495) << "";
        QTest::addRow("lblNomElève") << "lblNomElève" << QRect(480, 360, 5655, 495) << "";
        QTest::addRow("lblChangElev") << "lblChangElev" << QRect(6600, 360, 4815, 495)
                                      << "Pour changer de classe ou de joueur, clique sur le menu Elèves et "
                                         "clique sur l'option choisie.";
        QTest::addRow("lblClasse") << "lblClasse" << QRect(480, 1440, 1335, 495) << "";
        QTest::addRow("lblChoixOp") << "lblChoixOp" << QRect(2400, 1320, 3735, 735)
                                    << "Choisis le calcul à effectuer en utilisant le menu Opérations.";
        QTest::addRow("lblActivité") << "lblActivité" << QRect(9240, 1500, 1455, 375) << "Vaziri N°";
        QTest::addRow("lblFich") << "lblFich" << QRect(10680, 1440, 735, 495) << "";
        QTest::addRow("lblCalcul") << "lblCalcul" << QRect(480, 3825, 3555, 525) << "";
        QTest::addRow("lblEgal") << "lblEgal" << QRect(4200, 3825, 525, 525) << "=";
        QTest::addRow("lblChoixRésultat")
            << "lblChoixRésultat" << QRect(9120, 3600, 1215, 975) << "Choisis ton résultat.";
        QTest::addRow("lblRésultFaux")
            << "lblRésultFaux" << QRect(8880, 3360, 1455, 1455) << "FAUX ! Clique sur un autre nombre.";
        QTest::addRow("NbRépJustes") << "NbRépJustes" << QRect(480, 5040, 2895, 375)
                                     << "Nombre de réponses justes :";
        QTest::addRow("RépJ") << "RépJ" << QRect(3600, 5280, 735, 495) << "";
        QTest::addRow("Label1") << "Label1" << QRect(480, 6240, 2895, 375) << "Nombre total de réponses :";
        QTest::addRow("TotalRép") << "TotalRép" << QRect(3600, 6480, 735, 495) << "";
        QTest::addRow("lblNbMin") << "lblNbMin" << QRect(8880, 6600, 375, 375) << "";
        QTest::addRow("lblmin") << "lblmin" << QRect(9360, 6600, 615, 375) << "min";
        QTest::addRow("lblNbS") << "lblNbS" << QRect(10320, 6600, 615, 375) << "";
        QTest::addRow("lbls") << "lbls" << QRect(11040, 6600, 375, 375) << "s";
        QTest::addRow("lblBilan") << "lblBilan" << QRect(480, 7500, 1095, 375) << "Bilan :";
        QTest::addRow("lblBil") << "lblBil" << QRect(7200, 7440, 735, 495) << "";
        QTest::addRow("lblsur100") << "lblsur100" << QRect(8280, 7500, 975, 375) << "sur 100";
    }
    // Checks one row: the control exists under that name, sits at the converted place, and shows
    // the caption.
    void controlsHaveTheirNamesPlacesAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        // A missing control fails with its name, before any dereference.
        auto *w = m_window->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // Fifteen twips make a pixel at 96 dpi (1440 twips an inch). Example: cmdJouer at (480,
        // 2700, 1335, 615) twips becomes (32, 180, 89, 41) pixels; qRound covers values that do
        // not divide evenly.
        const QRect expected(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                             qRound(twips.height() / 15.0));
        QCOMPARE(w->geometry(), expected);
        QCOMPARE(txt(w), caption);
    }

    // Checks the window as the program starts, before any pupil or calculation is chosen.
    void startUpState()
    {
        RapidomCalMen &w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Rapidomath - Didora ruzoza"));
        // The client area keeps this size; fullScreenAndBack expects the same size once it is
        // centred on the backdrop.
        QCOMPARE(w.centralWidget()->size(), QSize(792, 550));
        // Neither minimise nor maximise is offered on the title bar.
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!control<QPushButton>(w, "cmdJouer")->isEnabled());
        // Twenty points is the size "Jouer" starts at, and the size choosing a calculation
        // restores after a finished series left it at 16.
        QCOMPARE(control<QPushButton>(w, "cmdJouer")->font().pointSizeF(), 20.0);
        QVERIFY(!control<QPushButton>(w, "cmdRègle")->isEnabled());
        QVERIFY(control<QPushButton>(w, "cmdQuitter")->isEnabled());
        for (size_t i = 0; i < 5; ++i) {
            // numbered takes a 0-based index, so i = 0 is cmdNombre1.
            QPushButton *b = numbered<QPushButton>(w, "cmdNombre", i);
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("Clique ici si tu penses que c'est le bon résultat."));
        }
        QCOMPARE(control<QPushButton>(w, "cmdJouer")->toolTip(),
                 QStringLiteral("Cliquer ici pour commencer le jeu"));
        QVERIFY(!control<QLabel>(w, "lblChoixOp")->isHidden());
        QVERIFY(!control<QLabel>(w, "lblChangElev")->isHidden());
        // The casts give the braced list a single element type, QWidget *, so one loop covers bars
        // and labels.
        for (QWidget *hidden : {static_cast<QWidget *>(control<QProgressBar>(w, "ProgressBar4")),
                                static_cast<QWidget *>(control<QLabel>(w, "lblBilan")),
                                static_cast<QWidget *>(control<QLabel>(w, "lblBil")),
                                static_cast<QWidget *>(control<QLabel>(w, "lblsur100")),
                                static_cast<QWidget *>(control<QLabel>(w, "lblChoixRésultat")),
                                static_cast<QWidget *>(control<QLabel>(w, "lblRésultFaux"))})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        // The "=" sign is shown but greyed until a question appears.
        QVERIFY(!control<QLabel>(w, "lblEgal")->isEnabled());
        for (size_t i = 0; i < 5; ++i)
            QCOMPARE(numbered<RayLine>(w, "Line", i)->color(), QColor(0xFF, 0x00, 0xFF));
        // The ray timer runs from the start at 100 ms, while the three one-second timers wait for
        // a series or a greeting.
        QVERIFY(control<QTimer>(w, "Rayon")->isActive());
        QCOMPARE(control<QTimer>(w, "Rayon")->interval(), 100);
        for (QTimer *t :
             {control<QTimer>(w, "Timer1"), control<QTimer>(w, "Timer2"), control<QTimer>(w, "Timer3")}) {
            QVERIFY(!t->isActive());
            QCOMPARE(t->interval(), 1000);
        }
        // Sound starts off, and its menu tick agrees.
        QVERIFY(!w.soundsOn());
        QVERIFY(!control<QAction>(w, "mnuSons")->isChecked());
        // Every teacher entry starts disabled; a wrong one fails under its own object name.
        for (QAction *a :
             {control<QAction>(w, "mnuLectRésultElèvChoisi"), control<QAction>(w, "mnuImpRésultElèvChoisi"),
              control<QAction>(w, "mnuRésultatsElèves"), control<QAction>(w, "mnuImpRésultatsElèves"),
              control<QAction>(w, "mnuSupRésultElevChoisi"), control<QAction>(w, "mnuSuppRésultatsElèves"),
              control<QAction>(w, "mnuEleveDefaut"), control<QAction>(w, "mnuEnleverEleveDefaut"),
              control<QAction>(w, "mnuBilanClasse"), control<QAction>(w, "mnuReglagesClasse"),
              control<QAction>(w, "mnuGestionEleves"), control<QAction>(w, "mnuImporterEleves"),
              control<QAction>(w, "mnuRestaurerSuppression"), control<QAction>(w, "mnuViderCorbeille")})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // These stay usable without a pupil, a calculation or a password: sound, quitting,
        // choosing class and pupil, "Saisie", "A propos" and the "Opérations" menu.
        for (QAction *a :
             {control<QAction>(w, "mnuSons"), control<QAction>(w, "mnuQuitter"),
              control<QAction>(w, "mnuEntChoixClasse"), control<QAction>(w, "mnuEntChoixNomElev"),
              control<QAction>(w, "mnuSaisie"), control<QAction>(w, "mnuAPropos"),
              control<QMenu>(w, "mnuOpérations")->menuAction()})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // ProgressBar3 stands upright and counts up to 150; ProgressBar4 shows the score out of
        // 100.
        QCOMPARE(control<QProgressBar>(w, "ProgressBar3")->orientation(), Qt::Vertical);
        QCOMPARE(control<QProgressBar>(w, "ProgressBar3")->maximum(), 150);
        QCOMPARE(control<QProgressBar>(w, "ProgressBar4")->maximum(), 100);
    }

    // Checks the menu bar and two of its menus, entry by entry, in order.
    void menusInOrder()
    {
        QStringList bar;
        for (QAction *a : m_window->menuBar()->actions())
            bar << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(bar, QStringList({"mnuFichier=&Fichier", "mnuElèves=&Elèves", "mnuOpérations=Opérations",
                                   "mnuOptions=&Options", "mnuMDP=&MDP", "mnuInf=?"}));
        QStringList eleves;
        for (QAction *a : control<QMenu>(m_window, "mnuElèves")->actions())
            eleves << (a->isSeparator() ? a->objectName() + QStringLiteral("=-") : a->objectName());
        QCOMPARE(eleves, QStringList({"mnuEntChoixClasse", "mnuEntChoixNomElev", "mnuPlanTravail",
                                      "mnuLectRésultElèvChoisi", "mnuSep=-", "mnuImpRésultElèvChoisi",
                                      "mnuRésultatsElèves", "mnuImpRésultatsElèves", "mnuSupRésultElevChoisi",
                                      "mnuSuppRésultatsElèves", "mnuSepBilan=-", "mnuBilanClasse",
                                      "mnuReglagesClasse", "mnuGestionEleves", "mnuImporterEleves",
                                      "mnuRestaurerSuppression", "mnuViderCorbeille"}));
        QStringList fichier;
        for (QAction *a : control<QMenu>(m_window, "mnuFichier")->actions())
            fichier << a->objectName();
        // The "Fichier" menu holds sound, a separator and quitting, in that order.
        QCOMPARE(fichier, QStringList({"mnuSons", "mnuSép1", "mnuQuitter"}));
    }

    // "Réglages de la classe" has an access key no other entry of its menu uses.
    void classSettingsEntryHasAKeyOfItsOwn()
    {
        // The caption carries the access key "g", in "Ré&glages".
        QAction *reglages = control<QAction>(m_window, "mnuReglagesClasse");
        QCOMPARE(reglages->text(), QStringLiteral("Ré&glages de la classe"));
        // Gives the lower-case letter after the first '&', or a null QChar when the caption has
        // none. Example: "Ré&glages de la classe" gives 'g'. Since this entry does have a key, a
        // captionless null never equals it.
        const auto key = [](const QAction *a) {
            const qsizetype at = a->text().indexOf(QLatin1Char('&'));
            return at < 0 ? QChar() : a->text().at(at + 1).toLower();
        };
        // Every other entry of "Elèves", separators included, must carry a different key.
        for (QAction *a : control<QMenu>(m_window, "mnuElèves")->actions()) {
            if (a != reglages)
                QVERIFY2(key(a) != key(reglages), qPrintable(a->text()));
        }
    }

    // One data row per catalogue entry, named by its number.
    void catalogueEntry_data()
    {
        QTest::addColumn<int>("n");
        for (const CatalogueEntry &c : catalogue())
            QTest::addRow("%d", c.numero) << c.numero;
    }
    void catalogueEntry()
    {
        QFETCH(int, n);
        // Entry n is read at index n - 1, which holds while the catalogue lists its numbers 1, 2,
        // 3… in order.
        const CatalogueEntry &c = catalogue()[static_cast<size_t>(n - 1)];
        auto *action = m_window->findChild<QAction *>(QString::fromUtf8(c.nomEntree));
        // The menu entry exists under the catalogue's object name.
        QVERIFY(action);
        QCOMPARE(action->text(), QString::fromUtf8(c.legende));
        // The caption is the number (two blanks before 1..9), two blanks, the text.
        const QString prefix =
            (n < 10 ? QStringLiteral("  ") : QString()) + QString::number(n) + QStringLiteral("  ");
        QVERIFY(action->text().startsWith(prefix));
        // It sits in the right submenu.
        const int sub = n <= 25 ? 0 : n <= 45 ? 1 : n <= 47 ? 2 : n <= 66 ? 3 : 4;
        QVERIFY(control<QMenu>(m_window, QString::fromUtf8(submenus()[static_cast<size_t>(sub)].nom))
                    ->actions()
                    .contains(action));
        // Triggering the entry must change the title, the choice, the "lblFich" label and the
        // number file together.
        action->trigger();
        // Entry 64 is followed by four blanks in the title, every other entry by five;
        // catalogueRowsThatAreEasyToGetWrong checks 64 on its own.
        const QString blanks = n == 64 ? QStringLiteral("    ") : QStringLiteral("     ");
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Rapidomath - Didora ruzoza") + blanks + QString::fromUtf8(c.titre));
        QCOMPARE(choiceOf(m_window).NumCalcul(), n);
        QCOMPARE(control<QLabel>(m_window, "lblFich")->text(), QString::number(n));
        // The file holds the bare number, with no line end.
        QCOMPARE(m_env->bytes(QStringLiteral("NbFichier.txt")), QByteArray::number(n));
    }

    // Pins down captions and titles whose odd spacing or characters a rewrite of the catalogue
    // could lose.
    void catalogueRowsThatAreEasyToGetWrong()
    {
        QCOMPARE(QString::fromUtf8(findCalculation(1)->legende),
                 QStringLiteral("  1  Ajouter 2 à des nombres de 2 chiffres"));
        // The title is compared exactly as stored, trailing digit included.
        QCOMPARE(QString::fromUtf8(findCalculation(34)->titre),
                 QStringLiteral("Enlever 8 à un nombre de 2 chiffres3"));
        QCOMPARE(calculationWindowTitle(64),
                 QStringLiteral("Rapidomath - Didora ruzoza    Multiplier un nombre décimal de "
                                "3 chiffres par 2"));
        QCOMPARE(control<QMenu>(m_window, QString::fromUtf8(submenus()[2].nom))->title(),
                 QStringLiteral("Additions &ou Soustractions"));
        // Counting the entries of every submenu catches an entry lost or duplicated across them.
        qsizetype entries = 0;
        for (const Submenu &sm : submenus())
            entries += control<QMenu>(m_window, QString::fromUtf8(sm.nom))->actions().size();
        // Seventy-seven entries in all, one per calculation.
        QCOMPARE(entries, 77);
    }

    // Fakes what a finished series leaves on screen, then checks that choosing another calculation
    // clears all of it and rewrites the number file whole.
    void choosingReplacesALongerNumberFileAndResetsAFinishedSeries()
    {
        RapidomCalMen &w = *m_window;
        // Two bytes, "64", in the number file.
        w.chooseCatalogueEntry(64);
        QCOMPARE(m_env->bytes(QStringLiteral("NbFichier.txt")), QByteArray("64"));
        // As a finished series leaves the window: three wrong responses in 75 seconds.
        SeriesController *serie = w.findChild<SeriesController *>();
        // Seventy-five clock ticks stand for 75 seconds of play.
        for (int s = 0; s < 75; ++s)
            serie->clockTick();
        // Button 1 shows 7, and JugerReponse(1) below counts each of the three judgements as
        // wrong, as NbFaux == 3 then confirms.
        numbered<QPushButton>(w, "cmdNombre", 0)->setText(QStringLiteral("7"));
        for (int r = 0; r < 3; ++r)
            serie->JugerReponse(1);
        QCOMPARE(serie->counters().NbFaux, 3);
        // The labels, fonts and bars below are set to end-of-series values by hand, so each reset
        // asserted after choosing is really tested.
        control<QLabel>(w, "RépJ")->setText(QStringLiteral("17"));
        control<QLabel>(w, "TotalRép")->setText(QStringLiteral("20"));
        control<QLabel>(w, "lblCalcul")->setText(QStringLiteral(" 12 + 9"));
        numbered<QPushButton>(w, "cmdNombre", 2)->setText(QStringLiteral("21"));
        QFont f = control<QPushButton>(w, "cmdJouer")->font();
        f.setPointSizeF(16);
        control<QPushButton>(w, "cmdJouer")->setFont(f);
        control<QPushButton>(w, "cmdJouer")->setText(QStringLiteral("&Rejouer"));
        for (QWidget *s : {static_cast<QWidget *>(control<QProgressBar>(w, "ProgressBar4")),
                           static_cast<QWidget *>(control<QLabel>(w, "lblBilan")),
                           static_cast<QWidget *>(control<QLabel>(w, "lblBil")),
                           static_cast<QWidget *>(control<QLabel>(w, "lblsur100"))})
            s->show();
        control<QProgressBar>(w, "ProgressBar1")->setValue(17);
        control<QLabel>(w, "lblNomElève")->setText(QStringLiteral("Léa Martin"));

        // "7" is one byte; if it were written over "64" in place, the file would read "74". The
        // QByteArray("7") check proves the file is replaced.
        w.chooseCatalogueEntry(7);
        QCOMPARE(m_env->bytes(QStringLiteral("NbFichier.txt")), QByteArray("7"));
        QCOMPARE(serie->counters().NbJustes, 0);
        QCOMPARE(serie->counters().NbFaux, 0);
        QCOMPARE(serie->counters().NbSecondes, 0);
        QCOMPARE(control<QLabel>(w, "RépJ")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(w, "TotalRép")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(w, "lblNbS")->text(), QStringLiteral("0"));
        // Minutes go back to empty, while seconds show "0".
        QCOMPARE(control<QLabel>(w, "lblNbMin")->text(), QString());
        QCOMPARE(control<QLabel>(w, "lblCalcul")->text(), QString());
        QCOMPARE(numbered<QPushButton>(w, "cmdNombre", 2)->text(), QString());
        QCOMPARE(control<QPushButton>(w, "cmdJouer")->text(), QStringLiteral("&Jouer"));
        QCOMPARE(control<QPushButton>(w, "cmdJouer")->font().pointSizeF(), 20.0);
        QVERIFY(control<QPushButton>(w, "cmdJouer")->isEnabled());
        QVERIFY(control<QPushButton>(w, "cmdRègle")->isEnabled());
        QVERIFY(control<QLabel>(w, "lblBil")->isHidden());
        QVERIFY(control<QProgressBar>(w, "ProgressBar4")->isHidden());
        QCOMPARE(control<QProgressBar>(w, "ProgressBar1")->value(), 0);
        // Resetting a finished series shows no message box.
        QVERIFY(m_env->messages.boxes.isEmpty());
    }

    // A calculation with no pupil: the rule can be read, but no series started.
    void choosingWithoutAPupilLeavesPlayButtonDisabled()
    {
        m_window->chooseCatalogueEntry(12);
        QVERIFY(!control<QPushButton>(m_window, "cmdJouer")->isEnabled());
        QVERIFY(control<QPushButton>(m_window, "cmdRègle")->isEnabled());
    }

    // A folder that does not exist makes writing the number file fail.
    void anUnwritableNumberFileIsReportedAndTheChoiceStands()
    {
        // Only the calculation file store points nowhere; every other service is the test
        // environment's.
        TextFiles nowhere(m_env->dir.path() + QStringLiteral("/absent"));
        AppServices services = m_env->services();
        services.files = &nowhere;
        // The window is built by hand with its own choice object, so the test can read the chosen
        // number straight from it.
        CurrentChoice choice(services.computer());
        RapidomCalMen w(services, choice);
        w.chooseCatalogueEntry(12);
        // Even though the file could not be written, the choice, the title, the label and the rule
        // button all take the new calculation.
        QCOMPARE(choice.NumCalcul(), 12);
        QCOMPARE(w.windowTitle(), calculationWindowTitle(12));
        QCOMPARE(control<QLabel>(w, "lblFich")->text(), QStringLiteral("12"));
        QVERIFY(control<QPushButton>(w, "cmdRègle")->isEnabled());
        // Exactly one error, naming the file.
        QCOMPARE(m_env->messages.errors(),
                 QStringList{QStringLiteral("Le numéro du calcul choisi n'a pas pu être enregistré dans le "
                                            "fichier \"NbFichier.txt\" !")});
    }

    // LireNbFichier keeps the current number when the file is gone and takes the file's number
    // when present.
    void readsTheChosenCalculation()
    {
        m_window->chooseCatalogueEntry(5);
        // The file was just written by choosing 5; removing it must succeed or the test means
        // nothing.
        QVERIFY(QFile::remove(m_env->files.path(QStringLiteral("NbFichier.txt"))));
        choiceOf(m_window).LireNbFichier();
        QCOMPARE(choiceOf(m_window).NumCalcul(), 5); // no file: unchanged
        // Written without a line end, as the program itself writes it.
        m_env->writeBytes(QStringLiteral("NbFichier.txt"), "42");
        choiceOf(m_window).LireNbFichier();
        QCOMPARE(choiceOf(m_window).NumCalcul(), 42);
    }

    // A classroom folder shared by a room: the calculation and the default pupil chosen on this
    // computer are read and written in its own folder, the classroom folder's copies (left by a
    // computer set up otherwise) neither read nor changed.
    void aSharedFolderKeepsThisComputersChoicesOnIt()
    {
        // The window built in init is dropped, so the new one is assembled after the files below
        // exist and reads them at start-up.
        m_window.reset();
        QTemporaryDir own;
        // This computer's own folder, apart from the classroom folder the environment provides.
        TextFiles computer(own.path());
        QVERIFY(registryFiles::EcrireEleveDefaut(computer, {QStringLiteral("CM1"), QStringLiteral("Léa")}));
        // The classroom folder's copies hold another default pupil and calculation, which must be
        // neither read nor changed.
        m_env->writeBytes(QStringLiteral("DEFAUT.txt"), "CE2\r\nPaul\r\n");
        m_env->writeBytes(QStringLiteral("NbFichier.txt"), "7");
        AppServices services = m_env->services();
        services.computerFiles = &computer;
        m_window.reset(assembleMainWindow(services));
        // The class and pupil shown come from this computer's folder.
        QCOMPARE(m_window->shownClass(), QStringLiteral("CM1"));
        QCOMPARE(control<QLabel>(m_window, "lblNomElève")->text(), QStringLiteral("Léa"));

        m_window->chooseCatalogueEntry(12);
        // The number goes to this computer's folder, and reading it back gives 12.
        QCOMPARE(computer.readAll(QStringLiteral("NbFichier.txt")), QStringLiteral("12"));
        QCOMPARE(choiceOf(m_window).LireNbFichier(), 12);
        // The rule window and the class's results read the number where it was written.
        emit m_window->ruleRequested();
        auto *rule = qobject_cast<frmRegleCalc *>(topLevel("frmRègleCalc"));
        QVERIFY(rule);
        QCOMPARE(rule->number(), 12);
        // Deleted at once, so later topLevel lookups cannot find it.
        delete rule;
        emit m_window->teacherEntryChosen(TeacherEntry::ReadClassResults);
        QWidget *results = topLevel("frmLectRésultElèves");
        QVERIFY(results);
        // The results window's title starts with the calculation number and four blanks, proving
        // it read 12 from this computer's folder.
        QVERIFY2(results->windowTitle().startsWith(QStringLiteral("12    ")),
                 qPrintable(results->windowTitle()));
        delete results;

        // Removing the default pupil deletes this computer's file only.
        emit m_window->teacherEntryChosen(TeacherEntry::RemoveDefaultPupil);
        QVERIFY(!computer.exists(QStringLiteral("DEFAUT.txt")));
        emit m_window->teacherEntryChosen(TeacherEntry::SetDefaultPupil);
        // Setting it again writes the class, then the pupil, one per line.
        QCOMPARE(computer.readLines(QStringLiteral("DEFAUT.txt")), QStringList({"CM1", "Léa"}));
        // The classroom folder's default pupil and number file are byte for byte as written above.
        QCOMPARE(m_env->bytes(QStringLiteral("DEFAUT.txt")), QByteArray("CE2\r\nPaul\r\n"));
        QCOMPARE(m_env->bytes(QStringLiteral("NbFichier.txt")), QByteArray("7"));
        QVERIFY(m_env->messages.errors().isEmpty());
        // The confirmation box is the last one shown, under the kind "Élève par défaut".
        QCOMPARE(m_env->messages.boxes.last().kind, QStringLiteral("Élève par défaut"));
        QCOMPARE(m_env->messages.boxes.last().text,
                 QStringLiteral("Léa (CM1) est maintenant l'élève par défaut."));
    }

    // "Revoir mes erreurs" is offered after a series with a wrong click, and only then, in the
    // strip below lblCalcul.
    void reviewOfferedAfterAWrongClick_data()
    {
        // Each list holds the 0-based ranks of the responses clicked wrong.
        QTest::addColumn<QList<int>>("wrong");
        QTest::addRow("no wrong click") << QList<int>{};
        QTest::addRow("one wrong click") << QList<int>{3};
        // A wrong last response must still bring the offer, though the series ends on it.
        QTest::addRow("the 20th response wrong") << QList<int>{19};
    }
    void reviewOfferedAfterAWrongClick()
    {
        QFETCH(QList<int>, wrong);
        Played p;
        QVERIFY(p.reviewButton()->isHidden());
        p.playSeries(wrong);
        QCOMPARE(p.serie->counters().NbRep, 20);
        // Hidden exactly when every response was right.
        QCOMPARE(p.reviewButton()->isHidden(), wrong.isEmpty());
        QCOMPARE(p.reviewButton()->text(), QStringLiteral("Re&voir mes erreurs"));
        // The button takes the strip below the question, the same rectangle lblEgalité uses during
        // a review.
        QCOMPARE(p.reviewButton()->geometry(), QRect(32, 298, 237, 33));
        QCOMPARE(p.reviewButton()->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(p.reviewButton()->font().pointSizeF(), 12.0);
        QVERIFY(p.reviewButton()->font().bold());
        QVERIFY(p.reviewButton()->isEnabled());
    }

    // Choosing a calculation or a pupil, clearing the last series, deleting the pupil or a new
    // series withdraws the offer.
    void reviewOfferWithdrawn_data()
    {
        // Each tag picks one way of withdrawing the offer in the branches below.
        QTest::addColumn<QString>("event");
        QTest::addRow("a calculation chosen") << "calcul";
        QTest::addRow("a pupil chosen") << "élève";
        QTest::addRow("the last series cleared") << "effacer";
        QTest::addRow("the pupil deleted") << "suppression";
        QTest::addRow("a new series") << "série";
    }
    void reviewOfferWithdrawn()
    {
        QFETCH(QString, event);
        Played p;
        // Three wrong responses, so the offer shows before the event.
        p.playSeries({0, 2, 7});
        QVERIFY(!p.reviewButton()->isHidden());
        // Choosing another calculation.
        if (event == u"calcul")
            p.w->chooseCatalogueEntry(7);
        else if (event == u"élève")
            choiceOf(p.w).choosePupil(QStringLiteral("Tom"));
        else if (event == u"effacer")
            p.w->clearLastSeries();
        else if (event == u"suppression")
            p.w->showDeletion(false);
        else
            control<QPushButton>(p.w, "cmdJouer")->click();
        // Whatever the event, the offer is gone afterwards.
        QVERIFY(p.reviewButton()->isHidden());
    }

    // While a review runs: the button hides, nothing starts a series or changes the choice, the
    // answer buttons and keys answer the review and not the series, Escape leaves the review
    // rather than the program; leaving gives the between-series state back exactly.
    void aReviewRunsApartFromTheSeries()
    {
        // Plays calculation 12 over scripted questions, with the answer buttons driven by hand.
        Played p;
        p.w->show();
        // Key clicks go to the active window, so the window must be shown and active before the
        // keypad and Escape presses below.
        QVERIFY(QTest::qWaitForWindowActive(p.w.get()));
        // Responses 1 and 6 are wrong, so two questions are there to review.
        p.playSeries({0, 5});
        QVERIFY(!p.reviewButton()->isHidden());
        QSignalSpy asked(p.w.get(), &RapidomCalMen::reviewRequested);
        // Alt+V: no other button or menu of the window answers it.
        QCOMPARE(QKeySequence::mnemonic(p.reviewButton()->text()), QKeySequence(Qt::ALT | Qt::Key_V));
        // No other button, and below no menu title, may answer Alt+V.
        for (QAbstractButton *b : p.w->findChildren<QAbstractButton *>())
            QVERIFY2(b == p.reviewButton() ||
                         QKeySequence::mnemonic(b->text()) != QKeySequence(Qt::ALT | Qt::Key_V),
                     qPrintable(b->objectName()));
        for (QAction *m : p.w->menuBar()->actions())
            QVERIFY(QKeySequence::mnemonic(m->text()) != QKeySequence(Qt::ALT | Qt::Key_V));
        // Taken before the review, and compared after Escape to prove the review gave everything
        // back.
        const QStringList before = betweenSeriesState(*p.w);
        p.reviewButton()->click();
        QCOMPARE(asked.count(), 1);
        // A copy of the series' counters, to prove the review's clicks do not count towards the
        // series.
        const SeriesCounters counters = p.serie->counters();

        // The review replays the series' missed questions: the two it clicked wrong, in order.
        auto *review = p.w->findChild<ReviewController *>();
        QVERIFY(review->running());
        // The two missed questions, in the order they were played.
        QCOMPARE(p.serie->missedQuestions().size(), 2);
        const Question missed = p.serie->missedQuestions().front();
        // The review starts with the first one.
        QCOMPARE(review->question().calculation, missed.calculation);
        QVERIFY(p.reviewButton()->isHidden());
        QVERIFY(!control<QPushButton>(p.w, "cmdJouer")->isEnabled());
        // The four menus that could change the choice are closed; "Fichier" stays open.
        for (const char *menu : {"mnuElèves", "mnuOpérations", "mnuOptions", "mnuMDP"})
            QVERIFY2(!control<QMenu>(p.w, QString::fromUtf8(menu))->menuAction()->isEnabled(), menu);
        QVERIFY(control<QMenu>(p.w, "mnuFichier")->menuAction()->isEnabled());
        // The right button's number runs from 1 to 5. The wrong one is button 1 unless that is the
        // right one, then button 2.
        const int right = review->question().rightButton;
        const int wrong = right == 1 ? 2 : 1;
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), missed.calculation);

        // A wrong click by its key on the keypad: the equality in red, only the right button left.
        QTest::keyClick(p.w.get(), Qt::Key(Qt::Key_1 + wrong - 1), Qt::KeypadModifier);
        auto *equality = control<QLabel>(p.w, "lblEgalité");
        QVERIFY(!equality->isHidden());
        // The equality shows the missed question and its right answer, in dark red, in the strip
        // the review button left.
        QCOMPARE(equality->text(), missed.calculation + QStringLiteral(" = ") + missed.rightText);
        QCOMPARE(equality->palette().color(QPalette::WindowText), QColor(0xC0, 0x00, 0x00));
        QCOMPARE(equality->geometry(), QRect(32, 298, 237, 33));
        // After a wrong click only the right button stays enabled; k runs from 1 while numbered
        // counts from 0.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(numbered<QPushButton>(p.w, "cmdNombre", static_cast<size_t>(k - 1))->isEnabled(),
                     k == right);
        numbered<QPushButton>(p.w, "cmdNombre", static_cast<size_t>(right - 1))->click();
        // The right click turns the equality green.
        QCOMPARE(equality->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
        // Both missed questions are listed in the review.
        QCOMPARE(review->lines().size(), 2);
        // Eight ray steps, twice what a series response needs, still leave the series' counters as
        // they were.
        for (int tick = 0; tick < 8; ++tick)
            p.serie->rayTick();
        QCOMPARE(p.serie->counters().NbRep, counters.NbRep);
        QCOMPARE(p.serie->counters().NbJustes, counters.NbJustes);
        QCOMPARE(p.serie->counters().BoutonChoisi, counters.BoutonChoisi);

        QSignalSpy ended(p.w.get(), &RapidomCalMen::programEnded);
        // Escape during a review leaves the review: programEnded is not emitted and the window
        // stays.
        QTest::keyClick(p.w.get(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 0);
        QVERIFY(p.w->isVisible());
        QVERIFY(!review->running());
        QCOMPARE(betweenSeriesState(*p.w), before);
        // Its two clicks follow the series' in Léa's journal, as a review's.
        const answerJournal::Contents journal =
            answerJournal::read(p.env.bytes(QStringLiteral("journal/Léa.csv")));
        QVERIFY(journal.lines.size() >= 24);
        // The last series line comes just before the review's two lines.
        QCOMPARE(journal.lines.at(journal.lines.size() - 3).type, answerJournal::kSeries);
        const JournalLine &wrongLine = journal.lines.at(journal.lines.size() - 2);
        const JournalLine &rightLine = journal.lines.back();
        QCOMPARE(wrongLine.type, answerJournal::kReview);
        QCOMPARE(rightLine.type, answerJournal::kReview);
        // Review lines are numbered from 1 within the review, not after the series' 20.
        QCOMPARE(QList<int>({wrongLine.nbRep, rightLine.nbRep}), QList<int>({1, 2}));
        QCOMPARE(QList<bool>({wrongLine.right, rightLine.right}), QList<bool>({false, true}));
        QCOMPARE(wrongLine.question, missed.calculation.trimmed());
        // The wrong line records the rule that belongs to the answer actually clicked.
        QCOMPARE(wrongLine.rule, missed.ruleOf(wrongLine.clicked));
        // Once the review is over, Escape ends the program again.
        QTest::keyClick(p.w.get(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 1);
    }

    // "Mon plan de travail": enabled for a pupil of a class with a plan, never during a series;
    // F4 opens it, and choosing a line chooses the calculation as the "Opérations" menu does.
    void thePupilsPlanChoosesACalculation()
    {
        // Calculation 12 chosen for the pupil, with scripted questions.
        Played p;
        ClassroomSettings settings;
        // CM1's plan lists calculation 12 first and calculation 7 second.
        settings.edit(QStringLiteral("CM1")).plan = {{12, 90, 1, QDate(2026, 12, 1)},
                                                     {7, 90, 1, QDate(2026, 12, 1)}};
        p.env.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(settings));
        auto *entry = control<QAction>(p.w, "mnuPlanTravail");
        QCOMPARE(entry->text(), QStringLiteral("Mon &plan de travail"));
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F4));
        // Disabled until a class with a plan is shown.
        QVERIFY(!entry->isEnabled()); // no class shown yet
        p.w->showClass(QStringLiteral("CM1"));
        p.w->showPupilName(QStringLiteral("Léa"));
        // Enabled once the class and the pupil are shown.
        QVERIFY(entry->isEnabled());
        p.w->show();
        QVERIFY(QTest::qWaitForWindowActive(p.w.get()));

        // Starting a series disables the entry for as long as it runs.
        control<QPushButton>(p.w, "cmdJouer")->click();
        QVERIFY(!entry->isEnabled());
        // Twenty right responses finish the series and enable the entry again.
        for (int r = 0; r < 20; ++r) {
            numbered<QPushButton>(p.w, "cmdNombre", 0)->click();
            for (int tick = 0; tick < 4; ++tick)
                p.serie->rayTick();
        }
        QVERIFY(entry->isEnabled());

        // F4 opens the plan; the main window is disabled while it is open.
        QTest::keyClick(p.w.get(), Qt::Key_F4);
        auto *window = qobject_cast<frmPlanTravail *>(topLevel("frmPlanTravail"));
        QVERIFY(window);
        QVERIFY(!p.w->isEnabled());
        // Row 0 is calculation 12, marked reached by the series just played.
        QCOMPARE(window->grdPlan->item(0, 2)->text(), QStringLiteral("✔ Atteint")); // the series just played
        // The test expects the second row, calculation 7, to be the current one.
        QCOMPARE(window->grdPlan->currentRow(), 1);
        // Choosing the current row makes 7 the calculation, as the "Opérations" menu would.
        window->cmdChoisir->click();
        QVERIFY(p.w->isEnabled());
        QCOMPARE(p.w->windowTitle(), calculationWindowTitle(7));
        QCOMPARE(control<QLabel>(p.w, "lblFich")->text(), QStringLiteral("7"));
        // Trimmed, so a line end after the number would not fail the test.
        QCOMPARE(p.env.bytes(QStringLiteral("NbFichier.txt")).trimmed(), QByteArray("7"));
        QVERIFY(control<QPushButton>(p.w, "cmdJouer")->isEnabled());
        QCOMPARE(choiceOf(p.w).NumCalcul(), 7);
    }

    // The default pupil restored at start-up has their plan at once, the menu not yet opened.
    void theDefaultPupilsPlanIsThereAtStartUp()
    {
        // Only CM1 has a plan, with one line.
        ClassroomSettings settings;
        settings.edit(QStringLiteral("CM1")).plan = {{12, 90, 1, QDate(2026, 12, 1)}};
        m_env->writeBytes(classSettingsFile::fileName(), classSettingsFile::text(settings));
        // The default pupil belongs to CM1, in the CRLF lines DEFAUT.txt uses.
        m_env->writeBytes(QStringLiteral("DEFAUT.txt"), QStringLiteral("CM1\r\nLéa\r\n").toLatin1());
        // Assembled after both files exist, so start-up restores the pupil and the plan together.
        m_window.reset(assembleMainWindow(m_env->services()));
        QCOMPARE(control<QLabel>(m_window, "lblNomElève")->text(), QStringLiteral("Léa"));
        QVERIFY(control<QAction>(m_window, "mnuPlanTravail")->isEnabled());
    }

    // Without the clock: its labels and bar hide for the series and come back after it; the score
    // is 5 a right answer; the record keeps the real seconds. A damaged settings file plays as by
    // default and shows no box.
    void aSeriesWithoutTheClockHidesIt()
    {
        // Calculation 12 for the pupil, scripted questions.
        Played p;
        ClassroomSettings settings;
        // Only the clock is turned off; every other practice setting stays at its default.
        settings.edit(QStringLiteral("CM1")).practice.clock = false;
        p.env.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(settings));
        // The class is shown again, so its settings apply to the next series.
        p.w->showClass(QStringLiteral("CM1"));
        // The two clock numbers, their unit labels and the upright bar.
        const QList<QWidget *> clock{control<QLabel>(p.w, "lblNbMin"), control<QLabel>(p.w, "lblmin"),
                                     control<QLabel>(p.w, "lblNbS"), control<QLabel>(p.w, "lbls"),
                                     control<QProgressBar>(p.w, "ProgressBar3")};
        control<QPushButton>(p.w, "cmdJouer")->click();
        for (QWidget *w : clock)
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // Two hundred seconds pass unseen, yet they must be recorded.
        for (int s = 0; s < 200; ++s)
            p.serie->clockTick();
        for (int r = 0; r < 20; ++r) {
            // Responses 0, 5 and 10 are wrong (r % 5 == 0 and r < 15), so 17 of 20 are right.
            numbered<QPushButton>(p.w, "cmdNombre", r % 5 == 0 && r < 15 ? 1 : 0)->click();
            for (int tick = 0; tick < 4; ++tick)
                p.serie->rayTick();
        }
        for (QWidget *w : clock)
            QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
        // With the clock off a right answer is worth 5: 17 × 5 = 85.
        QCOMPARE(control<QLabel>(p.w, "lblBil")->text(), QStringLiteral("85"));
        // The record keeps 17 right, the score 85 and the real 200 seconds.
        const ResultsRecord record{12, QStringLiteral("Ajouter 10"), 17, 85, 200, QDate::currentDate()};
        QCOMPARE(p.env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record)));

        // An unreadable settings file: the next series plays as by default, clock shown, with no
        // error box.
        p.env.writeBytes(classSettingsFile::fileName(), QByteArray("[classe\n"));
        control<QPushButton>(p.w, "cmdJouer")->click();
        for (QWidget *w : clock)
            QVERIFY(!w->isHidden());
        QVERIFY(p.env.messages.errors().isEmpty());
    }

    // "Options": the size of the display and the letter spacing, kept in the user's own file; the
    // size comes at the next start, the spacing at once, on the question and the five answers only.
    void displayEntriesKeepTheChoice()
    {
        // Its own environment, settings and user file, apart from init's window.
        TestEnv env;
        ProgramSettings settings;
        // 150 per cent is stored, so that entry must start ticked.
        settings.displaySize = 150;
        AppServices services = env.services();
        services.settings = &settings;
        AssemblyParts parts;
        // The file the user's choices are written to, read back further down.
        parts.userSettingsFile = env.dir.filePath(QStringLiteral("config/rapidomath.conf"));
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services, std::move(parts)));

        QStringList options;
        for (QAction *a : control<QMenu>(w, "mnuOptions")->actions())
            options << a->objectName();
        // From the separator onward, the display entries stand in this order at the end of
        // "Options".
        QCOMPARE(options.mid(options.indexOf("mnuSepAffichage")),
                 QStringList({"mnuSepAffichage", "mnuTailleAffichage", "mnuEspacement", "mnuPleinEcran"}));
        QStringList sizes;
        for (QAction *a : control<QMenu>(w, "mnuTailleAffichage")->actions())
            sizes << QStringLiteral("%1=%2%3").arg(a->objectName(), a->text(), a->isChecked() ? "*" : "");
        QCOMPARE(sizes, QStringList({"mnuTaille100=100 %", "mnuTaille125=125 %", "mnuTaille150=150 %*",
                                     "mnuTaille200=200 %"}));
        // Sizes are exclusive, so ticking one unticks the rest.
        QVERIFY(control<QAction>(w, "mnuTaille100")->actionGroup()->isExclusive());

        // The new size is saved, but a box says it applies at the next start.
        control<QAction>(w, "mnuTaille200")->trigger();
        QCOMPARE(env.messages.boxes.size(), 1);
        QCOMPARE(env.messages.boxes[0].kind, QStringLiteral("Taille de l'affichage"));
        QVERIFY2(env.messages.boxes[0].text.contains("200 % au prochain démarrage"),
                 qPrintable(env.messages.boxes[0].text));
        QVERIFY(control<QAction>(w, "mnuTaille200")->isChecked());
        QVERIFY(!control<QAction>(w, "mnuTaille150")->isChecked());

        auto *question = control<QLabel>(w, "lblCalcul");
        QAction *spacing = control<QAction>(w, "mnuEspacement");
        QVERIFY(spacing->isCheckable());
        QVERIFY(!spacing->isChecked());
        QCOMPARE(question->font().letterSpacing(), 0.0);
        // Wide letters apply at once, at 115 per cent.
        spacing->trigger();
        // The question, and the first and last answer buttons, stand for all five.
        const QList<QWidget *> widened{question, numbered<QPushButton>(w, "cmdNombre", 0),
                                       numbered<QPushButton>(w, "cmdNombre", 4)};
        for (QWidget *one : widened) {
            QCOMPARE(one->font().letterSpacingType(), QFont::PercentageSpacing);
            QCOMPARE(one->font().letterSpacing(), 115.0);
        }
        // "Jouer" and the review's equality keep normal spacing.
        QCOMPARE(control<QPushButton>(w, "cmdJouer")->font().letterSpacing(), 0.0);
        QCOMPARE(control<QLabel>(w, "lblEgalité")->font().letterSpacing(), 0.0);

        // Both choices were written to the user's file as they were made.
        ProgramSettings read = ProgramSettings::read({env.dir.filePath("config/rapidomath.conf"), {}, {}});
        QCOMPARE(read.displaySize, 200);
        QVERIFY(read.wideLetters);
        // Turning it off sets 100 per cent, not the 0.0 the question started with.
        spacing->trigger();
        QCOMPARE(question->font().letterSpacing(), 100.0);
        read = ProgramSettings::read({env.dir.filePath("config/rapidomath.conf"), {}, {}});
        QVERIFY(!read.wideLetters);
        QCOMPARE(env.messages.errors(), QStringList());

        // Read at the start: the question and the answers begin wide.
        settings.wideLetters = true;
        // Built with empty parts, so it does not write to the user file above.
        std::unique_ptr<RapidomCalMen> wide(assembleMainWindow(services, {}));
        QVERIFY(control<QAction>(wide, "mnuEspacement")->isChecked());
        QCOMPARE(numbered<QPushButton>(wide, "cmdNombre", 2)->font().letterSpacing(), 115.0);
    }

    // "Plein écran" (F11): the client area, at its size, centred on a background that fills the
    // screen; F11 again gives the window back as it was.
    void fullScreenAndBack()
    {
        // Full screen works on a shown window, so it must be exposed first.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QSize before = m_window->size();
        QAction *full = control<QAction>(m_window, "mnuPleinEcran");
        QCOMPARE(full->shortcut(), QKeySequence(Qt::Key_F11));
        QVERIFY(m_window->actions().contains(full)); // F11 works while "Options" is held
        // The window goes full screen, and its central widget becomes a backdrop holding the
        // client area.
        full->trigger();
        QVERIFY(m_window->isFullScreen());
        QWidget *backdrop = m_window->centralWidget();
        QCOMPARE(backdrop->objectName(), QStringLiteral("fullScreenBackdrop"));
        auto *client = backdrop->findChild<QWidget *>(QStringLiteral("client"));
        QVERIFY(client);
        // Centred to the pixel (an odd margin leaves one more on one side).
        QTRY_VERIFY((client->geometry().center() - backdrop->rect().center()).manhattanLength() <= 2);
        QVERIFY(client->geometry().top() > 0);
        // The client area keeps its own size rather than stretching.
        QCOMPARE(client->size(), QSize(792, 550));
        // F11 again puts the client area back as the central widget, at the window's old size, and
        // the backdrop is gone.
        full->trigger();
        QVERIFY(!m_window->isFullScreen());
        QCOMPARE(m_window->centralWidget()->objectName(), QStringLiteral("client"));
        QCOMPARE(m_window->size(), before);
        QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("fullScreenBackdrop")));
    }

    // Escape while Bravo or Fin is on screen closes that window; the program goes on.
    void escapeClosesTheGreetingNotTheProgram()
    {
        // A whole series with no mistake, so a greeting can follow.
        Played p;
        p.w->show();
        p.playSeries({});
        auto *celebration = p.w->findChild<CelebrationController *>();
        QVERIFY(celebration);
        // Calls the greeting's timer slot by hand, which puts "Bravo" on screen without waiting a
        // second.
        celebration->onTimer2();
        QVERIFY(celebration->bravo());
        QSignalSpy ended(p.w.get(), &RapidomCalMen::programEnded);
        // The first Escape closes the greeting and stops its timer without ending the program.
        QTest::keyClick(p.w.get(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 0);
        QVERIFY(!celebration->bravo());
        QVERIFY(!celebration->Timer2()->isActive());
        // With nothing left on screen, Escape ends the program.
        QTest::keyClick(p.w.get(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 1);
    }

    void soundSwitch()
    {
        // Each trigger flips the sound and its tick together.
        control<QAction>(m_window, "mnuSons")->trigger();
        QVERIFY(m_window->soundsOn());
        QVERIFY(control<QAction>(m_window, "mnuSons")->isChecked());
        control<QAction>(m_window, "mnuSons")->trigger();
        QVERIFY(!m_window->soundsOn());
        QVERIFY(!control<QAction>(m_window, "mnuSons")->isChecked());
    }

    void quitting_data()
    {
        // 0 = Escape, 1 = the button, 2 = the menu entry, 3 = the window's close box.
        QTest::addColumn<int>("way");
        QTest::addRow("Escape") << 0;
        QTest::addRow("cmdQuitter") << 1;
        QTest::addRow("mnuQuitter") << 2;
        QTest::addRow("close box") << 3;
    }
    void quitting()
    {
        QFETCH(int, way);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // A series clock left running must be stopped by quitting.
        control<QTimer>(m_window, "Timer1")->start(); // a series in progress is simply dropped
        QSignalSpy ended(m_window.get(), &RapidomCalMen::programEnded);
        switch (way) {
        case 0:
            // Escape is sent to an answer button, so it works from a child control and not only
            // from the window.
            QTest::keyClick(numbered<QPushButton>(m_window, "cmdNombre", 0), Qt::Key_Escape);
            break;
        case 1:
            control<QPushButton>(m_window, "cmdQuitter")->click();
            break;
        case 2:
            control<QAction>(m_window, "mnuQuitter")->trigger();
            break;
        default:
            m_window->close();
            break;
        }
        // Each way emits programEnded once and hides the window.
        QCOMPARE(ended.count(), 1);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!control<QTimer>(m_window, "Timer1")->isActive());
        // No number file is left in the environment's folder after quitting.
        QVERIFY(!QFile::exists(m_env->files.path(QStringLiteral("NbFichier.txt"))));
    }

    void aboutBoxGivesTheMainWindowBack_data()
    {
        // 0 = OK, 1 = Enter, 2 = Escape, 3 = the close box.
        QTest::addColumn<int>("way");
        QTest::addRow("OK") << 0;
        QTest::addRow("Enter") << 1;
        QTest::addRow("Escape") << 2;
        QTest::addRow("close box") << 3;
    }
    void aboutBoxGivesTheMainWindowBack()
    {
        QFETCH(int, way);
        m_window->show();
        control<QTimer>(m_window, "Timer1")->start();
        control<QAction>(m_window, "mnuAPropos")->trigger();
        // Found as the active modal widget, or, failing that, as the visible top-level named
        // "frmApropos".
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("frmApropos") && top->isVisible())
                    box = qobject_cast<QDialog *>(top);
        }
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("A propos "));
        // The main window is disabled while the box is open.
        QVERIFY(!m_window->isEnabled());
        QVERIFY(control<QTimer>(m_window, "Timer1")->isActive()); // the clock of a series goes on underneath
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
                 QStringLiteral("Logiciel d'entraînement au calcul mental"));
        // RAPIDO_VERSION is a string macro joined to "Version " at compile time.
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version " RAPIDO_VERSION));
        // QPointer turns null once the box is deleted.
        QPointer<QDialog> guard(box);
        switch (way) {
        case 0:
            ok->click();
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
            break;
        }
        // Whichever way it closes, the main window is enabled again.
        QVERIFY(m_window->isEnabled());
        // Deletion is deferred, so QTRY lets the event loop run until it happens.
        QTRY_VERIFY(guard.isNull()); // deleted once closed
    }

    // "Écouter" hides nothing and is hidden by nothing, nor crossed by the ray, in every state:
    // before a series, during one, with the review offered and while it runs.
    void listenButtonStandsClear()
    {
        // Calculation 12 for the pupil, scripted questions.
        Played p;
        auto *listen = control<QToolButton>(p.w, "cmdEcouter");
        QCOMPARE(listen->text(), QStringLiteral("Écouter"));
        QCOMPARE(listen->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!listen->icon().isNull());
        // Checks one state: "Écouter" is visible, no other shown control overlaps it, and no ray
        // line crosses it.
        const auto clear = [&](const char *state) {
            QVERIFY2(listen->isVisibleTo(p.w.get()), state);
            for (QWidget *other : shownControls(*p.w)) {
                // OLE1 is left out of the overlap check.
                if (other != listen && other->objectName() != u"OLE1")
                    QVERIFY2(!other->geometry().intersects(listen->geometry()),
                             qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(state),
                                                                     other->objectName())));
            }
            // The ray starts at the right of "=" and leaves it rightwards.
            for (size_t i = 0; i < 5; ++i) {
                const RayLine *ray = numbered<RayLine>(p.w, "Line", i);
                const QRect r = ray->geometry();
                // Each ray line must lie wholly right of the button, or wholly above it.
                QVERIFY2(r.left() >= listen->geometry().right() || r.bottom() < listen->geometry().top(),
                         qPrintable(QStringLiteral("%1: Line%2").arg(QString::fromUtf8(state)).arg(i + 1)));
            }
        };
        // The four states: before a series, during one, with the review offered, and during a
        // review with its equality shown.
        clear("before a series");
        control<QPushButton>(p.w, "cmdJouer")->click();
        clear("in a series");
        // The second response is wrong, so the review is offered.
        p.playSeries({1});
        clear("review offered");
        p.reviewButton()->click();
        // A wrong click in the review makes the equality appear.
        numbered<QPushButton>(p.w, "cmdNombre", 1)->click();
        QVERIFY(control<QLabel>(p.w, "lblEgalité")->isVisibleTo(p.w.get()));
        clear("in a review, its equality shown");
    }

    // F2 and the button read the question as words, F3 the five proposals; "Lire chaque question"
    // reads each new question by itself.
    void readingAloud()
    {
        // A voice that records instead of speaking, and scripted questions.
        TestEnv env;
        RecordingSpeech speech;
        AppServices services = env.services();
        services.speech = &speech;
        auto source = std::make_unique<ScriptedQuestions>();
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services, {std::move(source)}));
        choiceOf(w).choosePupil(QStringLiteral("Léa"));
        w->chooseCatalogueEntry(12);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *listen = control<QToolButton>(w, "cmdEcouter");
        auto *each = control<QAction>(w, "mnuLireQuestion");
        // The recording voice reports no reason against it, so "Écouter" is enabled.
        QVERIFY(listen->isEnabled());
        QCOMPARE(listen->toolTip(), QStringLiteral("Écouter (F2)"));
        QVERIFY(each->isCheckable() && !each->isChecked());
        // "Lire chaque question" sits in the "Options" menu.
        QCOMPARE(each->parent(), control<QMenu>(w, "mnuOptions"));

        control<QPushButton>(w, "cmdJouer")->click();
        // Starting a series speaks nothing while "Lire chaque question" is unticked.
        QVERIFY(speech.said.isEmpty()); // not each question, unless asked
        QTest::keyClick(w.get(), Qt::Key_F2);
        listen->click();
        QTest::keyClick(w.get(), Qt::Key_F3);
        // F2 and the button speak the question, "0 + 10", in words; F3 speaks the five answers, 10
        // to 14, each followed by a full stop.
        QCOMPARE(speech.said,
                 QStringList({"zéro plus dix", "zéro plus dix", "dix. onze. douze. treize. quatorze."}));

        speech.said.clear();
        each->trigger();
        QVERIFY(each->isChecked());
        // Ticking the entry prepares the voice at once, before the next question.
        QCOMPARE(speech.preparations, 1); // ready before the next question
        numbered<QPushButton>(w, "cmdNombre", 0)->click();
        // The next question, "1 + 10", is spoken by itself, after a delay QTRY waits for.
        QTRY_COMPARE(speech.said, QStringList({"un plus dix"}));
        each->trigger();
        numbered<QPushButton>(w, "cmdNombre", 0)->click();
        // 600 ms is more than enough for a deferred reading, so nothing heard here means nothing
        // was asked.
        QTest::qWait(600);
        QCOMPARE(speech.said, QStringList({"un plus dix"}));
    }

    // The computer's setting turns "Lire chaque question" on at the start; the pupil's setting
    // reaches the controller through its setter.
    void readEachQuestionFromTheSettings()
    {
        // The computer's setting asks for reading aloud, with a recording voice.
        TestEnv env;
        RecordingSpeech speech;
        ProgramSettings settings;
        settings.readAloud = true;
        AppServices services = env.services();
        services.speech = &speech;
        services.settings = &settings;
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
        QVERIFY(control<QAction>(w, "mnuLireQuestion")->isChecked());
        auto *controller = w->findChild<ReadAloudController *>();
        // The controller starts with the same setting as the menu entry.
        QVERIFY(controller && controller->readEachQuestion());
        // Not loaded with the window: the program prepares the voice once its window is up.
        QCOMPARE(speech.preparations, 0);
        // Turning it off through the controller's setter unticks the menu entry.
        controller->setReadEachQuestion(false);
        QVERIFY(!control<QAction>(w, "mnuLireQuestion")->isChecked());
    }

    // The teacher's reading aloud for a pupil ("reglages.ini") wins over the computer's setting
    // when the pupil is chosen; a pupil the teacher set nothing for keeps the computer's.
    void teacherSetsReadingAloudPerPupil()
    {
        // The computer's setting reads aloud, but the teacher's settings turn it off for one pupil
        // of CM1.
        TestEnv env;
        RecordingSpeech speech;
        ProgramSettings settings;
        settings.readAloud = true;
        AppServices services = env.services();
        services.speech = &speech;
        services.settings = &settings;
        ClassroomSettings classes;
        classes.edit(QStringLiteral("CM1")).pupils = {
            {QStringLiteral("Léa"), {std::nullopt, std::nullopt, std::nullopt, false}}};
        env.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(classes));
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
        w->showClass(QStringLiteral("CM1"));
        auto *each = control<QAction>(w, "mnuLireQuestion");
        // Choosing that pupil takes the teacher's setting, off.
        choiceOf(w).choosePupil(QStringLiteral("Léa"));
        QVERIFY(!each->isChecked());
        // Another pupil, with nothing set by the teacher, gets the computer's setting back, on.
        choiceOf(w).choosePupil(QStringLiteral("Tom"));
        QVERIFY(each->isChecked());
    }

    // A computer without speech-dispatcher: the button is disabled and says why, F2 and F3 do
    // nothing, and the speech module is never loaded.
    void noVoiceDisablesListening()
    {
        TestEnv env;
        int loads = 0;
        // A voice that says it is not installed; its loader counts each call so the test can prove
        // it never ran.
        DeferredSpeechService speech([] { return false; },
                                     [&loads] {
                                         ++loads;
                                         return std::unique_ptr<SpeechVoice>();
                                     });
        AppServices services = env.services();
        services.speech = &speech;
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *listen = control<QToolButton>(w, "cmdEcouter");
        // "Écouter" is greyed, and its tooltip opens with the sentence saying reading aloud is not
        // installed, naming speech-dispatcher.
        QVERIFY(!listen->isEnabled());
        QVERIFY2(listen->toolTip().contains(QStringLiteral("speech-dispatcher")),
                 qPrintable(listen->toolTip()));
        QVERIFY(listen->toolTip().startsWith(QStringLiteral("La lecture à voix haute n'est pas installée")));
        QVERIFY(!control<QAction>(w, "mnuLireQuestion")->isEnabled());
        // F2 and F3 do nothing, and turning on "Lire chaque question" loads nothing.
        QTest::keyClick(w.get(), Qt::Key_F2);
        QTest::keyClick(w.get(), Qt::Key_F3);
        w->findChild<ReadAloudController *>()->setReadEachQuestion(true);
        QCOMPARE(loads, 0);
    }

  private:
    // Declared before the window, so the window is destroyed first even if cleanup never runs.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RapidomCalMen> m_window;
};

// QTEST_MAIN makes the widget application the windows need, then runs every private slot as a
// test.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
