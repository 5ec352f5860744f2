// SPDX-License-Identifier: GPL-3.0-or-later
// A series driven through its controller alone, over a frontend that records what it is asked
// to show: no window is built, so the controller depends on nothing but its frontend.
#include "answer_journal.h"
#include "current_choice.h"
#include "folder_lock.h"
#include "results_recorder.h"
#include "scripted_questions.h"
#include "series_controller.h"
#include "series_frontend.h"
#include "test_env.h"
#include "write_guards.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {

/// Shows nothing; keeps one line per request, and the captions the judge reads.
class RecordingFrontend final : public SeriesFrontend {
  public:
    QStringList calls;
    std::array<QString, 5> captions;

    QString shownClass() const override { return QStringLiteral("CM1"); }
    QString shownPupilName() const override { return QStringLiteral("Léa"); }
    void openDialog(QDialog *) override { calls << QStringLiteral("dialogue"); }
    bool soundsOn() const override { return false; }
    void RemiseAZero() override { calls << QStringLiteral("RemiseAZero"); }
    void EffacerQuestion() override { calls << QStringLiteral("EffacerQuestion"); }
    void BloquerBoutons() override { calls << QStringLiteral("BloquerBoutons"); }
    void showSeriesInPlay() override { calls << QStringLiteral("serie en cours"); }
    void showQuestion(const QString &calcul, const std::array<QString, 5> &propositions) override
    {
        captions = propositions;
        calls << QStringLiteral("question ") + calcul;
    }
    QString answerCaption(int bouton) const override { return captions[static_cast<size_t>(bouton - 1)]; }
    void showRayStep(int bouton, seriesRules::RayStep pas) override
    {
        calls << QStringLiteral("rayon %1 %2").arg(bouton).arg(static_cast<int>(pas));
    }
    void showRightAnswer(int nbJustes) override { calls << QStringLiteral("juste %1").arg(nbJustes); }
    void showWrongAnswer(int bouton) override { calls << QStringLiteral("faux %1").arg(bouton); }
    void showResponseCount(int nbRep) override { calls << QStringLiteral("total %1").arg(nbRep); }
    void showClock(const seriesRules::Clock &h) override { calls << QStringLiteral("horloge ") + h.secondes; }
    void showClockVisible(bool visible) override
    {
        calls << QStringLiteral("horloge visible %1").arg(visible);
    }
    void showSeriesEnd(int nbRep, int bilan) override
    {
        calls << QStringLiteral("fin %1 %2").arg(nbRep).arg(bilan);
    }
    QWidget *messageParent() override { return nullptr; }
};

/// Léa and calculation 12 chosen; the controller reads them from the choice when a series starts.
struct Fixture {
    TestEnv env;
    RecordingFrontend frontend;
    CurrentChoice choice{env.files};
    ScriptedQuestions *questions = nullptr;
    std::unique_ptr<SeriesController> serie;

    Fixture()
    {
        choice.choosePupil(QStringLiteral("Léa"));
        choice.chooseCalculation(12);
        auto source = std::make_unique<ScriptedQuestions>();
        questions = source.get();
        serie = std::make_unique<SeriesController>(frontend, choice, env.services(), std::move(source));
        serie->setToday([] { return QDate(2026, 12, 9); });
        serie->setSteadyClock([this] { return millis; });
        serie->setClock([this] { return QDateTime(QDate(2026, 12, 9), QTime(10, 0)).addMSecs(millis); });
    }
    // A click and the four ticks of the ray that judge it.
    void answer(int bouton)
    {
        serie->clickAnswer(bouton);
        for (int i = 0; i < 4; ++i)
            serie->rayTick();
    }
    // The same after the pupil thought for so many milliseconds; the ray takes 400 more.
    void answerAfter(int bouton, qint64 thought)
    {
        millis += thought;
        serie->clickAnswer(bouton);
        millis += 400;
        for (int i = 0; i < 4; ++i)
            serie->rayTick();
    }

    qint64 millis = 0; ///< the steady clock, moved by hand
};

} // namespace

class TestSeriesController : public QObject {
    Q_OBJECT
  private slots:
    // What the window is asked, in order, from "Jouer" to the first right answer.
    void aWrongThenARightAnswer()
    {
        Fixture f;
        f.serie->play();
        f.serie->clockTick();
        f.answer(2); // the right answer is on button 1
        f.answer(1);
        const QStringList expected = {
            "RemiseAZero", "question 0 + 10", "serie en cours", "horloge visible 1", "horloge 1",
            // off, yellow, off, magenta and the verdict
            "rayon 2 1", "rayon 2 2", "rayon 2 1", "rayon 2 3", "faux 2", "total 1", "rayon 1 1", "rayon 1 2",
            "rayon 1 1", "rayon 1 3", "juste 1", "question 1 + 10", "total 2"};
        QCOMPARE(f.frontend.calls, expected);
        QCOMPARE(f.serie->counters().NbJustes, 1);
        QCOMPARE(f.serie->counters().NbFaux, 1);
        QCOMPARE(f.questions->dernierNumero, 12);
    }

    // The twentieth response ends the series: the score is shown, greeted and recorded.
    void theEndIsShownGreetedAndRecorded()
    {
        Fixture f;
        QSignalSpy greeted(f.serie.get(), &SeriesController::seriesEnded);
        f.serie->play();
        for (int s = 0; s < 65; ++s)
            f.serie->clockTick();
        for (int r = 0; r < 20; ++r)
            f.answer(1);
        QCOMPARE(f.frontend.calls.last(), QStringLiteral("fin 20 100"));
        QCOMPARE(greeted.count(), 1);
        QCOMPARE(greeted.first().first().toBool(), true);
        QVERIFY(!f.serie->Timer1()->isActive());
        const ResultsRecord record{12, QStringLiteral("Ajouter 10"), 20, 100, 65, QDate(2026, 12, 9)};
        QCOMPARE(f.env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record)));
    }

    // Without the clock: the clock hides for the series and shows its real time after it, the
    // score is 5 a right answer whatever the time, the record keeps the seconds, and the journal's
    // lines say the series had no clock. The practice is asked once, for the pupil and calculation.
    void aSeriesWithoutTheClock()
    {
        Fixture f;
        QList<QPair<QString, int>> asked;
        f.serie->setPracticeSource([&asked](const QString &pupil, int numCalcul) {
            asked.append({pupil, numCalcul});
            PracticeSettings practice;
            practice.clock = false;
            practice.referenceSeconds = 100;
            return practice;
        });
        f.serie->play();
        QCOMPARE(asked, (QList<QPair<QString, int>>{{QStringLiteral("Léa"), 12}}));
        QCOMPARE(f.frontend.calls.last(), QStringLiteral("horloge visible 0"));
        for (int s = 0; s < 200; ++s)
            f.serie->clockTick();
        for (int r = 0; r < 3; ++r)
            f.answer(2);
        f.frontend.calls.clear();
        for (int r = 0; r < 17; ++r)
            f.answer(1);
        QVERIFY(f.frontend.calls.filter(QStringLiteral("horloge")).size() == 2);
        const qsizetype end = f.frontend.calls.size();
        QCOMPARE(f.frontend.calls.mid(end - 3),
                 (QStringList{"horloge 20", "horloge visible 1", "fin 20 85"})); // 200 s: 3 min 20 s
        QCOMPARE(asked.size(), 1);
        const ResultsRecord record{12, QStringLiteral("Ajouter 10"), 17, 85, 200, QDate(2026, 12, 9)};
        QCOMPARE(f.env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record)));
        const answerJournal::Contents journal =
            answerJournal::read(f.env.bytes(QStringLiteral("journal/Léa.csv")));
        QCOMPARE(journal.lines.size(), 20);
        for (const JournalLine &line : journal.lines)
            QCOMPARE(line.type, answerJournal::kUntimedSeries);

        // The next series asks again: with the clock this time, and the teacher's reference time.
        f.serie->setPracticeSource([](const QString &, int) {
            PracticeSettings practice;
            practice.referenceSeconds = 100;
            return practice;
        });
        f.frontend.calls.clear();
        f.serie->play();
        QVERIFY(f.frontend.calls.contains(QStringLiteral("horloge visible 1")));
        for (int s = 0; s < 85; ++s)
            f.serie->clockTick();
        QCOMPARE(f.frontend.calls.last(), QStringLiteral("horloge 25"));
        for (int r = 0; r < 2; ++r)
            f.answer(2);
        for (int r = 0; r < 18; ++r)
            f.answer(1);
        QCOMPARE(f.frontend.calls.last(), QStringLiteral("fin 20 91")); // 18 right in 85 s, 100 s: 91
        const answerJournal::Contents after =
            answerJournal::read(f.env.bytes(QStringLiteral("journal/Léa.csv")));
        QCOMPARE(after.lines.last().type, answerJournal::kSeries);
    }

    // The end of a series while another computer holds the folder: nothing is told at once;
    // once the retries give up, a box says where the record waits; the next start appends it.
    void aRecordWaitingForTheFolderIsToldThenAppendedAtTheNextStart()
    {
        Fixture f;
        const ResultsRecord record{12, QStringLiteral("Ajouter 10"), 20, 100, 0, QDate(2026, 12, 9)};
        {
            FolderLock other(f.env.files);
            QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
            f.serie->findChild<ResultsRecorder *>()->setTiming(
                {std::chrono::milliseconds(20), std::chrono::milliseconds(200)});
            f.serie->play();
            for (int r = 0; r < 20; ++r)
                f.answer(1);
            QCOMPARE(f.frontend.calls.last(), QStringLiteral("fin 20 100"));
            QCOMPARE(f.env.messages.boxes.size(), 0);
            QTRY_COMPARE(f.env.messages.errors().size(), 1);
            QCOMPARE(
                f.env.messages.errors().first(),
                QStringLiteral("Le dossier de travail est utilisé depuis plus d'une minute par un autre "
                               "ordinateur : un résultat n'a pas encore pu être enregistré dans le fichier "
                               "\"Léa.txt\". Il est gardé sur cet ordinateur et sera enregistré à la fin "
                               "d'une prochaine série ou au prochain démarrage du programme."));
            QVERIFY(!f.env.files.present(QStringLiteral("Léa.txt")));
        }
        SeriesController nextStart(f.frontend, f.choice, f.env.services(),
                                   std::make_unique<ScriptedQuestions>());
        nextStart.appendWaitingRecords();
        QCOMPARE(f.env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record)));
        QCOMPARE(f.env.messages.boxes.size(), 1);
    }

    // A folder this account may not write to, and a computer's own folder that cannot keep the
    // record either: the one box, held while the greeting shows, says both.
    void aRecordNeitherWrittenNorKeptIsToldAfterTheGreeting()
    {
        Fixture f;
        // The computer's own folder cannot be made: a file stands in its place.
        f.env.writeBytes(QStringLiteral("pc"), "x");
        TextFiles noLocal(f.env.files.path(QStringLiteral("pc/donnees")));
        AppServices services = f.env.services();
        services.localFiles = &noLocal;
        SeriesController serie(f.frontend, f.choice, services, std::make_unique<ScriptedQuestions>());
        serie.setToday([] { return QDate(2026, 12, 9); });
        serie.holdBoxes(); // as the Bravo window opens
        {
            ReadOnlyGuard folder(f.env.dir.path());
            serie.play();
            for (int r = 0; r < 20; ++r) {
                serie.clickAnswer(1);
                for (int tick = 0; tick < 4; ++tick)
                    serie.rayTick();
            }
        }
        QCOMPARE(f.env.messages.boxes.size(), 0);
        serie.releaseBoxes();
        QCOMPARE(
            f.env.messages.errors(),
            QStringList{QStringLiteral("Le résultat de la série n'a pas pu être enregistré : ce compte n'a "
                                       "pas le droit d'écrire dans le dossier de travail, et il n'a pas pu "
                                       "être gardé sur cet ordinateur non plus !")});
    }

    // "Reprendre les erreurs": a question Léa missed on an earlier day is shown at the number
    // drawn, its proposals on other buttons, without asking the generator; its responses are
    // ordinary series lines of the journal. With the setting off, nothing comes back.
    void aMissedQuestionComesBackAtItsNumber_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addRow("on") << true;
        QTest::addRow("off") << false;
    }
    void aMissedQuestionComesBackAtItsNumber()
    {
        QFETCH(bool, on);
        Fixture f;
        JournalLine missed;
        missed.when = QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc());
        missed.numCalcul = 12;
        missed.nbRep = 3;
        missed.question = QStringLiteral("3 + 4");
        missed.captions = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("6"),
                           QStringLiteral("17"), QStringLiteral("1")};
        missed.rightCaption = QStringLiteral("7");
        missed.clicked = QStringLiteral("8");
        missed.rule = QStringLiteral("+ 1");
        missed.type = answerJournal::kSeries;
        QVERIFY(QDir(f.env.files.directory()).mkdir(QStringLiteral("journal")));
        f.env.writeBytes(QStringLiteral("journal/Léa.csv"),
                         answerJournal::fileStart() + answerJournal::text({missed}));
        QStringList asked;
        f.serie->setPracticeSource([&](const QString &pupil, int numCalcul) {
            asked << QStringLiteral("%1 %2").arg(pupil).arg(numCalcul);
            PracticeSettings practice;
            practice.reviewMistakes = on;
            return practice;
        });
        // Question 2 (2 of 1..20), the only question due, its proposals reversed.
        f.env.random.append(0.05);
        f.env.random.append(0.0);
        for (double d : {0.99, 0.99, 0.99, 0.99, 0.0})
            f.env.random.append(d);

        f.serie->play();
        QCOMPARE(asked, QStringList{QStringLiteral("Léa 12")});
        QCOMPARE(f.serie->returningQuestions().keys(), on ? QList<int>{2} : QList<int>{});
        f.answer(1);
        if (!on) {
            QCOMPARE(f.frontend.calls.last(), QStringLiteral("total 1"));
            QVERIFY(f.frontend.calls.contains(QStringLiteral("question 1 + 10")));
            QCOMPARE(f.questions->tirages, 2);
            return;
        }
        QVERIFY(f.frontend.calls.contains(QStringLiteral("question 3 + 4")));
        QCOMPARE(QStringList(f.frontend.captions.begin(), f.frontend.captions.end()),
                 (QStringList{"1", "17", "6", "8", "7"}));
        QCOMPARE(f.questions->tirages, 1);
        f.answer(4); // 8 again
        f.answer(5);
        QVERIFY(f.frontend.calls.contains(QStringLiteral("question 1 + 10")));
        QCOMPARE(f.questions->tirages, 2);
        while (!f.frontend.calls.last().startsWith(QStringLiteral("fin ")))
            f.answer(1);
        QVERIFY(f.serie->returningQuestions().isEmpty());

        const QList<JournalLine> lines =
            answerJournal::read(f.env.bytes(QStringLiteral("journal/Léa.csv"))).lines;
        QCOMPARE(lines.size(), 1 + 20);
        for (int i : {2, 3}) {
            const JournalLine &line = lines.at(i);
            QCOMPARE(line.question, QStringLiteral("3 + 4"));
            QCOMPARE(line.type, answerJournal::kSeries);
            QCOMPARE(line.rightCaption, QStringLiteral("7"));
            QCOMPARE(line.right, i == 3);
            QCOMPARE(line.rule, i == 3 ? QString() : QStringLiteral("+ 1"));
        }
    }

    // Every response the series counts is one journal line, written with the record: a wrong
    // click names its rule, a click during the ray's animation is not a response, the time runs
    // from the question shown or the last verdict on it. The question drawn after a right 20th
    // response has no line; a wrong 20th is missed like any other.
    void theJournalHoldsEveryResponse_data()
    {
        QTest::addColumn<bool>("lastRight");
        QTest::addRow("a wrong 20th response") << false;
        QTest::addRow("a right 20th response") << true;
    }
    void theJournalHoldsEveryResponse()
    {
        QFETCH(bool, lastRight);
        Fixture f;
        f.questions->boutonsJustes = {1, 3};
        f.serie->play();
        f.answerAfter(2, 1500); // 0 + 10: 11 is "+ 1"
        f.millis += 250;
        f.serie->clickAnswer(5); // changed its mind during the ray: only the click on 1 is judged
        f.answerAfter(1, 300);
        f.answerAfter(4, 2000); // 1 + 10, right on 3: 14 on button 4 is "+ 3"
        f.answerAfter(5, 600);  // 15 is "+ 4"
        f.answerAfter(3, 700);
        for (int r = 5; r < 19; ++r)
            f.answerAfter(f.questions->rightButton(), 1000);
        const int q19 = f.questions->tirages - 1;
        f.answerAfter(lastRight ? f.questions->rightButton() : 2, 1234);
        QVERIFY(f.frontend.calls.last().startsWith(QStringLiteral("fin 20 ")));

        const QByteArray bytes = f.env.bytes(QStringLiteral("journal/Léa.csv"));
        const answerJournal::Contents journal = answerJournal::read(bytes);
        QCOMPARE(journal.damaged, 0);
        QCOMPARE(journal.lines.size(), 20);
        QVERIFY(bytes.startsWith(answerJournal::fileStart()));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(answerJournal::fileStart().size())).split(u'\n');
        QCOMPARE(lines.size(), 21); // and the end of the last line
        QCOMPARE(lines.at(0),
                 QStringLiteral(
                     "2026-12-09;10:00:01;12;1;0 + 10;10 | 11 | 12 | 13 | 14;10;11;non;'+ 1;1500;série\r"));
        QCOMPARE(
            lines.at(1),
            QStringLiteral("2026-12-09;10:00:02;12;2;0 + 10;10 | 11 | 12 | 13 | 14;10;10;oui;;550;série\r"));
        QCOMPARE(lines.at(2),
                 QStringLiteral(
                     "2026-12-09;10:00:04;12;3;1 + 10;12 | 13 | 11 | 14 | 15;11;14;non;'+ 3;2000;série\r"));
        QCOMPARE(lines.at(3),
                 QStringLiteral(
                     "2026-12-09;10:00:05;12;4;1 + 10;12 | 13 | 11 | 14 | 15;11;15;non;'+ 4;600;série\r"));
        QCOMPARE(
            lines.at(4),
            QStringLiteral("2026-12-09;10:00:06;12;5;1 + 10;12 | 13 | 11 | 14 | 15;11;11;oui;;700;série\r"));
        const JournalLine &last = journal.lines.last();
        QCOMPARE(last.nbRep, 20);
        QCOMPARE(last.question, QStringLiteral("%1 + 10").arg(q19));
        QCOMPARE(last.right, lastRight);
        QCOMPARE(last.rule, lastRight ? QString() : QStringLiteral("+ 1"));
        QCOMPARE(last.millis, 1234);

        // The missed questions, once each, in order: the review replays them.
        QStringList missed;
        for (const Question &q : f.serie->missedQuestions())
            missed << q.calculation;
        QStringList expected{QStringLiteral("0 + 10"), QStringLiteral("1 + 10")};
        if (!lastRight)
            expected << QStringLiteral("%1 + 10").arg(q19);
        QCOMPARE(missed, expected);
        // The results file is what it always was.
        const ResultsRecord record{12,
                                   QStringLiteral("Ajouter 10"),
                                   f.serie->counters().NbJustes,
                                   f.serie->counters().Bilan,
                                   0,
                                   QDate(2026, 12, 9)};
        QCOMPARE(f.env.files.readAll(QStringLiteral("Léa.txt")), std::optional(resultsRecord::text(record)));
        // A reset of the window (a calculation chosen) drops them; the next series starts a list of
        // its own, and a series left before its end writes nothing.
        f.serie->resetCounters();
        QVERIFY(f.serie->missedQuestions().isEmpty());
        f.serie->play();
        f.answerAfter(2, 100);
        f.answerAfter(3, 100);
        QCOMPARE(f.serie->missedQuestions().size(), 1); // twice wrong, once missed
        f.serie->play();
        QCOMPARE(answerJournal::read(f.env.bytes(QStringLiteral("journal/Léa.csv"))).lines.size(), 20);
    }

    // A review's lines go to the journal of the pupil who played the series, after its lines,
    // whoever is chosen since; lines that can neither be written nor kept are told.
    void aReviewsLinesGoToTheJournalOfTheSeriesPupil()
    {
        Fixture f;
        f.serie->play();
        for (int r = 0; r < 20; ++r)
            f.answer(1);
        const QByteArray series = f.env.bytes(QStringLiteral("journal/Léa.csv"));
        f.choice.choosePupil(QStringLiteral("Tom"));
        JournalLine line;
        line.when = QDateTime(QDate(2026, 12, 9), QTime(10, 5));
        line.numCalcul = 12;
        line.nbRep = 1;
        line.question = QStringLiteral("0 + 10");
        line.captions = {"10", "11", "12", "13", "14"};
        line.rightCaption = line.clicked = QStringLiteral("10");
        line.right = true;
        line.type = answerJournal::kReview;
        f.serie->recordReview({line});
        QCOMPARE(f.env.bytes(QStringLiteral("journal/Léa.csv")), series + answerJournal::text({line}));
        QVERIFY(!f.env.files.present(QStringLiteral("journal/Tom.csv")));
        QVERIFY(f.env.messages.boxes.isEmpty());

        f.env.writeBytes(QStringLiteral("pc"), "x");
        TextFiles noLocal(f.env.files.path(QStringLiteral("pc/donnees")));
        AppServices services = f.env.services();
        services.localFiles = &noLocal;
        SeriesController serie(f.frontend, f.choice, services, std::make_unique<ScriptedQuestions>());
        serie.play(); // Tom's series, left unfinished
        {
            ReadOnlyGuard folder(f.env.dir.path());
            serie.recordReview({line});
        }
        QCOMPARE(
            f.env.messages.errors(),
            QStringList{QStringLiteral("Les réponses de la révision n'ont pas pu être enregistrées : ce "
                                       "compte n'a pas le droit d'écrire dans le dossier de travail, et "
                                       "elles n'ont pas pu être gardées sur cet ordinateur non plus !")});
    }

    // A description that cannot be played: an "Erreur" box, and the window is never put in play.
    void aRefusedDescriptionStartsNothing()
    {
        Fixture f;
        f.questions->refus = QStringLiteral("Le fichier \"Fichier 12.txt\" est introuvable !");
        f.serie->play();
        QCOMPARE(f.env.messages.errors(), QStringList{*f.questions->refus});
        QCOMPARE(f.frontend.calls, QStringList{"RemiseAZero"});
        QVERIFY(!f.serie->Timer1()->isActive());
    }
};

QTEST_GUILESS_MAIN(TestSeriesController)
#include "tst_series_controller.moc"
