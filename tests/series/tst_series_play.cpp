// SPDX-License-Identifier: GPL-3.0-or-later
// A series played through the main window's own handlers: every tick is called by hand, so
// nothing waits on a real timer.
#include "answer_journal.h"
#include "assembly.h"
#include "celebration_controller.h"
#include "choice_of.h"
#include "class_settings_file.h"
#include "main_window.h"
#include "ray_line.h"
#include "recording_sounds.h"
#include "scripted_questions.h"
#include "series_controller.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {
// These are the ray's colours: yellow while it blinks and magenta once the verdict is in, as
// rayTickByTick checks.
const QColor kJaune(0xFF, 0xFF, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);

// A pupil, calculation 12 chosen, and a controller over scripted questions.
struct Game {
    TestEnv env;
    // Records the names of the sounds played; soundsFollowTheSwitch compares them.
    RecordingSounds sons;
    std::unique_ptr<RapidomCalMen> w;
    // A borrowed pointer to the scripted source, whose ownership moves into the window; it stays
    // valid as long as w lives.
    ScriptedQuestions *questions = nullptr;
    // The controller the window built, reached so the tests can drive ticks by hand and read the
    // counters.
    SeriesController *serie = nullptr;

    explicit Game(const QString &eleve = QStringLiteral("Léa"))
    {
        // The services are taken by value and their sound player is swapped for the recorder
        // before assembly, so the window plays into sons.
        AppServices services = env.services();
        services.sounds = &sons;
        auto source = std::make_unique<ScriptedQuestions>();
        questions = source.get();
        // The window is built with the scripted source passed as its question source list.
        w.reset(assembleMainWindow(services, {std::move(source)}));
        serie = w->findChild<SeriesController *>();
        // 9 December 2026 is the date that the records written in these tests end with.
        serie->setToday([] { return QDate(2026, 12, 9); });
        choiceOf(w).choosePupil(eleve);
        control<QLabel>(w, "lblNomElève")->setText(eleve);
        w->chooseCatalogueEntry(12);
    }

    QPushButton *button(int k) const
    {
        // Buttons are numbered from 1 to 5 here, while numbered takes a zero-based index.
        return numbered<QPushButton>(w, "cmdNombre", static_cast<size_t>(k - 1));
    }
    RayLine *line(int k) const { return numbered<RayLine>(w, "Line", static_cast<size_t>(k - 1)); }

    void play() { control<QPushButton>(w, "cmdJouer")->click(); }
    void elapse(int n)
    {
        for (int i = 0; i < n; ++i)
            serie->clockTick();
    }
    // A click and the four ticks of the ray that judge it.
    void answer(int k)
    {
        // The verdict lands on the fourth tick; with fewer ticks NbRep is unchanged.
        button(k)->click();
        for (int i = 0; i < 4; ++i)
            serie->rayTick();
    }
    void answerRight() { answer(questions->rightButton()); }
    // The first still enabled wrong button.
    void answerWrong()
    {
        // Skips the right button and any button disabled by an earlier wrong answer on this
        // question; if no button is left, the test fails.
        for (int k = 1; k <= 5; ++k) {
            if (k != questions->rightButton() && button(k)->isEnabled())
                return answer(k);
        }
        QFAIL("no wrong button left");
    }
    // Wrong responses first, at most four a question, then right ones.
    void playSeries(int justes)
    {
        // Twenty responses are given, each counted whether right or wrong. With 16 right, that is
        // four wrong then sixteen right. With 4 right, it is four wrong and one right, repeated
        // four times, because a question has only four wrong buttons and a right answer resets
        // fauxIci.
        int fauxRestants = 20 - justes;
        int fauxIci = 0;
        for (int r = 0; r < 20; ++r) {
            if (fauxRestants > 0 && fauxIci < 4) {
                answerWrong();
                --fauxRestants;
                ++fauxIci;
            } else {
                answerRight();
                fauxIci = 0;
            }
        }
    }
};
} // namespace

class TestSeriesPlay : public QObject {
    Q_OBJECT
  private slots:
    // "Reprendre les erreurs" as "reglages.ini" sets it for the pupil of the class shown: the
    // question Léa missed on 1 December opens the series (question 1, the only one due), its
    // proposals moved up a button; unset, or set for another class, the series is as ever.
    void missedQuestionsComeBackWhenTheSettingsSaySo_data()
    {
        // settingsClass is the class the settings file is written for; back says whether the
        // missed question should open the series.
        QTest::addColumn<QString>("settingsClass");
        QTest::addColumn<bool>("back");
        // The settings name the pupil in lower case, "léa", while the window shows Léa in CM1.
        QTest::addRow("set for Léa in CM1") << "CM1" << true;
        QTest::addRow("set in another class") << "CE1" << false;
        QTest::addRow("nothing set") << "" << false;
    }
    void missedQuestionsComeBackWhenTheSettingsSaySo()
    {
        QFETCH(QString, settingsClass);
        QFETCH(bool, back);
        Game p;
        // The class shown is CM1 in every row; only the class the settings are written for
        // changes.
        control<QLabel>(p.w, "lblClasse")->setText(QStringLiteral("CM1"));
        // With an empty class, no settings file is written at all.
        if (!settingsClass.isEmpty()) {
            ClassroomSettings settings;
            PupilOverrides lea{QStringLiteral("léa"), {}};
            lea.practice.reviewMistakes = true;
            settings.edit(settingsClass).pupils = {lea};
            p.env.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(settings));
        }
        // A series answer from 1 December on calculation 12: "3 + 4" was answered 8 where 7 was
        // right.
        JournalLine missed;
        missed.when = QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc());
        missed.numCalcul = 12;
        missed.nbRep = 1;
        missed.question = QStringLiteral("3 + 4");
        missed.captions = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("6"),
                           QStringLiteral("17"), QStringLiteral("1")};
        missed.rightCaption = QStringLiteral("7");
        missed.clicked = QStringLiteral("8");
        missed.type = answerJournal::kSeries;
        // The journal folder must exist before its file can be written, and the check fails if
        // mkdir reports failure.
        QVERIFY(QDir(p.env.files.directory()).mkdir(QStringLiteral("journal")));
        p.env.writeBytes(QStringLiteral("journal/Léa.csv"),
                         answerJournal::fileStart() + answerJournal::text({missed}));

        p.play();
        // When the question comes back, it is shown first and no draw is taken; otherwise the
        // first scripted draw, "0 + 10", opens the series.
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(),
                 back ? QStringLiteral("3 + 4") : QStringLiteral("0 + 10"));
        QCOMPARE(p.questions->tirages, back ? 0 : 1);
        if (back) {
            QStringList captions;
            for (int k = 1; k <= 5; ++k)
                captions << p.button(k)->text();
            // The saved captions 7 8 6 17 1 are shifted by one button to 8 6 17 1 7, which puts
            // the right answer 7 on button 5.
            QCOMPARE(captions, (QStringList{"8", "6", "17", "1", "7"}));
            // Answering it right moves on to the first drawn question.
            p.answer(5);
            QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), QStringLiteral("0 + 10"));
        }
    }

    void startPutsTheWindowInPlay()
    {
        Game p;
        // Play reads the number from NbFichier.txt, so 34 replaces the 12 chosen in the
        // constructor.
        p.env.writeBytes(QStringLiteral("NbFichier.txt"), "34\r\n"); // written by another copy since
        p.play();
        QCOMPARE(choiceOf(p.w).NumCalcul(), 34);
        // The scripted source is asked for description 34.
        QCOMPARE(p.questions->dernierNumero, 34);
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), QStringLiteral("0 + 10"));
        for (int k = 1; k <= 5; ++k) {
            QVERIFY(p.button(k)->isEnabled());
            QVERIFY(!p.line(k)->isHidden());
        }
        QCOMPARE(p.button(1)->text(), QStringLiteral("10"));
        // During play, the play and rule buttons, the operations menu and the pupil and result
        // actions are disabled, while the class action stays enabled.
        QVERIFY(!control<QPushButton>(p.w, "cmdJouer")->isEnabled());
        QVERIFY(!control<QPushButton>(p.w, "cmdRègle")->isEnabled());
        QVERIFY(control<QTimer>(p.w, "Timer1")->isActive());
        QVERIFY(!control<QMenu>(p.w, "mnuOpérations")->menuAction()->isEnabled());
        for (QAction *a :
             {control<QAction>(p.w, "mnuEntChoixNomElev"), control<QAction>(p.w, "mnuLectRésultElèvChoisi"),
              control<QAction>(p.w, "mnuImpRésultElèvChoisi"),
              control<QAction>(p.w, "mnuSupRésultElevChoisi"),
              control<QAction>(p.w, "mnuSuppRésultatsElèves"), control<QAction>(p.w, "mnuRésultatsElèves"),
              control<QAction>(p.w, "mnuEleveDefaut"), control<QAction>(p.w, "mnuEnleverEleveDefaut")})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(control<QAction>(p.w, "mnuEntChoixClasse")->isEnabled());
        QVERIFY(control<QLabel>(p.w, "lblChoixOp")->isHidden());
        QVERIFY(control<QLabel>(p.w, "lblChangElev")->isHidden());
        QVERIFY(!control<QLabel>(p.w, "lblChoixRésultat")->isHidden());
        QVERIFY(control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        // Right answers and seconds start at zero.
        QCOMPARE(control<QLabel>(p.w, "RépJ")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(p.w, "lblNbS")->text(), QStringLiteral("0"));
    }

    void refusedDescriptionLeavesTheWindowBetweenSeries()
    {
        Game p;
        // Setting refus makes the scripted source refuse the description with this message.
        p.questions->refus = QStringLiteral("Le fichier \"Fichier 12.txt\" est introuvable !");
        p.play();
        // The message is shown once, word for word, and no question is drawn.
        QCOMPARE(p.env.messages.errors(), QStringList{*p.questions->refus});
        QCOMPARE(p.questions->tirages, 0);
        // The window stays between series: play enabled, clock stopped, choice hint shown,
        // operations menu enabled and answer buttons disabled.
        QVERIFY(control<QPushButton>(p.w, "cmdJouer")->isEnabled());
        QVERIFY(!control<QTimer>(p.w, "Timer1")->isActive());
        QVERIFY(!control<QLabel>(p.w, "lblChoixOp")->isHidden());
        QVERIFY(control<QLabel>(p.w, "lblChoixRésultat")->isHidden());
        QVERIFY(control<QMenu>(p.w, "mnuOpérations")->menuAction()->isEnabled());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!p.button(k)->isEnabled());
    }

    // Off, yellow, off, magenta and the verdict; a click during the blink restarts it for the new
    // button and leaves the first line as it was.
    void rayTickByTick()
    {
        Game p;
        // Button 4 holds the right answer to the first question.
        p.questions->boutonsJustes = {4};
        p.play();
        // A click on button 2 starts the Rayon timer.
        p.button(2)->click();
        QVERIFY(control<QTimer>(p.w, "Rayon")->isActive());
        // The first tick hides the clicked line and the second shows it in yellow.
        p.serie->rayTick();
        QVERIFY(p.line(2)->isHidden());
        p.serie->rayTick();
        QVERIFY(!p.line(2)->isHidden());
        QCOMPARE(p.line(2)->color(), kJaune);

        // Clicking button 4 mid-blink resets the tick count to zero and moves the ray there;
        // nothing is judged yet.
        p.button(4)->click();
        QCOMPARE(p.serie->counters().TopsRayon, 0);
        // The blink on the new line goes hidden, shown, hidden, with NbRep still 0 after each of
        // those three ticks.
        const QList<bool> cachee = {true, false, true, false};
        for (int tick = 0; tick < 3; ++tick) {
            p.serie->rayTick();
            QCOMPARE(p.line(4)->isHidden(), cachee.at(tick));
            QCOMPARE(p.serie->counters().NbRep, 0);
        }
        QCOMPARE(p.line(4)->color(), kJaune);
        QVERIFY(!p.line(2)->isHidden());
        QCOMPARE(p.line(2)->color(), kJaune);

        p.serie->rayTick();
        QCOMPARE(p.line(4)->color(), kMagenta);
        QCOMPARE(p.serie->counters().NbJustes, 1);
        QCOMPARE(p.serie->counters().NbFaux, 0);
        QVERIFY(!control<QTimer>(p.w, "Rayon")->isActive());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!p.line(k)->isHidden());
    }

    void secondClickOnTheSameButtonIsJudgedOnce()
    {
        Game p;
        p.play();
        // Clicking button 3 again after two ticks starts its ray over: three more ticks judge
        // nothing, and the fourth judges it once, as wrong.
        p.button(3)->click();
        p.serie->rayTick();
        p.serie->rayTick();
        p.button(3)->click();
        for (int i = 0; i < 3; ++i)
            p.serie->rayTick();
        QCOMPARE(p.serie->counters().NbRep, 0);
        p.serie->rayTick();
        QCOMPARE(p.serie->counters().NbFaux, 1);
        QCOMPARE(p.serie->counters().NbRep, 1);
    }

    void wrongResponseThenRight()
    {
        Game p;
        // The right buttons for questions 1 and 2 are 5, then 2.
        p.questions->boutonsJustes = {5, 2};
        p.play();
        // A wrong click on 3 disables that button, hides its line, shows the wrong-answer label
        // and counts one response, but keeps the same question and counts no right answer.
        p.answer(3);
        QCOMPARE(p.serie->counters().NbFaux, 1);
        QVERIFY(!p.button(3)->isEnabled());
        QVERIFY(p.line(3)->isHidden());
        QVERIFY(!control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        QVERIFY(!control<QLabel>(p.w, "lblChoixRésultat")->isHidden());
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), QStringLiteral("0 + 10")); // the same question
        QCOMPARE(control<QLabel>(p.w, "RépJ")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("1"));
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar2")->value(), 1);
        // The ray stops after its verdict.
        QVERIFY(!control<QTimer>(p.w, "Rayon")->isActive());

        // The right click moves on to the next question and enables and shows every button again.
        p.answer(5);
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), QStringLiteral("1 + 10"));
        QCOMPARE(control<QLabel>(p.w, "RépJ")->text(), QStringLiteral("1"));
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar1")->value(), 1);
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("2"));
        QVERIFY(control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        for (int k = 1; k <= 5; ++k) {
            QVERIFY(p.button(k)->isEnabled());
            QVERIFY(!p.line(k)->isHidden());
        }
    }

    void clockThroughItsTicks()
    {
        Game p;
        p.play();
        // Under a minute, the minutes label stays empty.
        p.elapse(59);
        QCOMPARE(control<QLabel>(p.w, "lblNbMin")->text(), QString());
        QCOMPARE(control<QLabel>(p.w, "lblNbS")->text(), QStringLiteral("59"));
        // At 60 seconds the minutes label reads 1 and the seconds wrap to 0.
        p.elapse(1);
        QCOMPARE(control<QLabel>(p.w, "lblNbMin")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(p.w, "lblNbS")->text(), QStringLiteral("0"));
        // ProgressBar3 follows the seconds up to 150 and stays there: it is still 150 at 181
        // seconds, which show as 3 and 1.
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar3")->value(), 60);
        p.elapse(90);
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar3")->value(), 150);
        p.elapse(31);
        QCOMPARE(p.serie->counters().NbSecondes, 181);
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar3")->value(), 150);
        QCOMPARE(control<QLabel>(p.w, "lblNbMin")->text(), QStringLiteral("3"));
        QCOMPARE(control<QLabel>(p.w, "lblNbS")->text(), QStringLiteral("1"));
    }

    void wholeSeries_data()
    {
        // The columns are right answers, seconds passed, expected score, whether the Bravo window
        // runs, and the expected record line.
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<int>("bilan");
        QTest::addColumn<bool>("bravo");
        QTest::addColumn<QByteArray>("ligne");
        // In these rows Bravo is true for scores of 90 and 100 and false from 89 down; each record
        // line holds right answers, score, seconds and date.
        QTest::newRow("20 right in 45 s, capped")
            << 20 << 45 << 100 << true << QByteArray(" 20   100     45   09/12/2026");
        QTest::newRow("20 right in 65 s")
            << 20 << 65 << 100 << true << QByteArray(" 20   100     65   09/12/2026");
        QTest::newRow("18 in 75 s: 90, Bravo")
            << 18 << 75 << 90 << true << QByteArray(" 18    90     75   09/12/2026");
        QTest::newRow("18 in 85 s: 89, Fin")
            << 18 << 85 << 89 << false << QByteArray(" 18    89     85   09/12/2026");
        QTest::newRow("18 in 95 s") << 18 << 95 << 88 << false << QByteArray(" 18    88     95   09/12/2026");
        QTest::newRow("16 in 130 s") << 16 << 130 << 74 << false
                                     << QByteArray(" 16    74    130   09/12/2026");
        // Sixteen wrong answers: four on each of four questions, each followed by a right one.
        QTest::newRow("4 wrong then 1 right, four times")
            << 4 << 100 << 17 << false << QByteArray("  4    17    100   09/12/2026");
        // The score can fall below zero, and the record keeps -3.
        QTest::newRow("6 in 400 s, below zero")
            << 6 << 400 << -3 << false << QByteArray("  6   -3    400   09/12/2026");
    }
    void wholeSeries()
    {
        QFETCH(int, justes);
        QFETCH(int, secondes);
        QFETCH(int, bilan);
        QFETCH(bool, bravo);
        QFETCH(QByteArray, ligne);
        Game p;
        // The right buttons for the first questions, in order: 3, 1, 5, 2, 4.
        p.questions->boutonsJustes = {3, 1, 5, 2, 4};
        p.play();
        // All the seconds pass before the first answer, so the time is fixed before any response
        // is given.
        p.elapse(secondes);
        p.playSeries(justes);

        QCOMPARE(p.serie->counters().NbJustes, justes);
        QCOMPARE(p.serie->counters().NbFaux, 20 - justes);
        QCOMPARE(p.serie->counters().NbRep, 20);
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("20"));
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar2")->value(), 20);
        QCOMPARE(p.serie->counters().Bilan, bilan);
        QCOMPARE(control<QLabel>(p.w, "lblBil")->text(), QString::number(bilan));
        // The score bar takes no negative value, so -3 shows as 0.
        QCOMPARE(control<QProgressBar>(p.w, "ProgressBar4")->value(), qMax(0, bilan));
        // Exactly one of Timer2 and Timer3 runs, Timer2 when the row expects Bravo.
        QCOMPARE(control<QTimer>(p.w, "Timer2")->isActive(), bravo);
        QCOMPARE(control<QTimer>(p.w, "Timer3")->isActive(), !bravo);
        QVERIFY(!control<QTimer>(p.w, "Timer1")->isActive());
        // The clock stops with the series, so the seconds label shows the seconds past the last
        // full minute: 130 gives 10.
        QCOMPARE(control<QLabel>(p.w, "lblNbS")->text(), QString::number(secondes % 60));
        for (QWidget *shown : {static_cast<QWidget *>(control<QProgressBar>(p.w, "ProgressBar4")),
                               static_cast<QWidget *>(control<QLabel>(p.w, "lblBilan")),
                               static_cast<QWidget *>(control<QLabel>(p.w, "lblBil")),
                               static_cast<QWidget *>(control<QLabel>(p.w, "lblsur100")),
                               static_cast<QWidget *>(control<QLabel>(p.w, "lblChoixOp")),
                               static_cast<QWidget *>(control<QLabel>(p.w, "lblChangElev"))})
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
        QVERIFY(control<QLabel>(p.w, "lblChoixRésultat")->isHidden());
        QVERIFY(control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        // The calculation and every button caption are cleared, and every button is disabled.
        QCOMPARE(control<QLabel>(p.w, "lblCalcul")->text(), QString());
        for (int k = 1; k <= 5; ++k) {
            QVERIFY(!p.button(k)->isEnabled());
            QCOMPARE(p.button(k)->text(), QString());
        }
        // Play becomes "&Rejouer" in 16-point type and stays enabled, while the rule button and
        // the default-pupil and print actions stay disabled.
        QCOMPARE(control<QPushButton>(p.w, "cmdJouer")->text(), QStringLiteral("&Rejouer"));
        QCOMPARE(control<QPushButton>(p.w, "cmdJouer")->font().pointSizeF(), 16.0);
        QVERIFY(control<QPushButton>(p.w, "cmdJouer")->isEnabled());
        QVERIFY(!control<QPushButton>(p.w, "cmdRègle")->isEnabled());
        QVERIFY(control<QMenu>(p.w, "mnuOpérations")->menuAction()->isEnabled());
        QVERIFY(control<QAction>(p.w, "mnuEntChoixNomElev")->isEnabled());
        QVERIFY(control<QAction>(p.w, "mnuLectRésultElèvChoisi")->isEnabled());
        QVERIFY(!control<QAction>(p.w, "mnuEleveDefaut")->isEnabled());
        QVERIFY(!control<QAction>(p.w, "mnuImpRésultElèvChoisi")->isEnabled());
        // The record file holds the entry number and the scripted title "Ajouter 10", then the
        // row's line and a blank line, and no error is reported.
        QCOMPARE(p.env.bytes(QStringLiteral("Léa.txt")), "12    Ajouter 10\r\n" + ligne + "\r\n\r\n");
        QVERIFY(p.env.messages.errors().isEmpty());
    }

    void twentiethResponseWrong()
    {
        Game p;
        p.play();
        // Sixteen right answers bring question 17, "16 + 10"; three wrong answers on it make 19
        // responses.
        for (int i = 0; i < 16; ++i)
            p.answerRight();
        for (int i = 0; i < 3; ++i)
            p.answerWrong();
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("19"));
        QVERIFY(!control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        // The fourth wrong answer is the twentieth response, so the series ends on an unanswered
        // question, the wrong-answer label hides and every button is disabled.
        p.answerWrong();
        QCOMPARE(p.serie->counters().NbFaux, 4);
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("20"));
        QVERIFY(control<QLabel>(p.w, "lblRésultFaux")->isHidden());
        QCOMPARE(p.serie->counters().Bilan, 87); // 80, and 7 points back for a series of no time
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!p.button(k)->isEnabled());
        // The journal, from the captions the window showed: the four wrong clicks on the last
        // question named by their rules, which is the one question to review.
        const answerJournal::Contents journal =
            answerJournal::read(p.env.bytes(QStringLiteral("journal/Léa.csv")));
        // There is one journal line per response.
        QCOMPARE(journal.lines.size(), 20);
        QStringList wrong;
        // The last four lines give response number, question, clicked caption and the rule that
        // caption matches, all on "16 + 10".
        for (const JournalLine &line : journal.lines.mid(16))
            wrong
                << QStringLiteral("%1 %2 %3 %4").arg(line.nbRep).arg(line.question, line.clicked, line.rule);
        QCOMPARE(wrong, (QStringList{"17 16 + 10 27 + 1", "18 16 + 10 28 + 2", "19 16 + 10 29 + 3",
                                     "20 16 + 10 30 + 4"}));
        // Question 16, "15 + 10", was answered right with 25.
        QCOMPARE(journal.lines.at(15).rightCaption, QStringLiteral("25"));
        // Only the question left unanswered is listed for review.
        QCOMPARE(p.serie->missedQuestions().size(), 1);
        QCOMPARE(p.serie->missedQuestions().first().calculation, QStringLiteral("16 + 10"));
    }

    void secondSeriesAppendsToTheFileAndStartsAfresh()
    {
        Game p;
        // An earlier record of another entry, which the new records must follow unchanged.
        const QByteArray avant(" 3    Tables\r\n 20   100     50   01/12/2026\r\n\r\n");
        p.env.writeBytes(QStringLiteral("Léa.txt"), avant);
        p.play();
        p.elapse(65);
        p.playSeries(20);
        QCOMPARE(control<QPushButton>(p.w, "cmdJouer")->text(), QStringLiteral("&Rejouer"));
        // A second play clears the counts, hides the score and stops the Bravo timer before the
        // next series.
        p.play();
        QCOMPARE(p.serie->counters().NbJustes, 0);
        QCOMPARE(control<QLabel>(p.w, "TotalRép")->text(), QStringLiteral("0"));
        QVERIFY(control<QLabel>(p.w, "lblBil")->isHidden());
        QVERIFY(!control<QTimer>(p.w, "Timer2")->isActive());
        p.elapse(130);
        p.playSeries(16);
        // Both records are appended after the earlier content, one per series, in order.
        QCOMPARE(p.env.bytes(QStringLiteral("Léa.txt")),
                 avant + "12    Ajouter 10\r\n 20   100     65   09/12/2026\r\n\r\n" +
                     "12    Ajouter 10\r\n 16    74    130   09/12/2026\r\n\r\n");
    }

    void unsavedRecordIsReportedAndTheScoreStays_data()
    {
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<bool>("dossier");
        QTest::addColumn<QString>("message");
        // A name with "../" cannot be a file name in the working folder.
        QTest::newRow("name leaving the folder")
            << "../Léa" << false
            << "Le nom \"../Léa\" ne peut pas servir de nom de fichier : le résultat de la série n'a pas été "
               "enregistré !";
        // A folder named Léa.txt takes the file's place, so the write fails and the record is kept
        // for later.
        QTest::newRow("a folder in the file's place")
            << "Léa" << true
            << "Un résultat n'a pas pu être enregistré dans le fichier \"Léa.txt\" : Léa.txt n'est pas un "
               "fichier. Il est gardé sur cet ordinateur et sera enregistré à la fin d'une prochaine série "
               "ou au prochain démarrage du programme, quand le dossier de travail le permettra.";
    }
    void unsavedRecordIsReportedAndTheScoreStays()
    {
        QFETCH(QString, eleve);
        QFETCH(bool, dossier);
        QFETCH(QString, message);
        Game p(eleve);
        if (dossier)
            QVERIFY(QDir(p.env.dir.path()).mkdir(eleve + QStringLiteral(".txt")));
        p.play();
        p.playSeries(20);
        // Told once the Bravo window has closed, never beneath it.
        auto *celebration = p.w->findChild<CelebrationController *>();
        // The first three Bravo ticks show no message; the fourth closes the window, and only then
        // is the message shown, once.
        for (int tick = 1; tick <= 3; ++tick) {
            celebration->onTimer2();
            QCOMPARE(p.env.messages.errors(), QStringList{});
        }
        celebration->onTimer2();
        QVERIFY(!celebration->bravo());
        QCOMPARE(p.env.messages.errors(), QStringList{message});
        // The score stays shown at 100 and play stays enabled.
        QCOMPARE(control<QLabel>(p.w, "lblBil")->text(), QStringLiteral("100"));
        QVERIFY(!control<QLabel>(p.w, "lblBil")->isHidden());
        QVERIFY(control<QPushButton>(p.w, "cmdJouer")->isEnabled());
    }

    // The pupil may change while a series runs (the class dialog stays reachable): the series is
    // recorded for the pupil who started it.
    void recordGoesToThePupilWhoStarted()
    {
        Game p;
        p.play();
        // Tom is chosen in the middle of the series.
        choiceOf(p.w).choosePupil(QStringLiteral("Tom"));
        p.playSeries(20);
        // The record goes to Léa.txt, and no Tom.txt is made.
        QVERIFY(p.env.files.exists(QStringLiteral("Léa.txt")));
        QVERIFY(!p.env.files.exists(QStringLiteral("Tom.txt")));
    }

    void soundsFollowTheSwitch_data()
    {
        QTest::addColumn<bool>("actifs");
        QTest::addColumn<QStringList>("joues");
        QTest::newRow("on") << true << QStringList{"mauvaiseReponse", "bonneReponse"};
        QTest::newRow("off") << false << QStringList{};
    }
    void soundsFollowTheSwitch()
    {
        QFETCH(bool, actifs);
        QFETCH(QStringList, joues);
        Game p;
        // mnuSons toggles, so it is triggered only when the current state differs from the row's.
        if (p.w->soundsOn() != actifs)
            control<QAction>(p.w, "mnuSons")->trigger();
        p.play();
        p.answerWrong();
        p.answerRight();
        // With sounds on, the wrong then right answers play mauvaiseReponse then bonneReponse;
        // with sounds off, nothing is recorded.
        QCOMPARE(p.sons.joues, joues);
    }

    void keysPressTheEnabledAnswerButton_data()
    {
        // bouton is the button the key should choose, or 0 for none.
        QTest::addColumn<Qt::Key>("touche");
        QTest::addColumn<Qt::KeyboardModifiers>("modifs");
        QTest::addColumn<int>("bouton");
        QTest::newRow("1") << Qt::Key_1 << Qt::KeyboardModifiers() << 1;
        QTest::newRow("5") << Qt::Key_5 << Qt::KeyboardModifiers() << 5;
        // Keypad digits count as the same keys.
        QTest::newRow("keypad 3") << Qt::Key_3 << Qt::KeyboardModifiers(Qt::KeypadModifier) << 3;
        // Only 1 to 5 without Ctrl choose a button; 6 or Ctrl+2 leave BoutonChoisi at 0.
        QTest::newRow("6 is no button") << Qt::Key_6 << Qt::KeyboardModifiers() << 0;
        QTest::newRow("Ctrl+2 is not an answer")
            << Qt::Key_2 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    }
    void keysPressTheEnabledAnswerButton()
    {
        QFETCH(Qt::Key, touche);
        QFETCH(Qt::KeyboardModifiers, modifs);
        QFETCH(int, bouton);
        Game p;
        p.play();
        // The key is sent to the window itself, not to a button.
        QTest::keyClick(p.w.get(), touche, modifs);
        QCOMPARE(p.serie->counters().BoutonChoisi, bouton);
    }

    void keyOfADisabledButtonDoesNothing()
    {
        Game p;
        // Button 1 is right, so answering 2 disables button 2.
        p.questions->boutonsJustes = {1};
        p.play();
        p.answer(2);
        // Key 2 on the disabled button starts no ray, so TopsRayon stays at the 4 that the judged
        // answer left.
        QTest::keyClick(p.w.get(), Qt::Key_2);
        QCOMPARE(p.serie->counters().TopsRayon, 4);
        // Keypad 1 chooses the enabled button 1 and starts a fresh ray at 0 ticks.
        QTest::keyClick(p.w.get(), Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(p.serie->counters().TopsRayon, 0);
        QCOMPARE(p.serie->counters().BoutonChoisi, 1);
    }
};

QTEST_MAIN(TestSeriesPlay)
#include "tst_series_play.moc"
