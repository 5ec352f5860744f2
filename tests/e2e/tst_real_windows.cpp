// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in a real X server of 1024 x 768 with a French keyboard (in_xvfb.sh starts it):
// where the main window opens, the rule window's size and title, what the labels look like
// while a dialog is open, the answer keys of a French keyboard pressed through the X server,
// Qt's own buttons in French, the class dialog over a list it cannot read or rewrite or while
// another process holds the folder, the teacher's guide on the screen whole, and the class
// report with its chart.
#include "assembly.h"
#include "celebration_controller.h"
#include "chart_module.h"
#include "choice_of.h"
#include "class_report_window.h"
#include "focus_ring.h"
#include "frm_mot_de_passe.h"
#include "generated_questions.h"
#include "journal_fixtures.h"
#include "main_window.h"
#include "message_service.h"
#include "name_dialog.h"
#include "qt_translations.h"
#include "random_source.h"
#include "results_record.h"
#include "review_controller.h"
#include "review_rules.h"
#include "scripted_questions.h"
#include "series_controller.h"
#include "simple_combo.h"
#include "test_env.h"
#include "window_controls.h"
#include "write_guards.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QXYSeries>

namespace {

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

/// What the screen shows of a widget: the X server's pixels, not the widget painted again.
QImage onScreen(QWidget *w)
{
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

/// Whole-screen pictures for the documentation, when RAPIDO_SHOTS_DIR names a folder.
void saveScreen(const QString &name)
{
    const QString dir = qEnvironmentVariable("RAPIDO_SHOTS_DIR");
    if (!dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name));
}

// A pupil of CM1, calculation 12 chosen, questions whose right answer sits where the test says.
struct Game {
    TestEnv env;
    std::unique_ptr<RapidomCalMen> w;
    ScriptedQuestions *questions = nullptr;
    SeriesController *serie = nullptr;

    Game()
    {
        env.copyDescription(12);
        auto source = std::make_unique<ScriptedQuestions>();
        questions = source.get();
        AssemblyParts parts;
        parts.questions = std::move(source);
        parts.classReport.graphique = chartsFromModule({QStringLiteral(RAPIDO_MODULE_DIR)});
        w.reset(assembleMainWindow(env.services(), std::move(parts)));
        serie = w->findChild<SeriesController *>();
        w->showClass(QStringLiteral("CM1"));
        choiceOf(w).choosePupil(QStringLiteral("Léa"));
        w->chooseCatalogueEntry(12);
        w->show();
    }
    bool shown() { return QTest::qWaitForWindowExposed(w.get()); }

    /// The class dialog opened from the menu and shown; null if it did not come.
    NameDialog *classDialog()
    {
        control<QAction>(w, "mnuEntChoixClasse")->trigger();
        NameDialog *dialogue = nullptr;
        const bool opened = QTest::qWaitFor([&dialogue] {
            dialogue = qobject_cast<NameDialog *>(topLevel(QStringLiteral("frmEntréeChoixClasse")));
            return dialogue != nullptr;
        });
        return opened && QTest::qWaitForWindowExposed(dialogue) ? dialogue : nullptr;
    }
};

/// Clicks the name in the dialog's list, as the pupil does before "OK"; false unless it is
/// listed exactly once.
bool clickListed(NameDialog *dialogue, const QString &name)
{
    QListWidget *noms = dialogue->Combo1->list();
    const QList<QListWidgetItem *> trouves = noms->findItems(name, Qt::MatchExactly);
    if (trouves.size() != 1)
        return false;
    QTest::mouseClick(noms->viewport(), Qt::LeftButton, {}, noms->visualItemRect(trouves.first()).center());
    return true;
}

} // namespace

class TestRealWindows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QVERIFY(installQtTranslations(*qApp));
    }

    void mainWindowOpensCentred()
    {
        Game p;
        QVERIFY(p.shown());
        const QRect ecran = p.w->screen()->availableGeometry();
        const QPoint ecart = p.w->frameGeometry().center() - ecran.center();
        QVERIFY2(qAbs(ecart.x()) <= 1 && qAbs(ecart.y()) <= 1,
                 qPrintable(QStringLiteral("window at %1,%2, %3 x %4")
                                .arg(p.w->x())
                                .arg(p.w->y())
                                .arg(p.w->width())
                                .arg(p.w->height())));
    }

    void ruleWindowAtItsSizeWithItsTitleInside_data()
    {
        QTest::addColumn<QByteArray>("titre");
        QTest::addColumn<bool>("aGauche"); // the title keeps its designed left edge
        QTest::addColumn<bool>("surDeux"); // the title wraps
        QTest::addRow("calculation 12: a long title moves left") << QByteArray() << false << false;
        QTest::addRow("a short title keeps its place") << QByteArray("Ajouter 10") << true << false;
        QTest::addRow("a title longer than the window wraps")
            << QByteArray("Ajouter des dizaines, des centaines et des milliers à des nombres de quatre "
                          "chiffres")
            << false << true;
    }
    void ruleWindowAtItsSizeWithItsTitleInside()
    {
        QFETCH(QByteArray, titre);
        QFETCH(bool, aGauche);
        QFETCH(bool, surDeux);
        Game p;
        if (!titre.isEmpty()) {
            QByteArray fichier = p.env.bytes(QStringLiteral("Fichier 12.txt"));
            const qsizetype debut = fichier.indexOf("\r\n") + 2;
            fichier.replace(debut, fichier.indexOf("\r\n", debut) - debut, titre);
            p.env.writeBytes(QStringLiteral("Fichier 12.txt"), fichier);
        }
        QVERIFY(p.shown());
        control<QPushButton>(p.w, "cmdRègle")->click();
        QWidget *regle = nullptr;
        QTRY_VERIFY((regle = topLevel(QStringLiteral("frmRègleCalc"))));
        QVERIFY(QTest::qWaitForWindowExposed(regle));
        if (titre.isEmpty())
            saveScreen(QStringLiteral("rule-window-12-1024x768.png"));

        QCOMPARE(regle->size(), QSize(729, 432));
        auto *lblTitre = control<QLabel>(regle, "lblTitre");
        QVERIFY(!lblTitre->text().isEmpty());
        QVERIFY2(regle->rect().contains(lblTitre->geometry()),
                 qPrintable(QStringLiteral("title at %1,%2, %3 x %4")
                                .arg(lblTitre->x())
                                .arg(lblTitre->y())
                                .arg(lblTitre->width())
                                .arg(lblTitre->height())));
        // The whole text is drawn: its width (or each line's, wrapped) fits the label.
        const int largeur = lblTitre->fontMetrics().horizontalAdvance(lblTitre->text());
        QCOMPARE(largeur <= lblTitre->contentsRect().width(), !surDeux);
        QCOMPARE(lblTitre->wordWrap(), surDeux);
        if (surDeux)
            QVERIFY(lblTitre->height() >= 2 * lblTitre->fontMetrics().lineSpacing());
        QCOMPARE(lblTitre->x() == 341, aGauche);
        QCOMPARE(lblTitre->y(), 32);
        regle->close();
    }

    // Disabling the main window for a dialog is about input: what it shows stays readable.
    void labelsAndBarsKeepTheirLookUnderTheAboutBox()
    {
        Game p;
        QVERIFY(p.shown());
        control<QPushButton>(p.w, "cmdJouer")->click();
        p.serie->Timer1()->stop(); // the clock moves by hand: the pictures compare one state
        for (int i = 0; i < 75; ++i)
            p.serie->clockTick();
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar3")->value(), 75);
        const QStringList lus{"lblNbMin", "lblmin", "lblNbS", "lbls", "lblClasse", "lblFich", "ProgressBar3"};
        QTest::qWait(100);
        QList<QImage> avant;
        for (const QString &nom : lus)
            avant << onScreen(control<QWidget>(p.w, nom));
        const QImage egalAvant = control<QLabel>(p.w, "lblEgal")->grab().toImage();

        control<QAction>(p.w, "mnuAPropos")->trigger();
        QWidget *apropos = nullptr;
        QTRY_VERIFY((apropos = topLevel(QStringLiteral("frmApropos"))));
        QVERIFY(QTest::qWaitForWindowExposed(apropos));
        QVERIFY(!p.w->isEnabled());
        QTest::qWait(100);
        saveScreen(QStringLiteral("series-under-about-box-1024x768.png"));
        for (int i = 0; i < lus.size(); ++i) {
            QWidget *w = control<QWidget>(p.w, lus[i]);
            QVERIFY(!apropos->frameGeometry().intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())));
            QVERIFY2(onScreen(w) == avant[i], qPrintable(lus[i]));
        }
        // "=" is disabled by the series itself and looks it, with or without the box (which covers
        // it: its own painting is compared).
        QCOMPARE(control<QLabel>(p.w, "lblEgal")->grab().toImage(), egalAvant);
        apropos->close();
    }

    // "Revoir mes erreurs" on the screen: Alt+V through the X server, a wrong and a right answer
    // by their keys, each equality drawn whole in its strip; pictures for the guide.
    void theReviewOfMistakesOnScreen()
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        Game p;
        QVERIFY(p.shown());
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w.get()));
        control<QPushButton>(p.w, "cmdJouer")->click();
        p.serie->Timer1()->stop();
        for (int s = 0; s < 83; ++s)
            p.serie->clockTick();
        for (int r = 0; r < 20; ++r) {
            numbered<QPushButton>(p.w, "cmdNombre", r == 3 || r == 9 ? 1 : 0)->click();
            for (int tick = 0; tick < 4; ++tick)
                p.serie->rayTick();
        }
        QPushButton *offer = control<QPushButton>(p.w, "cmdRevoirErreurs");
        QTRY_VERIFY(offer->isVisible());
        QTest::qWait(100);
        saveScreen(QStringLiteral("review-offered-1024x768.png"));
        QSignalSpy asked(p.w.get(), &RapidomCalMen::reviewRequested);
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("alt+v")}), 0);
        QTRY_COMPARE(asked.count(), 1);

        // The review replays the series' missed questions: the two it clicked wrong, in order.
        auto *review = p.w->findChild<ReviewController *>();
        QVERIFY(review->running());
        const QList<Question> missed = p.serie->missedQuestions();
        QCOMPARE(missed.size(), 2);
        const Question first = missed.front();
        QCOMPARE(review->question().calculation, first.calculation);
        QVERIFY(!offer->isVisible());
        const int right = review->question().rightButton;
        const int wrong = right == 1 ? 2 : 1;
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("KP_%1").arg(wrong)}), 0);
        QTRY_COMPARE(review->stage(), ReviewController::Stage::WrongRed);
        auto *equality = control<QLabel>(p.w, "lblEgalité");
        QCOMPARE(equality->text(), first.calculation.trimmed() + QStringLiteral(" = ") + first.rightText);
        QTest::qWait(100);
        saveScreen(QStringLiteral("review-wrong-1024x768.png"));
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("KP_%1").arg(right)}), 0);
        QTRY_COMPARE(review->stage(), ReviewController::Stage::RightGreen);
        QTest::qWait(100);
        saveScreen(QStringLiteral("review-right-1024x768.png"));
        QTRY_COMPARE_WITH_TIMEOUT(review->stage(), ReviewController::Stage::Asking, 3000);

        // The longest equalities of every calculation fit the strip in the screen's fonts.
        SeededRandom random(2026);
        GeneratedQuestions drawn(p.env.files, random);
        const int room = equality->contentsRect().width();
        QString widest;
        int widestAdvance = 0;
        for (int n = 1; n <= 77; ++n) {
            p.env.copyDescription(n);
            if (drawn.load(n))
                continue;
            for (int i = 0; i < 40; ++i) {
                const QString text = mistakesReview::equality(drawn.next());
                const int advance = equality->fontMetrics().horizontalAdvance(text);
                if (advance > widestAdvance) {
                    widest = text;
                    widestAdvance = advance;
                }
            }
        }
        QVERIFY2(widestAdvance <= room,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(widest).arg(widestAdvance).arg(room)));
        qInfo("widest equality: %s, %d of %d pixels", qPrintable(widest), widestAdvance, room);
    }

    void topRowKeysAnswerOnAFrenchKeyboard_data()
    {
        QTest::addColumn<QString>("touches"); // as xdotool names them
        QTest::addColumn<int>("bouton");
        QTest::addRow("& (the 1 key)") << "ampersand" << 1;
        QTest::addRow("Shift+é (2)") << "shift+eacute" << 2;
        QTest::addRow("\" (the 3 key)") << "quotedbl" << 3;
        QTest::addRow("Shift+' (4)") << "shift+apostrophe" << 4;
        QTest::addRow("( (the 5 key)") << "parenleft" << 5;
        QTest::addRow("keypad 4") << "KP_4" << 4;
        QTest::addRow("- (the 6 key) is no answer") << "minus" << 0;
        QTest::addRow("AltGr+é is no answer") << "ISO_Level3_Shift+eacute" << 0;
    }
    void topRowKeysAnswerOnAFrenchKeyboard()
    {
        QFETCH(QString, touches);
        QFETCH(int, bouton);
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        Game p;
        p.questions->boutonsJustes = {bouton == 0 ? 1 : bouton};
        QVERIFY(p.shown());
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w.get()));
        control<QPushButton>(p.w, "cmdJouer")->click();
        p.serie->Timer1()->stop();
        QCOMPARE(p.serie->counters().BoutonChoisi, 0);

        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), touches}), 0);
        if (bouton == 0) {
            QTest::qWait(300);
            QCOMPARE(p.serie->counters().BoutonChoisi, 0);
        } else {
            QTRY_COMPARE(p.serie->counters().BoutonChoisi, bouton);
        }
    }

    // The class list cannot be rewritten, or cannot even be read: the dialog still lets a class be
    // chosen and closes, and the file keeps its bytes.
    void classDialogOverAListItCannotChange_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("typed"); // added with "Ajouter" before choosing, or nothing
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("errors");
        const QString notSaved = QStringLiteral(
            "La liste des classes n'a pas pu être enregistrée : le fichier CLASSES.txt %1. La classe est "
            "choisie quand même, mais elle ne sera plus dans la liste la prochaine fois.");
        QTest::addRow("read-only, a listed class") << false << ""
                                                   << "CM1" << QStringList{};
        QTest::addRow("read-only, a class added")
            << false << "CE1"
            << "CE1" << QStringList{notSaved.arg("est en lecture seule")};
        QTest::addRow("unreadable, a class added")
            << true << "CE1"
            << "CE1"
            << QStringList{
                   "Le fichier CLASSES.txt existe mais n'a pas pu être lu : la liste est vide ici, et "
                   "ce fichier ne sera pas modifié.",
                   notSaved.arg("n'a pas pu être lu")};
    }
    void classDialogOverAListItCannotChange()
    {
        QFETCH(bool, unreadable);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QStringList, errors);
        Game p;
        const QByteArray liste = "CM1\r\nCE2\r\n"; // not in the order the dialog sorts it in
        p.env.writeBytes(QStringLiteral("CLASSES.txt"), liste);
        const QString fichier = p.env.dir.filePath(QStringLiteral("CLASSES.txt"));
        std::unique_ptr<PermissionGuard> garde;
        if (unreadable)
            garde = std::make_unique<UnreadableGuard>(fichier);
        else
            garde = std::make_unique<ReadOnlyGuard>(fichier);
        QVERIFY(p.shown());

        NameDialog *dialogue = p.classDialog();
        QVERIFY(dialogue);
        const QStringList montres = unreadable ? QStringList() : QStringList{"CE2", "CM1"};
        QCOMPARE(dialogue->Combo1->entries(), montres);
        if (!typed.isEmpty()) {
            QTest::keyClicks(dialogue->Combo1->edition(), typed);
            control<QPushButton>(dialogue, "cmdAjouter")->click();
        }
        QVERIFY(clickListed(dialogue, chosen));
        control<QPushButton>(dialogue, "cmdOK")->click();

        QTRY_VERIFY(!topLevel(QStringLiteral("frmEntréeChoixClasse")));
        QVERIFY(p.w->isEnabled());
        QCOMPARE(control<QLabel>(p.w, "lblClasse")->text(), chosen);
        QCOMPARE(p.env.messages.errors(), errors);
        garde.reset();
        QCOMPARE(p.env.bytes(QStringLiteral("CLASSES.txt")), liste);
    }

    // Another process (another computer of the room) holds the working folder: "OK" after
    // "Ajouter" waits for it, then says the folder is in use and keeps the dialog and the class
    // added; once the folder is free, "OK" again writes the class into the list as the file holds
    // it then, a class the other process added meanwhile included.
    void classAddedWaitsForTheFolderHeldByAnotherProcess()
    {
        Game p;
        p.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        QProcess autre;
        autre.start(QStringLiteral(FOLDER_WORKER), {QStringLiteral("hold"), p.env.dir.path()});
        QVERIFY(autre.waitForStarted() && autre.waitForReadyRead(30000));
        QCOMPARE(autre.readAll(), QByteArray("held\n"));
        const QString verrou = p.env.files.path(QStringLiteral(".rapidomath.lock"));
        QVERIFY(QFile::exists(verrou));
        QVERIFY(p.shown());

        NameDialog *dialogue = p.classDialog();
        QVERIFY(dialogue);
        QTest::keyClicks(dialogue->Combo1->edition(), QStringLiteral("CE1"));
        control<QPushButton>(dialogue, "cmdAjouter")->click();
        QVERIFY(clickListed(dialogue, QStringLiteral("CE1")));
        QElapsedTimer attente;
        attente.start();
        control<QPushButton>(dialogue, "cmdOK")->click();
        const qint64 attendu = attente.elapsed();
        QCOMPARE(p.env.messages.errors(),
                 QStringList{"La liste des classes n'a pas encore été enregistrée : le dossier de travail "
                             "est utilisé en ce moment par un autre ordinateur. Attendez un instant, puis "
                             "cliquez de nouveau sur OK."});
        QVERIFY2(attendu >= 3000, "the list was not left waiting for the folder");
        QCOMPARE(topLevel(QStringLiteral("frmEntréeChoixClasse")), dialogue);
        QCOMPARE(p.env.bytes(QStringLiteral("CLASSES.txt")), QByteArray("CM1\r\n"));

        // The other process adds a class of its own and lets the folder go.
        p.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\nCP\r\n");
        autre.closeWriteChannel();
        QVERIFY(autre.waitForFinished(30000));
        QCOMPARE(autre.exitCode(), 0);
        QVERIFY(!QFile::exists(verrou));
        control<QPushButton>(dialogue, "cmdOK")->click();
        QTRY_VERIFY(!topLevel(QStringLiteral("frmEntréeChoixClasse")));
        QCOMPARE(control<QLabel>(p.w, "lblClasse")->text(), QStringLiteral("CE1"));
        QCOMPARE(p.env.bytes(QStringLiteral("CLASSES.txt")), QByteArray("CE1\r\nCM1\r\nCP\r\n"));
        QCOMPARE(p.env.messages.errors().size(), 1);
        QVERIFY(!QFile::exists(verrou));
    }

    // The whole path by keyboard alone, through the X server on a French keyboard: a calculation
    // from the menu bar (F10 and the arrows: "Opérations" has no access key), a class and a pupil
    // in their dialogs, "Jouer", twenty answers, Escape on Bravo, "Revoir mes erreurs", the rule
    // window and the about box closed with Escape; the focus frame follows Tab.
    void aWholeSeriesByKeyboardAlone()
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        const auto keys = [&xdotool](const QString &names) {
            return QProcess::execute(xdotool, QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                          QStringLiteral("60")} +
                                                  names.split(u' ')) == 0;
        };
        TestEnv env;
        env.copyDescription(1);
        env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        env.writeBytes(QStringLiteral("ELEVESCM1.txt"), "Tom\r\n");
        auto source = std::make_unique<ScriptedQuestions>();
        ScriptedQuestions *questions = source.get();
        questions->boutonsJustes = {2, 4};
        AssemblyParts parts;
        parts.questions = std::move(source);
        parts.userSettingsFile = env.dir.filePath(QStringLiteral("rapidomath.conf"));
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(env.services(), std::move(parts)));
        auto *serie = w->findChild<SeriesController *>();
        auto *celebration = w->findChild<CelebrationController *>();
        FocusRing ring(qApp);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));

        // "Opérations" > its first submenu > calculation 1.
        QVERIFY(keys(QStringLiteral("F10 Right Right Right Return")));
        QTRY_COMPARE(control<QLabel>(w, "lblFich")->text(), QStringLiteral("1"));

        // The class, then the pupil: the arrows choose in the list, Alt+O is "OK".
        QVERIFY(keys(QStringLiteral("alt+e c")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmEntréeChoixClasse")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmEntréeChoixClasse")) &&
                    QApplication::activeWindow() == topLevel(QStringLiteral("frmEntréeChoixClasse")));
        QVERIFY(keys(QStringLiteral("Down")));
        QTRY_COMPARE(control<SimpleCombo>(topLevel(QStringLiteral("frmEntréeChoixClasse")), "Combo1")->text(),
                     QStringLiteral("CM1"));
        QVERIFY(keys(QStringLiteral("alt+o")));
        QTRY_VERIFY2(control<QLabel>(w, "lblClasse")->text() == QStringLiteral("CM1"),
                     qPrintable(env.messages.errors().join(u'|')));
        QTRY_VERIFY(w->isEnabled() && QApplication::activeWindow() == w.get());
        QVERIFY(keys(QStringLiteral("alt+e e")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmEntChoixNomElev")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmEntChoixNomElev")) &&
                    QApplication::activeWindow() == topLevel(QStringLiteral("frmEntChoixNomElev")));
        QVERIFY(keys(QStringLiteral("Down")));
        QTRY_COMPARE(control<SimpleCombo>(topLevel(QStringLiteral("frmEntChoixNomElev")), "Combo1")->text(),
                     QStringLiteral("Tom"));
        QVERIFY(keys(QStringLiteral("alt+o")));
        QTRY_VERIFY2(control<QLabel>(w, "lblNomElève")->text() == QStringLiteral("Tom"),
                     qPrintable(env.messages.errors().join(u'|')));
        QTRY_VERIFY(w->isEnabled() && QApplication::activeWindow() == w.get());

        // The rule window, and back with Escape.
        QVERIFY(keys(QStringLiteral("alt+r")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmRègleCalc")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmRègleCalc")) &&
                    QApplication::activeWindow() == topLevel(QStringLiteral("frmRègleCalc")));
        QVERIFY(keys(QStringLiteral("Escape")));
        QTRY_VERIFY(!topLevel(QStringLiteral("frmRègleCalc")));
        QTRY_VERIFY(w->isEnabled() && QApplication::activeWindow() == w.get());

        // Tab moves the focus, and the frame goes with it.
        QVERIFY(keys(QStringLiteral("Tab")));
        QTRY_VERIFY(ring.target() && ring.target() == QApplication::focusWidget());

        // "Jouer", then twenty answers with the top row's keys; the fourth one wrong.
        QVERIFY(keys(QStringLiteral("alt+j")));
        QTRY_VERIFY(serie->Timer1()->isActive());
        for (int r = 0; r < 20; ++r) {
            const int right = questions->rightButton();
            const int pressed = r == 3 ? (right == 2 ? 1 : 2) : right;
            QTRY_VERIFY(numbered<QPushButton>(w, "cmdNombre", static_cast<size_t>(pressed - 1))->isEnabled());
            QVERIFY(keys(QStringLiteral("KP_%1").arg(pressed)));
            QTRY_COMPARE(serie->counters().NbRep, r + 1);
            if (r == 6) {
                QTest::qWait(100);
                saveScreen(QStringLiteral("keyboard-focus-1024x768.png"));
            }
        }
        QCOMPARE(serie->counters().NbFaux, 1);

        // Bravo or Fin comes; Escape closes it and leaves the program running.
        QTRY_VERIFY_WITH_TIMEOUT(celebration->bravo() || celebration->endWindow(), 3000);
        QVERIFY(keys(QStringLiteral("Escape")));
        QTRY_VERIFY(!celebration->bravo() && !celebration->endWindow());
        QVERIFY(w->isVisible());

        // "Revoir mes erreurs": the missed question, answered right.
        QTRY_VERIFY(control<QPushButton>(w, "cmdRevoirErreurs")->isVisible());
        QVERIFY(keys(QStringLiteral("alt+v")));
        auto *review = w->findChild<ReviewController *>();
        QTRY_VERIFY(review->running());
        QVERIFY(keys(QStringLiteral("KP_%1").arg(review->question().rightButton)));
        QTRY_VERIFY_WITH_TIMEOUT(!review->running(), 5000);

        // "?" > "A propos de ...", the last menu, reached leftwards; Escape closes it.
        QVERIFY(keys(QStringLiteral("F10 Left Down Return")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmApropos")));
        QTRY_VERIFY(topLevel(QStringLiteral("frmApropos")) &&
                    QApplication::activeWindow() == topLevel(QStringLiteral("frmApropos")));
        QVERIFY(keys(QStringLiteral("Escape")));
        QTRY_VERIFY(!topLevel(QStringLiteral("frmApropos")));
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(w->isVisible());
    }

    // With wider letters ("Espacement des lettres"), the longest question of every calculation
    // still fits lblCalcul, and the longest proposal its button, in the screen's fonts.
    void wideLettersKeepEveryQuestionInItsBox()
    {
        Game p;
        QVERIFY(p.shown());
        control<QAction>(p.w, "mnuEspacement")->trigger();
        auto *question = control<QLabel>(p.w, "lblCalcul");
        QPushButton *answer = numbered<QPushButton>(p.w, "cmdNombre", 0);
        QCOMPARE(question->font().letterSpacing(), 115.0);
        SeededRandom random(2026);
        GeneratedQuestions drawn(p.env.files, random);
        int widestQuestion = 0, widestAnswer = 0;
        QString longestQuestion, longestAnswer;
        for (int n = 1; n <= 77; ++n) {
            p.env.copyDescription(n);
            if (drawn.load(n))
                continue;
            for (int i = 0; i < 40; ++i) {
                const Question q = drawn.next();
                const int advance = question->fontMetrics().horizontalAdvance(q.calculation);
                if (advance > widestQuestion) {
                    widestQuestion = advance;
                    longestQuestion = q.calculation;
                }
                for (const QString &caption : q.captions) {
                    const int width = answer->fontMetrics().horizontalAdvance(caption);
                    if (width > widestAnswer) {
                        widestAnswer = width;
                        longestAnswer = caption;
                    }
                }
            }
        }
        qInfo("widest question: %s, %d of %d pixels; widest answer: %s, %d of %d pixels",
              qPrintable(longestQuestion), widestQuestion, question->contentsRect().width(),
              qPrintable(longestAnswer), widestAnswer, answer->width());
        QVERIFY(widestQuestion <= question->contentsRect().width());
        // The button's frame and margins take about 8 pixels.
        QVERIFY(widestAnswer <= answer->width() - 8);
    }

    // The guide opens over the main window and fits the screen whole, its pictures within the
    // page, its headings reached by their anchors; the picture of it is the one the guide shows.
    void guideWindowFitsTheScreen()
    {
        Game p;
        QVERIFY(p.shown());
        control<QAction>(p.w, "mnuGuide")->trigger();
        QWidget *guide = nullptr;
        QTRY_VERIFY((guide = topLevel(QStringLiteral("frmGuide"))));
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QVERIFY(!p.w->isEnabled());
        const QRect ecran = guide->screen()->availableGeometry();
        QTRY_VERIFY2(ecran.contains(guide->frameGeometry()),
                     qPrintable(QStringLiteral("guide at %1,%2, %3 x %4")
                                    .arg(guide->frameGeometry().x())
                                    .arg(guide->frameGeometry().y())
                                    .arg(guide->frameGeometry().width())
                                    .arg(guide->frameGeometry().height())));
        QVERIFY(guide->width() >= 800);
        auto *texte = control<QTextBrowser>(guide, "txtGuide");
        // The whole page laid out (Qt lays out a long page bit by bit): nothing wider than the
        // window, neither a picture nor a line of a command.
        QVERIFY(texte->document()->size().width() <= texte->viewport()->width());
        QTest::qWait(100);
        QCOMPARE(texte->horizontalScrollBar()->maximum(), 0);
        texte->scrollToAnchor(QStringLiteral("la-fenêtre-principale"));
        QVERIFY(texte->verticalScrollBar()->value() > 0);
        texte->verticalScrollBar()->setValue(0); // the picture shows the guide's first page
        QTest::qWait(200);
        saveScreen(QStringLiteral("guide-1024x768.png"));
        control<QPushButton>(guide, "cmdFermer")->click();
        QTRY_VERIFY(p.w->isEnabled());
    }

    // A class of twenty pupils who played sixty calculations: after the password the report opens
    // within the screen, its table scrolls both ways, and a click on a cell draws the chart.
    void classReportShowsTheChartOfACellClicked()
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        Game p;
        QStringList eleves;
        for (int e = 0; e < 20; ++e) {
            const QString nom = e == 0 ? QStringLiteral("Léa") : QStringLiteral("Élève %1").arg(e + 1);
            eleves << nom;
            QString texte;
            for (int n = 1; n <= 60; ++n) {
                for (int s = 0; s < 1 + (n + e) % 4; ++s)
                    texte +=
                        resultsRecord::text({n, QStringLiteral("Calcul %1").arg(n), 10 + (n * s + e) % 11,
                                             (n * 7 + e * 13 + s * 25) % 121 - 20, 40 + (n + s * 17) % 90,
                                             QDate(2026, 1 + s, 1 + (n + e) % 28)});
            }
            // Léa plays 7 a second time on 08/04, and one record of hers is damaged: the window
            // names her file.
            if (e == 0)
                texte += QStringLiteral(" 7    Calcul 7\r\n 15    50     60   08/04/2026\r\n\r\n"
                                        " 7    Calcul 7\r\n 1x    88     95   05/03/2026\r\n\r\n");
            p.env.files.writeAll(nom + QStringLiteral(".txt"), texte);
        }
        p.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        p.env.files.writeLines(QStringLiteral("ELEVESCM1.txt"), eleves);
        // The answer journals of calculation 7: Léa often adds a ten too many, some others too.
        using journalFixtures::Play;
        for (int e = 0; e < 6; ++e) {
            Play serie(7, QDateTime(QDate(2026, 4, 8), QTime(9, e)));
            for (int q = 0; q < 20 && serie.lines.size() < 20; ++q) {
                const int a = 21 + (q * 17 + e * 5) % 70;
                const QString juste = QString::number(a + 9);
                const QString question = QStringLiteral("%1 + 9").arg(a);
                if ((q + e) % (e == 0 ? 2 : 5) == 0)
                    serie.wrong(question, juste, QString::number(a + 19), QStringLiteral("+ 10"), 6000);
                else if ((q + 2 * e) % 7 == 0)
                    serie.wrong(question, juste, QString::number(a + 8), QStringLiteral("- 1"), 5000);
                if (serie.lines.size() < 20)
                    serie.right(question, juste, 2000 + 300 * ((q + e) % 9));
            }
            journalFixtures::writeJournal(p.env, eleves.at(e), serie.lines);
        }
        QVERIFY(p.shown());

        QAction *entree = control<QAction>(p.w, "mnuBilanClasse");
        QVERIFY(!entree->isEnabled());
        control<QAction>(p.w, "mnuSaisie")->trigger();
        frmMotDePasse *motDePasse = nullptr;
        QTRY_VERIFY((motDePasse = qobject_cast<frmMotDePasse *>(topLevel(QStringLiteral("frmMotDePasse")))));
        QTest::keyClicks(motDePasse->txtMotDePasse, QStringLiteral("KT47MWZX"));
        const QPointer<frmMotDePasse> ferme(motDePasse);
        motDePasse->cmdOK->click();
        QTRY_VERIFY(!ferme); // gone, as before any click of the teacher's
        QVERIFY(entree->isEnabled());
        entree->trigger();

        frmBilanClasse *bilan = nullptr;
        QTRY_VERIFY((bilan = qobject_cast<frmBilanClasse *>(topLevel(QStringLiteral("frmBilanClasse")))));
        QVERIFY(QTest::qWaitForWindowExposed(bilan));
        QVERIFY(!p.w->isEnabled());
        QVERIFY2(bilan->screen()->availableGeometry().contains(bilan->frameGeometry()),
                 qPrintable(QStringLiteral("report at %1,%2, %3 x %4")
                                .arg(bilan->x())
                                .arg(bilan->y())
                                .arg(bilan->width())
                                .arg(bilan->height())));
        QTableView *table = bilan->tblBilan;
        QCOMPARE(table->model()->rowCount(), 20);
        QCOMPARE(table->model()->columnCount(), 61);
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        QVERIFY(table->verticalScrollBar()->maximum() > 0);

        // Léa's cell of calculation 7 (four series, the last below 0), clicked through the X server.
        const QRect cellule = table->visualRect(table->model()->index(0, 6));
        const QPoint ici = table->viewport()->mapToGlobal(cellule.center());
        QCOMPARE(QProcess::execute(xdotool,
                                   {QStringLiteral("mousemove"), QString::number(ici.x()),
                                    QString::number(ici.y()), QStringLiteral("click"), QStringLiteral("1")}),
                 0);
        QTRY_COMPARE(table->currentIndex(), table->model()->index(0, 6));
        QWidget *graphique = bilan->pilProgression->currentWidget();
        QCOMPARE(graphique->objectName(), QStringLiteral("graProgression"));
        QVERIFY(graphique->isVisible());
        QVERIFY(graphique->height() >= 150);
        QCOMPARE(bilan->lblIllisibles->text(),
                 QStringLiteral("1 enregistrement illisible dans Léa.txt n'a pas été compté."));
        QTest::qWait(300);
        saveScreen(QStringLiteral("class-report-1024x768.png"));

        // Beside the chart, Léa's wrong answers on 7; then, the number 7 clicked, the class's.
        QVERIFY(bilan->txtErreurs->isVisible());
        QVERIFY(bilan->txtErreurs->width() >= 250);
        QVERIFY2(bilan->txtErreurs->toPlainText().startsWith(
                     u"Léa au calcul 7, dans ses séries (les révisions à part, en bas)\n"),
                 qPrintable(bilan->txtErreurs->toPlainText()));
        QVERIFY(bilan->txtErreurs->toPlainText().contains(u"\n   + 10 : 7 fois\n"));
        // The pointer resting on the cell, its tooltip adds the journal's figures.
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(ici.x() + 1),
                                             QString::number(ici.y())}),
                 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().endsWith(u"\nJuste du premier coup : 5 questions sur 13 (38 %)\n"
                                           u"Temps médian de réponse : 6,0 s"),
                 qPrintable(QToolTip::text()));
        QTest::qWait(300);
        saveScreen(QStringLiteral("class-report-errors-pupil-1024x768.png"));
        QHeaderView *numeros = table->horizontalHeader();
        const QPoint numero = numeros->viewport()->mapToGlobal(
            QPoint(numeros->sectionViewportPosition(6) + numeros->sectionSize(6) / 2, numeros->height() / 2));
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(numero.x()),
                                             QString::number(numero.y()), QStringLiteral("click"),
                                             QStringLiteral("1")}),
                 0);
        QTRY_VERIFY(bilan->txtErreurs->toPlainText().startsWith(
            u"Calcul 7, Calcul 7 : les mauvaises réponses de la classe"));
        QVERIFY2(bilan->txtErreurs->toPlainText().contains(
                     u"+ 10 : 22 fois — surtout Léa (7), Élève 2 (3), Élève 3 (3)"),
                 qPrintable(bilan->txtErreurs->toPlainText()));
        QTest::qWait(300);
        saveScreen(QStringLiteral("class-report-errors-class-1024x768.png"));
        // Léa's cell again, for the chart's point below.
        table->setCurrentIndex(table->model()->index(0, 5));
        table->setCurrentIndex(table->model()->index(0, 6));

        // Pointed at through the X server, Léa's first series of 7 tells its score, time and date.
        auto *vue = qobject_cast<QChartView *>(graphique);
        QVERIFY(vue);
        QXYSeries *bilans = nullptr;
        for (QAbstractSeries *s : vue->chart()->series()) {
            if (s->name() == QStringLiteral("Bilan"))
                bilans = qobject_cast<QXYSeries *>(s);
        }
        QVERIFY(bilans);
        // Under the points, their days; the two series of 08/04 side by side over theirs.
        auto *jours = qobject_cast<QCategoryAxis *>(vue->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(jours);
        QCOMPARE(jours->categoriesLabels(), (QStringList{"08/01", "08/02", "08/03", "08/04"}));
        QCOMPARE(bilans->count(), 5);
        const QPointF premier = bilans->points().value(0);
        const QPoint point = vue->mapToGlobal(
            vue->mapFromScene(vue->chart()->mapToScene(vue->chart()->mapToPosition(premier, bilans))));
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(point.x()),
                                             QString::number(point.y())}),
                 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Série 1, le 08/01/2026\nBilan : 29 sur 100\nTemps : 47 s"));
        QTest::qWait(1500); // still there once the pointer has rested, as a person reads it
        QVERIFY(QToolTip::isVisible());
        saveScreen(QStringLiteral("class-report-point-1024x768.png"));
        bilan->cmdQuitter->click();
        QTRY_VERIFY(p.w->isEnabled());
    }

    void confirmationBoxButtonsReadFrench()
    {
        QStringList textes;
        QTimer::singleShot(0, this, [&textes] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            for (QAbstractButton *b : box->buttons())
                textes << b->text().remove(u'&');
            box->button(QMessageBox::Cancel)->click();
        });
        QtMessageService messages;
        QVERIFY(!messages.confirm(nullptr, QStringLiteral("Voulez-vous vraiment supprimer ?")));
        textes.sort();
        QCOMPARE(textes, (QStringList{"Annuler", "OK"}));
    }
};

QTEST_MAIN(TestRealWindows)
#include "tst_real_windows.moc"
