// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a series' mistakes driven through its controller alone, over a frontend that
// records what it is asked to show, a clock the test moves and a journal that keeps its lines.
#include "mistakes_return.h"
#include "recording_sounds.h"
#include "review_controller.h"
#include "review_frontend.h"
#include "review_rules.h"
#include "test_env.h"

#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {

/// The journal line of one click on calculation 12 in December 2026, from a step written
/// "<day> <s: series, u: untimed series, r: review> <o: right, n: wrong> <NbRep> <question>";
/// the proposals 7 (right), 8, 6, 17 and 1, a wrong click on 8 (rule "+ 1").
JournalLine stepLine(const QString &step)
{
    const QStringList f = step.split(u' ');
    JournalLine line;
    line.when = QDateTime(QDate(2026, 12, f.at(0).toInt()), QTime(9, 0), QTimeZone::utc());
    line.numCalcul = 12;
    line.type = f.at(1) == u"r"   ? answerJournal::kReview
                : f.at(1) == u"u" ? answerJournal::kUntimedSeries
                                  : answerJournal::kSeries;
    line.right = f.at(2) == u"o";
    line.nbRep = f.at(3).toInt();
    line.question = f.mid(4).join(u' ');
    line.captions = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("17"),
                     QStringLiteral("1")};
    line.rightCaption = QStringLiteral("7");
    line.clicked = line.right ? QStringLiteral("7") : QStringLiteral("8");
    line.rule = line.right ? QString() : QStringLiteral("+ 1");
    return line;
}

QList<JournalLine> journalOf(const QStringList &steps)
{
    QList<JournalLine> lines;
    for (const QString &step : steps)
        lines.append(stepLine(step));
    return lines;
}

const QDate kToday(2026, 12, 10);

QStringList dueTexts(const QList<mistakesReturn::DueQuestion> &due)
{
    QStringList texts;
    for (const mistakesReturn::DueQuestion &d : due)
        texts.append(d.question.calculation);
    return texts;
}

/// Shows nothing; keeps one line per request.
class RecordingFrontend final : public ReviewFrontend {
  public:
    QStringList calls;
    bool sounds = false;

    QString shownClass() const override { return QStringLiteral("CM1"); }
    QString shownPupilName() const override { return QStringLiteral("Léa"); }
    void openDialog(QDialog *) override { calls << QStringLiteral("dialogue"); }
    QWidget *messageParent() override { return nullptr; }
    bool soundsOn() const override { return sounds; }
    void showReviewStart() override { calls << QStringLiteral("début"); }
    void showReviewQuestion(const QString &calcul, const std::array<QString, 5> &p) override
    {
        calls << QStringLiteral("question %1 [%2 %3 %4 %5 %6]").arg(calcul, p[0], p[1], p[2], p[3], p[4]);
    }
    void showReviewVerdict(const QString &equality, bool right, int rightButton) override
    {
        const QString colour = right ? QStringLiteral("vert") : QStringLiteral("rouge");
        calls << QStringLiteral("%1 %2 bouton %3").arg(colour, equality).arg(rightButton);
    }
    void showReviewEnd() override { calls << QStringLiteral("fin"); }
};

/// Missed question i of a series: "i + 10", its right answer 10 + i on button rightButton and
/// the four wrong ones, with their rules, on the others in order.
Question missed(int i, int rightButton)
{
    static const char *const kRules[] = {"+ 10", "- 1", "x 10", "+ 1"};
    Question q;
    q.calculation = QStringLiteral(" %1 + 10").arg(i);
    q.rightNumber = 10 + i;
    q.rightText = QString::number(10 + i);
    q.rightButton = rightButton;
    int wrong = 0;
    for (int b = 1; b <= 5; ++b) {
        const auto k = static_cast<size_t>(b - 1);
        if (b == rightButton) {
            q.captions[k] = q.rightText;
        } else {
            q.captions[k] = QString::number(100 * (wrong + 1) + i);
            q.rules[k] = QString::fromUtf8(kRules[wrong++]);
        }
    }
    return q;
}

const QDateTime kStart(QDate(2026, 12, 9), QTime(10, 15, 0, 500));

/// A review of calculation 12 over scripted draws that run dry at once, so every question comes
/// back with its proposals moved up one button (the right answer of button 1 goes to button 5).
struct Fixture {
    TestEnv env;
    RecordingSounds sounds;
    RecordingFrontend frontend;
    QDateTime now = kStart;
    QList<QList<JournalLine>> written;
    std::unique_ptr<ReviewController> review;

    Fixture()
    {
        AppServices services = env.services();
        services.sounds = &sounds;
        review = std::make_unique<ReviewController>(
            frontend, services, [this](const QList<JournalLine> &lines) { written << lines; },
            [this] { return now; });
    }
    int wrongButton() const
    {
        for (int b = 1; b <= 5; ++b)
            if (b != review->question().rightButton)
                return b;
        return 0;
    }
    /// One step of a table: "juste" and "faux" click the right or the first wrong button,
    /// "suite" ends the pause of a green equality, "échap" leaves. Each step comes 100 ms times
    /// its rank (from 1) after the one before.
    void act(const QString &step, int rank)
    {
        now = now.addMSecs(100 * rank);
        if (step == u"juste")
            review->clickAnswer(review->question().rightButton);
        else if (step == u"faux")
            review->clickAnswer(wrongButton());
        else if (step == u"suite")
            review->showNext();
        else if (step == u"échap")
            review->leave();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
};

/// A journal line as the table writes it: rank, clicked caption, "oui"/"non", rule, milliseconds.
QString brief(const JournalLine &l)
{
    const QString right = l.right ? QStringLiteral("oui") : QStringLiteral("non");
    const QString rule = l.rule.isEmpty() ? QStringLiteral("-") : l.rule;
    return QStringLiteral("%1 %2 %3 %4 %5").arg(l.nbRep).arg(l.clicked, right, rule).arg(l.millis);
}

} // namespace

class TestReviewController : public QObject {
    Q_OBJECT
  private slots:
    // Reviews played step by step: the lines the journal gets (once, at the end), in click order
    // and numbered from 1, and the closing sentence. In every row the right answer of question i
    // is 10 + i, on button 1 + i in the series; "faux" clicks the first other button.
    void aReview_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("sentence"); // empty: no box

        QTest::addRow("right the first time")
            << 1 << QStringList{"juste", "suite"} << QStringList{"1 10 oui - 100"}
            << "Revue terminée : 1 question sur 1 réussie du premier coup.";
        // The second click's time runs from the wrong click, not from the question.
        QTest::addRow("wrong, then the right button")
            << 1 << QStringList{"faux", "juste", "suite"}
            << QStringList{"1 100 non + 10 100", "2 10 oui - 200"}
            << "Revue terminée : 0 question sur 1 réussie du premier coup.";
        QTest::addRow("three questions, one missed again")
            << 3 << QStringList{"juste", "suite", "faux", "juste", "suite", "juste", "suite"}
            << QStringList{"1 10 oui - 100", "2 201 non - 1 300", "3 11 oui - 400", "4 12 oui - 600"}
            << "Revue terminée : 2 questions sur 3 réussies du premier coup.";
        // Clicks that answer nothing: a second wrong button after a red equality (only the right
        // one goes on), any button while the green equality shows.
        QTest::addRow("clicks that answer nothing")
            << 2 << QStringList{"faux", "faux", "juste", "juste", "faux", "suite", "juste", "suite"}
            << QStringList{"1 100 non + 10 100", "2 10 oui - 500", "3 11 oui - 700"}
            << "Revue terminée : 1 question sur 2 réussie du premier coup.";
        QTest::addRow("Escape after a red equality writes the clicks so far")
            << 3 << QStringList{"juste", "suite", "faux", "échap"}
            << QStringList{"1 10 oui - 100", "2 201 non - 1 300"} << "";
        QTest::addRow("Escape during the green pause")
            << 2 << QStringList{"juste", "échap"} << QStringList{"1 10 oui - 100"} << "";
        QTest::addRow("Escape before any click writes nothing")
            << 2 << QStringList{"échap"} << QStringList{} << "";
    }
    void aReview()
    {
        QFETCH(int, questions);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(QString, sentence);
        Fixture f;
        QList<Question> missedQuestions;
        for (int i = 0; i < questions; ++i)
            missedQuestions << missed(i, 1 + i % 5);
        QVERIFY(f.review->start(12, missedQuestions));
        for (int i = 0; i < steps.size(); ++i)
            f.act(steps.at(i), i + 1);

        QVERIFY(!f.review->running());
        QCOMPARE(f.frontend.calls.last(), QStringLiteral("fin"));
        if (lines.isEmpty()) {
            QVERIFY(f.written.isEmpty());
        } else {
            QCOMPARE(f.written.size(), 1);
            QStringList got;
            for (const JournalLine &l : f.written.first())
                got << brief(l);
            QCOMPARE(got, lines);
        }
        if (sentence.isEmpty()) {
            QVERIFY(f.env.messages.boxes.isEmpty());
        } else {
            QCOMPARE(f.env.messages.boxes.size(), 1);
            QCOMPARE(f.env.messages.boxes.first().kind, QStringLiteral("Revoir mes erreurs"));
            QCOMPARE(f.env.messages.boxes.first().text, sentence);
        }
    }

    // What the window is asked, in order, and the equality with its colour as the controller
    // holds it; the sounds follow the window's switch.
    void theWindowSeesQuestionsAndEqualities()
    {
        Fixture f;
        f.frontend.sounds = true;
        QVERIFY(f.review->start(7, {missed(4, 1), missed(9, 3)}));
        QCOMPARE(f.review->stage(), ReviewController::Stage::Asking);
        QCOMPARE(f.review->equality(), QString());
        f.review->clickAnswer(1); // now 104, "+ 10"
        QCOMPARE(f.review->stage(), ReviewController::Stage::WrongRed);
        QCOMPARE(f.review->equality(), QStringLiteral("4 + 10 = 14"));
        f.review->clickAnswer(5);
        QCOMPARE(f.review->stage(), ReviewController::Stage::RightGreen);
        QVERIFY(f.review->pause()->isActive());
        QCOMPARE(f.review->pause()->interval(), 1500);
        f.review->showNext();
        f.review->clickAnswer(2);
        const QStringList expected = {
            "début",
            "question  4 + 10 [104 204 304 404 14]",
            "rouge 4 + 10 = 14 bouton 5",
            "vert 4 + 10 = 14 bouton 5",
            "question  9 + 10 [209 19 309 409 109]",
            "vert 9 + 10 = 19 bouton 2",
        };
        QCOMPARE(f.frontend.calls, expected);
        QCOMPARE(f.sounds.joues, QStringList({"mauvaiseReponse", "bonneReponse", "bonneReponse"}));
    }

    // One line in full, as the journal will keep it.
    void aLineHoldsTheQuestionAsReviewed()
    {
        Fixture f;
        Question q = missed(33, 2);
        q.calculation = QStringLiteral("  33 + 10 ");
        f.review->start(12, {q});
        f.now = kStart.addMSecs(2300);
        f.review->clickAnswer(2); // 233 ("- 1") after the reordering
        f.review->leave();
        QCOMPARE(f.written.size(), 1);
        const JournalLine l = f.written.first().first();
        QCOMPARE(l.when, QDateTime(QDate(2026, 12, 9), QTime(10, 15, 2)));
        QCOMPARE(l.numCalcul, 12);
        QCOMPARE(l.nbRep, 1);
        QCOMPARE(l.question, QStringLiteral("33 + 10"));
        const std::array<QString, 5> reviewed = {"43", "233", "333", "433", "133"};
        QVERIFY(l.captions == reviewed);
        QCOMPARE(l.rightCaption, QStringLiteral("43"));
        QCOMPARE(l.clicked, QStringLiteral("233"));
        QVERIFY(!l.right);
        QCOMPARE(l.rule, QStringLiteral("- 1"));
        QCOMPARE(l.millis, 2300);
        QCOMPARE(l.type, QStringLiteral("révision"));
    }

    // Nothing to review starts nothing; a review running is not started again; the end of the
    // program stops it and writes nothing.
    void startsAndStops()
    {
        Fixture f;
        QVERIFY(!f.review->start(12, {}));
        QVERIFY(f.frontend.calls.isEmpty());
        QVERIFY(f.review->start(12, {missed(0, 1)}));
        QVERIFY(!f.review->start(12, {missed(1, 1)}));
        f.review->clickAnswer(f.review->question().rightButton);
        f.review->stop();
        QVERIFY(!f.review->running());
        QVERIFY(!f.review->pause()->isActive());
        QVERIFY(f.written.isEmpty());
        QVERIFY(f.env.messages.boxes.isEmpty());
    }

    // The proposals on new buttons as the generator places them: button i takes the r-th
    // proposal left, r drawn from the random source; each rule goes with its caption, and a draw
    // that leaves the right answer on its button is drawn again.
    void reordered_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("rightButton");
        // Right answer "10" on button 1 at first; the others 100, 200, 300, 400.
        QTest::addRow("reversed") << QList<double>{0.99, 0.99, 0.99, 0.99, 0.0}
                                  << QStringList{"400", "300", "200", "100", "10"} << 5;
        QTest::addRow("a draw that keeps the right answer is drawn again")
            << QList<double>{0.0, 0.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0}
            << QStringList{"200", "10", "100", "300", "400"} << 2;
        QTest::addRow("draws run dry: every proposal up one button")
            << QList<double>{} << QStringList{"100", "200", "300", "400", "10"} << 5;
    }
    void reordered()
    {
        QFETCH(QList<double>, draws);
        QFETCH(QStringList, captions);
        QFETCH(int, rightButton);
        const Question before = missed(0, 1);
        ScriptedRandom random(draws);
        const Question after = mistakesReview::reordered(before, random);
        QCOMPARE(QStringList(after.captions.begin(), after.captions.end()), captions);
        QCOMPARE(after.rightButton, rightButton);
        QCOMPARE(after.captions[static_cast<size_t>(rightButton - 1)], QStringLiteral("10"));
        for (size_t b = 0; b < 5; ++b)
            QCOMPARE(after.ruleOf(after.captions[b]), before.ruleOf(after.captions[b]));
        QCOMPARE(after.calculation, before.calculation);
        QCOMPARE(after.rightText, before.rightText);
    }

    // "Reprendre les erreurs": which missed questions are still due, from the pupil's journal.
    void dueQuestions_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("due");
        QTest::addRow("missed on an earlier day, right at the second try")
            << QStringList{"1 s n 1 3 + 4", "1 s o 2 3 + 4", "1 s o 3 5 + 5"} << QStringList{"3 + 4"};
        QTest::addRow("missed today: another day") << QStringList{"10 s n 1 3 + 4"} << QStringList{};
        QTest::addRow("right at the first try on two days: known")
            << QStringList{"1 s n 1 3 + 4", "2 s o 1 3 + 4", "4 r o 1 3 + 4"} << QStringList{};
        QTest::addRow("right twice on one day counts once")
            << QStringList{"1 s n 1 3 + 4", "2 s o 1 3 + 4", "2 r o 1 3 + 4", "2 s o 5 3 + 4"}
            << QStringList{"3 + 4"};
        QTest::addRow("the review of the day of the miss is a day")
            << QStringList{"1 s n 1 3 + 4", "1 r o 1 3 + 4", "3 s o 1 3 + 4"} << QStringList{};
        QTest::addRow("right after a wrong click in a review is no first try")
            << QStringList{"1 s n 1 3 + 4", "2 r n 1 3 + 4", "2 r o 2 3 + 4", "3 s o 1 3 + 4"}
            << QStringList{"3 + 4"};
        QTest::addRow("a new miss in a series starts the count again")
            << QStringList{"1 s n 1 3 + 4", "2 s o 1 3 + 4", "3 s n 4 3 + 4", "4 s o 1 3 + 4"}
            << QStringList{"3 + 4"};
        QTest::addRow("a review's miss brings nothing back") << QStringList{"1 r n 1 3 + 4"} << QStringList{};
        QTest::addRow("an untimed series' miss does")
            << QStringList{"1 u n 1 3 + 4", "1 u o 2 3 + 4"} << QStringList{"3 + 4"};
        QTest::addRow("known, then missed again")
            << QStringList{"1 s n 1 3 + 4", "2 s o 1 3 + 4", "3 s o 1 3 + 4", "5 s n 1 3 + 4"}
            << QStringList{"3 + 4"};
        QTest::addRow("in the order of their first miss")
            << QStringList{"3 s o 1 9 + 1", "5 s n 1 3 + 4", "6 s n 2 9 + 1", "8 s n 1 9 + 1"}
            << QStringList{"3 + 4", "9 + 1"};
    }
    void dueQuestions()
    {
        QFETCH(QStringList, journal);
        QFETCH(QStringList, due);
        QCOMPARE(dueTexts(mistakesReturn::dueQuestions(journalOf(journal), 12, kToday)), due);
        // Another calculation's journal lines are never its.
        QVERIFY(mistakesReturn::dueQuestions(journalOf(journal), 7, kToday).isEmpty());
    }

    // The question comes back as its last missed showing had it; one whose proposals are not
    // sound never does.
    void dueQuestionIsTheMissedShowing()
    {
        QList<JournalLine> lines = journalOf({"1 s n 1 3 + 4", "2 s n 1 3 + 4"});
        lines[1].captions = {QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("8"),
                             QStringLiteral("6"), QStringLiteral("17")};
        lines[1].clicked = QStringLiteral("9");
        lines[1].rule = QStringLiteral("+ 2");
        const QList<mistakesReturn::DueQuestion> due = mistakesReturn::dueQuestions(lines, 12, kToday);
        QCOMPARE(due.size(), 1);
        const Question &q = due.first().question;
        QCOMPARE(QStringList(q.captions.begin(), q.captions.end()), (QStringList{"9", "7", "8", "6", "17"}));
        QCOMPARE(q.rightButton, 2);
        QVERIFY(q.isRight(QStringLiteral("7")));
        QVERIFY(!q.isRight(QStringLiteral("8")));
        QCOMPARE(q.ruleOf(QStringLiteral("9")), QStringLiteral("+ 2"));
        QCOMPARE(q.ruleOf(QStringLiteral("8")), QStringLiteral("+ 1"));
        QCOMPARE(due.first().dueSince, QDate(2026, 12, 1));

        for (const auto &captions : {std::array<QString, 5>{"7", "8", "8", "17", "1"},
                                     std::array<QString, 5>{"7", "8", "-1", "17", "1"},
                                     std::array<QString, 5>{"70", "8", "6", "17", "1"}}) {
            QList<JournalLine> unsound = journalOf({"1 s n 1 3 + 4"});
            unsound[0].captions = captions;
            QVERIFY(mistakesReturn::dueQuestions(unsound, 12, kToday).isEmpty());
        }
    }

    // Up to four different numbers from 1 to 20, each with a different due question, drawn from
    // the random source; the right answer on another button than when missed.
    void returnPlan_data()
    {
        QTest::addColumn<int>("dueCount");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("questions");
        // Six due: four numbers (1, then 20 of 2..20, 11 of 2..19, 10 of 2..10 12..19), then their
        // questions in turn (the last of six, then the first left, ...).
        QTest::addRow("never more than four")
            << 6 << QList<double>{0.0, 0.99, 0.5, 0.5, 0.99, 0.0, 0.0, 0.0} << QList<int>{1, 10, 11, 20}
            << QStringList{"5 + 1", "2 + 1", "1 + 1", "0 + 1"};
        QTest::addRow("fewer due than four")
            << 2 << QList<double>{0.3, 0.3, 0.6, 0.0} << QList<int>{6, 7} << QStringList{"0 + 1", "1 + 1"};
        QTest::addRow("none due") << 0 << QList<double>{0.5} << QList<int>{} << QStringList{};
    }
    void returnPlan()
    {
        QFETCH(int, dueCount);
        QFETCH(QList<double>, draws);
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, questions);
        QStringList steps;
        for (int i = 0; i < dueCount; ++i)
            steps << QStringLiteral("%1 s n 1 %2 + 1").arg(i + 1).arg(i);
        const QList<mistakesReturn::DueQuestion> due =
            mistakesReturn::dueQuestions(journalOf(steps), 12, kToday);
        QCOMPARE(due.size(), dueCount);
        ScriptedRandom random(draws);
        const QMap<int, Question> plan = mistakesReturn::plan(due, random);
        QCOMPARE(plan.keys(), numbers);
        QStringList shown;
        for (const Question &q : plan) {
            shown << q.calculation;
            QVERIFY(q.rightButton != 1);
            QCOMPARE(q.captions[static_cast<size_t>(q.rightButton - 1)], QStringLiteral("7"));
        }
        QCOMPARE(shown, questions);
    }
};

QTEST_GUILESS_MAIN(TestReviewController)
#include "tst_review_controller.moc"
