// SPDX-License-Identifier: GPL-3.0-or-later
// The question generator: draws, calculation texts, right results, wrong proposals, placement.
#include "description_check.h"
#include "kind_code.h"
#include "number_forms.h"
#include "question_generator.h"
#include "random_source.h"

#include <QTest>

namespace {

// The generator writes its numbers in this locale: a comma before decimals and the narrow space
// below when grouping, as the expected texts show.
const QLocale french(QLocale::French, QLocale::France);
const QString thinSpace = QString(QChar(0x202F));

/// Outcomes of the draws written as "value/m" (a number from 1 to m), checked against the m
/// the generator asks for; draws past the script give 1 and are remembered.
class ExpectedDraws final : public Draws {
  public:
    // Each blank-separated item "v/m" is one scripted draw; SkipEmptyParts lets a double blank
    // mark where one attempt's draws end, for the reader only.
    explicit ExpectedDraws(const QString &script)
    {
        for (const QString &item : script.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(u'/');
            // m is read with readNumber so that it compares as a Decimal with the bound the
            // generator asks for.
            m_script.append({parts[0].toLongLong(), readNumber(parts[1])});
        }
    }
    // The value returned is zero-based: the item "3/9" returns 2, the third of nine. A wrong m is
    // recorded rather than failing at once, and the scripted value is still returned, so a single
    // run lists every mismatch.
    qint64 floorTimes(Decimal m) override
    {
        if (m_next < m_script.size()) {
            const auto [value, expected] = m_script[m_next++];
            if (m != expected)
                mismatches.append(QStringLiteral("draw %1 asked for 1 to %2, not %3")
                                      .arg(m_next)
                                      .arg(plainForm(m, QLocale::c()), plainForm(expected, QLocale::c())));
            return value - 1;
        }
        // Past the script the bound is noted as a whole number and 0 is returned, the first
        // choice; with placement draws unscripted, each proposal then stays on the button of its
        // own rank.
        later.append(m.toWhole());
        return 0;
    }
    // True only when every scripted draw was used.
    bool allUsed() const { return m_next == m_script.size(); }

    QStringList mismatches;
    QList<qint64> later;

  private:
    // Pairs of the 1-based value and the expected bound, used in order through m_next.
    QList<QPair<qint64, Decimal>> m_script;
    qsizetype m_next = 0;
};

/// The main operand (upper bound 9999) and the five small draws, then the kind's own draws.
QString ops(int N, int d1, int s, int p, int d2, int d3, const QString &own = QString())
{
    // The main draw asks for 1 to 9999 because describe() defaults the bounds to 1 and 9999, and
    // the five small draws ask for 1 to 9, 2, 3, 9 and 9; own follows them for the kinds that draw
    // more.
    return QStringLiteral("%1/9999 %2/9 %3/2 %4/3 %5/9 %6/9 ").arg(N).arg(d1).arg(s).arg(p).arg(d2).arg(d3) +
           own;
}

Description describe(const QString &code, const QString &lower = QStringLiteral("1"),
                     const QString &upper = QStringLiteral("9999"), const QStringList &rules = {})
{
    // Only the kind code, the bounds and up to four wrong rules are set; rules past the fourth are
    // dropped.
    Description d;
    d.kindCode = code;
    d.lowerBound = lower;
    d.upperBound = upper;
    for (int i = 0; i < rules.size() && i < 4; ++i)
        d.wrongRules[i] = rules[i];
    return d;
}

/// Five proposals in proposal order; with no placement draws scripted, button i gets proposal i.
QStringList captionsOf(const Question &q)
{
    return QStringList(q.captions.begin(), q.captions.end());
}

QStringList split(const char *captions)
{
    // Splits on single blanks only; the narrow space in grouped numbers is another character and
    // stays inside a caption.
    return QString::fromUtf8(captions).split(u' ');
}

} // namespace

class TestQuestionGenerator : public QObject {
    Q_OBJECT

  private slots:
    void kindCodes();
    void redraw_data();
    void redraw();
    void redrawRowsStartUnfit();
    void everyDrawUnfitGivesUpAfterMaxDraws();
    void seededSeriesStayReproducible();
    void letteredKinds_data();
    void letteredKinds();
    void genericKinds_data();
    void genericKinds();
    void otherLocaleSeparator();
    void placementFollowsTheDraws();
    void mainOperandDraws_data();
    void mainOperandDraws();
    void redrawsOfSubtractionsWithoutBorrowing();
    void divisorSettingIsKept();
    void addOrSubtractThirdProposalNeverCollides();
    void everyKindJudgesItsOwnRightCaption();
    void everyWrongProposalHasItsRule_data();
    void everyWrongProposalHasItsRule();
    void rulesFollowTheProposalsOntoTheButtons_data();
    void rulesFollowTheProposalsOntoTheButtons();
};

void TestQuestionGenerator::kindCodes()
{
    // 47 lettered kinds, each found by kindOf at its own address in the table and each with a
    // build function; 47 distinct codes show that no code appears twice.
    QCOMPARE(::letteredKinds().size(), 47);
    QSet<QString> codes;
    for (const LetteredKind &kind : ::letteredKinds()) {
        QCOMPARE(kindOf(kind.code), &kind);
        QVERIFY2(kind.build, qPrintable(kind.code));
        codes.insert(kind.code);
    }
    QCOMPARE(codes.size(), 47);
    // Matched exactly and case-sensitively: near misses are generic codes.
    for (const char *code :
         {"+ n", "- b", "- o", "x j", ": l", "+- c", "+ A", "+ a ", " + a", "+-a", "+  a", "", "+"})
        QCOMPARE(kindOf(QString::fromLatin1(code)), nullptr);
}

void TestQuestionGenerator::redraw_data()
{
    QTest::addColumn<Description>("description");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("drawsMade");

    // Bounds 1 to 9 make the main draw ask for 1 to 9, hence the "/9" on the first item of each
    // attempt in the scripts below.
    const Description fileFortyFour = describe("- k", "1", "9");
    // 3,8 - 3,4 = 0,4 gives the wrong proposal -0,6: drawn again, 7,4 - 5,2 is shown.
    QTest::newRow("negative button, then a sound draw")
        << fileFortyFour << "3/9 8/9 1/2 1/3 1/9 1/9 3/3 5/8  7/9 4/9 1/2 1/3 1/9 1/9 5/7 3/4"
        << "7,4 - 5,2" << split("2,2 12,2 7,4 3,2 1,2") << 2;
    // 2,2 - 1,0 = 1,2 shows 2,2 twice (the first number, and the right result + 1).
    QTest::newRow("two equal buttons, then a sound draw")
        << fileFortyFour << "2/9 2/9 1/2 1/3 1/9 1/9 1/2 1/2  7/9 4/9 1/2 1/3 1/9 1/9 5/7 3/4"
        << "7,4 - 5,2" << split("2,2 12,2 7,4 3,2 1,2") << 2;
    // Three unfit draws in a row, the fourth is shown.
    QTest::newRow("three unfit draws") << fileFortyFour
                                       << "3/9 8/9 1/2 1/3 1/9 1/9 3/3 5/8  2/9 2/9 1/2 1/3 1/9 1/9 1/2 1/2  "
                                          "3/9 8/9 1/2 1/3 1/9 1/9 3/3 5/8 "
                                          " 7/9 4/9 1/2 1/3 1/9 1/9 5/7 3/4"
                                       << "7,4 - 5,2" << split("2,2 12,2 7,4 3,2 1,2") << 4;
    // File 71: ": e" draws its own divisor; 5 : 1 is drawn again although its buttons differ.
    QTest::newRow("divisor 1 of a kind that draws it")
        << describe(": e", "3", "9") << "7/9 1/9 1/2 1/3 1/9 1/9  8/9 7/9 1/2 1/3 1/9 1/9"
        << " 56 : 7" << split("8 9 7 10 49") << 2;
    // A generic rule giving the right result for one number: 2 + 2 and 2 x 2 show 4 twice.
    QTest::newRow("generic rule giving the right answer")
        << describe("+ 2", "1", "20", {"+ 1", "+ 3", "x 2", "+ 12"})
        << "2/20 1/9 1/2 1/3 1/9 1/9  5/20 1/9 1/2 1/3 1/9 1/9"
        << " 5 + 2" << split("7 6 8 10 17") << 2;
    // A sound first attempt: drawsMade counts it as 1.
    QTest::newRow("sound at once") << fileFortyFour << "7/9 4/9 1/2 1/3 1/9 1/9 5/7 3/4"
                                   << "7,4 - 5,2" << split("2,2 12,2 7,4 3,2 1,2") << 1;
}

void TestQuestionGenerator::redraw()
{
    QFETCH(Description, description);
    QFETCH(QString, draws);
    QFETCH(QString, calculation);
    QFETCH(QStringList, captions);
    QFETCH(int, drawsMade);

    QuestionGenerator generator(french);
    ExpectedDraws scripted(draws);
    // draw() keeps drawing until a question is sound, each attempt taking its draws from the
    // script in order, so a script holds every attempt back to back.
    const DrawnQuestion drawn = generator.draw(description, scripted);
    QVERIFY2(scripted.mismatches.isEmpty(), qPrintable(scripted.mismatches.join(u'\n')));
    QVERIFY(scripted.allUsed());
    // The placement picks from 5, then 4, 3, 2 and 1 remaining proposals, and only for the
    // question shown: the unfit attempts are set aside before any placement.
    QCOMPARE(scripted.later, QList<qint64>({5, 4, 3, 2, 1})); // one placement, of the last draw
    QVERIFY(drawn.sound());
    // draws counts every attempt, the one shown included.
    QCOMPARE(drawn.draws, drawsMade);
    QCOMPARE(drawn.question.calculation, calculation);
    QCOMPARE(captionsOf(drawn.question), captions);
}

void TestQuestionGenerator::redrawRowsStartUnfit()
{
    // The first draw of each row of redraw() is the fault its row names, as drawOnce() sees it.
    QuestionGenerator generator(french);
    // Each script is the first attempt of the matching redraw() row, up to its double blank.
    const struct {
        Description description;
        const char *draws;
        QuestionFault fault;
    } rows[] = {
        {describe("- k", "1", "9"), "3/9 8/9 1/2 1/3 1/9 1/9 3/3 5/8", QuestionFault::NegativeCaption},
        {describe("- k", "1", "9"), "2/9 2/9 1/2 1/3 1/9 1/9 1/2 1/2", QuestionFault::SameCaption},
        {describe(": e", "3", "9"), "7/9 1/9 1/2 1/3 1/9 1/9", QuestionFault::DivisorOne},
    };
    for (const auto &row : rows) {
        ExpectedDraws scripted(QString::fromLatin1(row.draws));
        // drawOnce() makes one attempt and reports its fault without drawing again; its placement
        // draws are not scripted and not checked here.
        const DrawnQuestion raw = generator.drawOnce(row.description, scripted);
        QCOMPARE(raw.fault, row.fault);
        QCOMPARE(raw.draws, 1);
    }
}

void TestQuestionGenerator::everyDrawUnfitGivesUpAfterMaxDraws()
{
    // Two rules always give the same number: every draw is unfit. The generator stops after 32
    // draws and shows the last one as the formulas made it, rather than looping.
    const Description alwaysTwice = describe("+ 2", "10", "20", {"+ 1", "+ 1", "+ 3", "+ 4"});
    QuestionGenerator generator(french);
    // Any seed does: the two "+ 1" rules give the same caption on every draw.
    SeededRandom random(3);
    const DrawnQuestion drawn = generator.draw(alwaysTwice, random);
    QVERIFY(!drawn.sound());
    QCOMPARE(drawn.fault, QuestionFault::SameCaption);
    // MaxDraws attempts are made and the last one's fault is kept; the message below counts them
    // as 32.
    QCOMPARE(drawn.draws, QuestionGenerator::MaxDraws);
    // Even an unfit question keeps its right text on its right button; rightButton is 1-based.
    QCOMPARE(drawn.question.captions[drawn.question.rightButton - 1], drawn.question.rightText);
    // The message of the "Erreur" box at "Jouer".
    const QString message = unsoundQuestionsMessage(QStringLiteral("Fichier 44.txt"), drawn);
    QVERIFY2(
        message.startsWith(QStringLiteral("Le fichier \"Fichier 44.txt\" ne peut pas donner de questions "
                                          "justes : 32 tirages de suite ont donné une question où deux "
                                          "boutons montrent le même nombre, la dernière étant « ")),
        qPrintable(message));
}

void TestQuestionGenerator::seededSeriesStayReproducible()
{
    // The redraws take the next random numbers: the same seed gives the same questions.
    for (const char *code : {"- k", "+ b", ": e", "x b"}) {
        // Two generators fed by two sources with the same seed. Kinds such as "- k" and ": e" can
        // redraw, so a question may use more draws than another, and agreement over 200 questions
        // shows both sides take the same numbers for each redraw.
        SeededRandom first(11), second(11);
        QuestionGenerator a(french), b(french);
        for (int i = 0; i < 200; ++i) {
            const Question qa = a.generate(describe(code, "1", "9"), first);
            const Question qb = b.generate(describe(code, "1", "9"), second);
            QCOMPARE(qa.calculation, qb.calculation);
            QCOMPARE(captionsOf(qa), captionsOf(qb));
        }
    }
}

void TestQuestionGenerator::letteredKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QStringList>("proposals");
    QTest::addColumn<bool>("decimal");

    const auto row = [](const char *name, const char *code, const QString &draws, const QString &calculation,
                        const char *proposals, bool decimal = false) {
        QTest::newRow(name) << QString::fromLatin1(code) << draws << calculation << split(proposals)
                            << decimal;
    };
    // Only the multiplier 1000 is grouped in calculations; results such as 4560 and 45600 are
    // written without grouping.
    const QString thousand = "1" + thinSpace + "000";

    // Whole operands are written in blank-led form, hence " 7 +  7" with a blank before each
    // number; decimal operands use the plain form without one, as in "3,4 + 3,4". The right
    // result, 7 + 7 = 14, is the first proposal.
    row("+ a", "+ a", ops(7, 1, 1, 1, 1, 1), " 7 +  7", "14 16 12 18 15");
    row("+ b", "+ b", ops(27, 5, 1, 1, 1, 1), " 27 +  3 +  5", "35 30 32 36 34");
    row("+ b s=2 multiple of ten, d1=1 repeats", "+ b", ops(30, 1, 2, 1, 1, 1), " 30 +  1 +  10",
        "41 40 31 42 40");
    // 345 + 40 = 385, then N + d1 = 349, R + d1 = 389, R + 10 = 395 and R − 10 = 375, the rule
    // names given in rulesFollowTheProposalsOntoTheButtons_data.
    row("+ c", "+ c", ops(345, 4, 1, 1, 1, 1), " 345 +  40", "385 349 389 395 375");
    row("+ d", "+ d", ops(345, 2, 1, 1, 3, 1), " 345 +  230", "575 545 375 665 377");
    row("+ e", "+ e", ops(4567, 3, 1, 1, 1, 1), " 4567 +  300", "4867 4877 4967 4868 4567");
    row("+ f", "+ f", ops(4, 3, 1, 1, 5, 1), "( 4 +  3 ) x  5", "35 20 15 36 34");
    row("+ f N=d1 repeats", "+ f", ops(3, 3, 1, 1, 5, 1), "( 3 +  3 ) x  5", "30 15 15 31 29");
    row("+ g", "+ g", ops(4, 3, 1, 1, 5, 1), "( 4 x  3 ) +  5", "17 12 21 20 27");
    row("+ h", "+ h", ops(345, 1, 1, 2, 1, 1), " 345 +  21", "366 376 364 365 386");
    row("+ i", "+ i", ops(45, 3, 1, 1, 4, 1), " 45 + 3,4", "48,4 48 58,4 49,4 38,4", true);
    // 3,5 + 3,5 = 7 is written without a separator, yet the question stays a decimal one.
    row("+ j whole", "+ j", ops(1, 3, 1, 1, 5, 1), "3,5 + 3,5", "7 6,5 8 17 7,1", true);
    row("+ j", "+ j", ops(1, 3, 1, 1, 4, 1), "3,4 + 3,4", "6,8 6,4 7,8 16,8 6,9", true);
    row("+ k", "+ k", ops(1, 3, 1, 1, 4, 5), "34,5 + 34,5", "69 68,5 70 79 69,1", true);
    row("+ l", "+ l", ops(1, 3, 1, 1, 4, 1), "3,4 + 3,4 + 3,4", "10,2 102 11,2 20,2 10,3", true);
    row("+ m s=1", "+ m", ops(7, 3, 1, 1, 4, 5), "34,5 + 73,4", "107,9 107,5 107,4 108,9 117,9", true);
    // 34,6 + 73,4 = 108: a whole sum drops its separator too.
    row("+ m s=1 whole", "+ m", ops(7, 3, 1, 1, 4, 6), "34,6 + 73,4", "108 107,6 107,4 109 118", true);
    row("+ m s=2", "+ m", ops(7, 3, 2, 1, 4, 5), "34,5 + 7,43", "41,93 41,5 41,43 42,93 51,93", true);
    row("- c", "- c", ops(345, 4, 1, 1, 1, 1), " 345 -  40", "305 349 301 304 306");
    row("- d", "- d", ops(45, 7, 1, 1, 1, 1), " 45 -  7", "38 39 37 48 28");
    row("- e", "- e", ops(50, 1, 1, 1, 1, 1, "2/9 7/9 3/7 5/9 2/5"), " 75 -  32", "43 42 44 53 45");
    row("- e equal digits", "- e", ops(50, 1, 1, 1, 1, 1, "3/9 3/3 3/9 3/3"), " 33 -  33", "0 -1 1 10 2");
    row("- f", "- f", ops(345, 4, 1, 1, 1, 1), " 345 -  40", "305 315 295 405 205");
    row("- g", "- g", ops(50, 1, 1, 1, 1, 1, "7/9 3/7 5/9 2/5 1/9 6/9 1/6"), " 756 -  321",
        "435 445 425 535 455");
    row("- h", "- h", ops(456, 3, 1, 1, 1, 1), " 4560 -  30", "4530 4630 4430 4540 4520");
    row("- i", "- i", ops(345, 1, 1, 2, 1, 1), " 345 -  21", "324 325 314 304 224");
    row("- j", "- j", ops(27, 3, 1, 1, 4, 5), "345,27 -  27", "318,27 328,27 308,27 319,27 317,27", true);
    row("- j multiple of ten", "- j", ops(30, 3, 1, 1, 4, 5), "345,31 -  31",
        "314,31 324,31 304,31 315,31 313,31", true);
    // "- k" takes two draws of its own after the six, here 5/7 and 3/4; the calculation is 7,4 −
    // 5,2 = 2,2.
    row("- k", "- k", ops(7, 4, 1, 1, 9, 9, "5/7 3/4"), "7,4 - 5,2", "2,2 12,2 7,4 3,2 1,2", true);
    row("- l", "- l", ops(4, 5, 1, 1, 6, 7), "5 - 4,567", "0,433 0,432 0,533 0,443 0,434", true);
    row("- l nearly whole", "- l", ops(4, 9, 1, 1, 9, 9), "5 - 4,999", "0,001 0 0,101 0,011 0,002", true);
    // The right result 47 − 43 = 4 comes first and the other proposals are the rest of the numbers
    // 1 to 5.
    row("- m", "- m", ops(43, 9, 1, 1, 1, 1, "4/5"), " 47 -  43", "4 1 2 3 5");
    row("- m R=3", "- m", ops(20, 9, 1, 1, 1, 1, "3/5"), " 23 -  20", "3 1 2 4 5");
    row("- n", "- n", ops(37, 1, 1, 1, 1, 1), "100 -  37", "63 64 73 62 53");
    row("+- a s=1", "+- a", ops(345, 1, 1, 1, 3, 1), " 345 +  30", "375 365 385 355 348");
    row("+- a s=2", "+- a", ops(345, 1, 2, 1, 3, 1), " 345 -  30", "315 325 305 335 342");
    row("+- b s=1", "+- b", ops(4567, 1, 1, 1, 3, 1), " 4567 +  300", "4867 4767 4857 4847 4570");
    row("+- b s=2", "+- b", ops(4567, 1, 2, 1, 3, 1), " 4567 -  300", "4267 4367 4277 4287 4564");
    // N = 12 is shown as 120, and 120 x 20 = 2400.
    row("x a", "x a", ops(12, 1, 1, 2, 1, 1), " 120 x 20", "2400 3600 2600 240 2412");
    row("x b", "x b", ops(12, 1, 1, 1, 3, 1), " 120 x 30", "3600 4800 3900 360 3700");
    // 46 x 50 = 2300, its proposals 10 and 100 away on each side.
    row("x c", "x c", ops(23, 1, 1, 1, 1, 1), " 46 x 50", "2300 2310 2290 2400 2200");
    row("x d", "x d", ops(13, 1, 1, 1, 1, 1), " 52 x 25", "1300 1310 1290 1400 1200");
    // The proposals are R, R / 10, R × 10, R + 10 and R − 10: 45,6, then 4,56, 456, 55,6 and 35,6.
    row("x e s=1 y=10", "x e", ops(4, 5, 1, 1, 6, 1), "4,56 x 10", "45,6 4,56 456 55,6 35,6", true);
    row("x e s=1 y=100", "x e", ops(4, 5, 1, 2, 6, 1), "4,56 x 100", "456 45,6 4560 466 446", true);
    row("x e s=1 y=1000 groups the multiplier only", "x e", ops(4, 5, 1, 3, 6, 1), "4,56 x " + thousand,
        "4560 456 45600 4570 4550", true);
    row("x e s=2 y=1000", "x e", ops(4, 5, 2, 3, 6, 7), "4,567 x " + thousand, "4567 456,7 45670 4577 4557",
        true);
    row("x e s=2 y=10", "x e", ops(4, 5, 2, 1, 6, 7), "4,567 x 10", "45,67 4,567 456,7 55,67 35,67", true);
    // 4,3 x 2 = 8,6, with proposals 1 and 0,2 away on each side.
    row("x f", "x f", ops(4, 3, 1, 1, 1, 1), "4,3 x 2", "8,6 9,6 7,6 8,8 8,4", true);
    row("x f tenths 5", "x f", ops(4, 5, 1, 1, 1, 1), "4,5 x 2", "9 10 8 9,2 8,8", true);
    row("x g", "x g", ops(4, 3, 1, 1, 5, 1), "4,35 x 2", "8,7 8,8 8,6 8,72 8,68", true);
    row("x h", "x h", ops(4, 3, 1, 1, 7, 1), "4,3 x 7", "30,1 40,1 20,1 38 50,1", true);
    row("x h no tenths 5, no multiplier 5", "x h", ops(4, 5, 1, 1, 5, 1), "4,4 x 6", "26,4 36,4 16,4 34 46,4",
        true);
    row("x h no multiplier 1", "x h", ops(4, 3, 1, 1, 1, 1), "4,3 x 2", "8,6 18,6 -1,4 18 28,6", true);
    row("x i", "x i", ops(3, 4, 1, 1, 7, 1), "30,4 x 7", "212,8 222,8 202,8 220 232,8", true);
    // For ": a" to ": f" the right result is the main operand N: 16 : 2 = 8, 42 : 3 = 14, 56 : 7 =
    // 8, 65 : 5 = 13.
    row(": a", ": a", ops(8, 1, 1, 1, 1, 1), " 16 : 2", "8 9 7 16 32");
    row(": b", ": b", ops(8, 1, 1, 1, 1, 1), " 16 : 2", "8 18 9 7 32");
    row(": c", ": c", ops(8, 1, 1, 1, 1, 1), " 16 : 2", "8 18 9 7 32");
    row(": d", ": d", ops(14, 1, 1, 1, 1, 1), " 42 : 3", "14 24 15 13 34");
    row(": e", ": e", ops(8, 7, 1, 1, 1, 1), " 56 : 7", "8 9 7 10 49");
    row(": f", ": f", ops(13, 2, 1, 1, 1, 1), " 65 : 5", "13 14 12 23 24");
    // The divisor 10 or 100 follows s: 4500 : 10 = 450.
    row(": g q=10", ": g", ops(45, 1, 1, 1, 1, 1), " 4500 : 10", "450 460 451 45 550");
    row(": g q=100", ": g", ops(45, 1, 2, 1, 1, 1), " 4500 : 100", "45 55 46 450 145");
    // ": h" writes its division with "/" and gives a decimal result: 37 / 10 = 3,7.
    row(": h q=10", ": h", ops(37, 1, 1, 1, 1, 1), " 37 / 10", "3,7 13,7 -6,3 0,37 4,7", true);
    row(": h q=100", ": h", ops(5, 1, 2, 1, 1, 1), " 5 / 100", "0,05 10,05 2,05 0,5 1,05", true);
    row(": h never a multiple of ten", ": h", ops(40, 1, 1, 1, 1, 1), " 41 / 10", "4,1 14,1 -5,9 0,41 5,1",
        true);
    // 15 / 2 = 7,5, with proposals one apart on each side and two apart.
    row(": i", ": i", ops(7, 1, 1, 1, 1, 1), " 15 / 2", "7,5 8,5 6,5 9,5 5,5", true);
    row(": j", ": j", ops(123, 1, 1, 1, 1, 1), " 246 / 4", "61,5 62,5 60,5 63,5 59,5", true);
    // 248 / 4 = 62 is whole, yet the question stays a decimal one.
    row(": j whole", ": j", ops(124, 1, 1, 1, 1, 1), " 248 / 4", "62 63 61 64 60", true);
    // p picks the divisor 10, 100 or 1000, as the three rows show: 34,5 / 1000 = 0,0345.
    row(": k p=1", ": k", ops(34, 5, 1, 1, 1, 1), "34,5 / 10", "3,45 34,5 0,345 4,45 44,5", true);
    row(": k p=2", ": k", ops(34, 5, 1, 2, 1, 1), "34,5 / 100", "0,345 3,45 0,0345 1,345 134,5", true);
    row(": k p=3", ": k", ops(34, 5, 1, 3, 1, 1), "34,5 / 1000", "0,0345 0,345 3,45 1,0345 1034,5", true);
}

void TestQuestionGenerator::letteredKinds()
{
    QFETCH(QString, code);
    QFETCH(QString, draws);
    QFETCH(QString, calculation);
    QFETCH(QStringList, proposals);
    QFETCH(bool, decimal);

    ExpectedDraws scripted(draws);
    QuestionGenerator generator(french);
    const Question q = generator.generate(describe(code), scripted);

    QVERIFY2(scripted.mismatches.isEmpty(), qPrintable(scripted.mismatches.join(u'\n')));
    QVERIFY(scripted.allUsed());
    QCOMPARE(scripted.later, (QList<qint64>{5, 4, 3, 2, 1})); // the five placement draws
    QCOMPARE(q.calculation, calculation);
    QCOMPARE(captionsOf(q), proposals);
    // With every placement draw returning 0, the right result, proposal 1, stays on button 1.
    QCOMPARE(q.rightButton, 1);
    QCOMPARE(q.decimal, decimal);
    QCOMPARE(q.rightText, proposals.first());
    // A decimal question leaves rightNumber at 0 and keeps its result in rightValue, written in
    // plain form; a whole question puts its result in rightNumber.
    if (decimal) {
        QCOMPARE(q.rightNumber, qint64(0));
        QCOMPARE(plainForm(q.rightValue, french), proposals.first());
    } else {
        QCOMPARE(QString::number(q.rightNumber), proposals.first());
    }
}

void TestQuestionGenerator::genericKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("N");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QStringList>("proposals");

    // The proposals are the right result and then each rule applied to N in order: 45 + 9 = 54,
    // then + 10 gives 55, + 8 gives 53, + 9 + 1 gives 55 and + 9 − 10 gives 44.
    QTest::newRow("simple and compound rules")
        << "+ 9" << 45 << QStringList{"+ 10", "+ 8", "+ 9 + 1", "+ 9 - 10"} << " 45 + 9"
        << split("54 55 53 55 44");
    // "- 9" gives 36, "x 2" gives 90, "+ 9" repeats the right 54, and the capital "X 2" divides:
    // 45 / 2 truncates to 22.
    QTest::newRow("other operators, the right result twice")
        << "+ 9" << 45 << QStringList{"- 9", "x 2", "+ 9", "X 2"} << " 45 + 9" << split("54 36 90 54 22");
    // 12 x 4 = 48; "x 4 - 4" gives 44, "x 4 / 3" gives 16, "+ " adds 0 and gives 12, and "x 4 +
    // 2.5" gives 50.5, which rounds half to even to 50.
    QTest::newRow("compound subtraction after a product")
        << "x 4" << 12 << QStringList{"x 4 - 4", "x 4 / 3", "+ ", "x 4 + 2.5"} << " 12 x 4"
        << split("48 44 16 12 50");
    // 45 : 7 = 6 by integer division, and "x 7" gives 45 × 7 = 315.
    QTest::newRow("integer division")
        << ": 7" << 45 << QStringList{"+ 1", "- 1", ": 5", "x 7"} << " 45 : 7" << split("6 46 44 9 315");
    // 5 : 7 gives 0, still a question with a whole result.
    QTest::newRow("quotient 0 is an integer question")
        << ": 7" << 5 << QStringList{"+ 1", "+ 2", "+ 3", "+ 4"} << " 5 : 7" << split("0 6 7 8 9");
    QTest::newRow("negative result") << "- 19" << 12 << QStringList{"- 18", "- 20", "+ 19", "- 9"}
                                     << " 12 - 19" << split("-7 -6 -8 31 3");
    // The code's trailing blank stays in the calculation " 12 + 9 ", and the double blank in "+ 9
    // + 1" still reads as 12 + 9 + 1 = 22.
    QTest::newRow("trailing blank kept in the text")
        << "+ 9 " << 12 << QStringList{"+ 9  + 1", "+ 8", "+ 10", "+ 11"} << " 12 + 9 "
        << split("21 22 20 22 23");
    // 5 x 4 = 20; x 0.5 gives 2.5 and then 2, x 1.5 gives 7.5 and then 8, + 0.5 gives 5.5 and then
    // 6, and x 4 / 8 gives 20 / 8 = 2.5 and then 2: each tie goes to the even neighbour.
    QTest::newRow("rounding half to even")
        << "x 4" << 5 << QStringList{"x 0.5", "x 1.5", "+ 0.5", "x 4 / 8"} << " 5 x 4" << split("20 2 8 6 2");
}

void TestQuestionGenerator::genericKinds()
{
    QFETCH(QString, code);
    QFETCH(int, N);
    QFETCH(QStringList, rules);
    QFETCH(QString, calculation);
    QFETCH(QStringList, proposals);

    // Only N changes between rows; all five small draws pick 1.
    ExpectedDraws scripted(ops(N, 1, 1, 1, 1, 1));
    QuestionGenerator generator(french);
    const Question q = generator.generate(describe(code, "1", "9999", rules), scripted);

    QVERIFY(scripted.mismatches.isEmpty());
    // Only the five placement draws come after the script, so a generic code takes no draws of its
    // own.
    QCOMPARE(scripted.later.size(), 5);
    QCOMPARE(q.calculation, calculation);
    QCOMPARE(captionsOf(q), proposals);
    QVERIFY(!q.decimal);
    QCOMPARE(q.rightText, proposals.first());
}

void TestQuestionGenerator::otherLocaleSeparator()
{
    ExpectedDraws scripted(ops(4, 5, 2, 3, 6, 7));
    // In US English the separator is a point and thousands are grouped with a comma, hence "4.567
    // x 1,000".
    QuestionGenerator generator(QLocale(QLocale::English, QLocale::UnitedStates));
    const Question q = generator.generate(describe("x e"), scripted);
    QCOMPARE(q.calculation, "4.567 x 1,000");
    QCOMPARE(captionsOf(q), split("4567 456.7 45670 4577 4557"));
    QCOMPARE(q.rightText, "4567");
}

void TestQuestionGenerator::placementFollowsTheDraws()
{
    // Through the random source itself: N = Int(0.065 × 100) + 1 = 7, then the five placement
    // draws pick the 3rd, 1st, 2nd, 2nd and 1st remaining proposal.
    ScriptedRandom random({0.065, 0, 0, 0, 0, 0, 0.5, 0.1, 0.5, 0.75, 0.99});
    QuestionGenerator generator(french);
    const Question q = generator.generate(describe("+ a", "1", "100"), random);
    // All eleven values were used, and no draw was asked for past them.
    QCOMPARE(random.remaining(), 0);
    QVERIFY(!random.exhausted());
    // Proposals 14 16 12 18 15: 0.5 of 5 picks the 3rd, 12; 0.1 of 4 picks 14; 0.5 of 3 picks 18
    // from 16 18 15; 0.75 of 2 picks 15 from 16 15; 16 is left for button 5. The right 14
    // therefore lands on button 2.
    QCOMPARE(captionsOf(q), split("12 14 18 15 16"));
    QCOMPARE(q.rightButton, 2);
    // isRight() judges a caption text against the right result.
    QVERIFY(q.isRight("14"));
    QVERIFY(!q.isRight("12"));
}

void TestQuestionGenerator::mainOperandDraws_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("N");

    // Each row fits N = Int(r × upper) + 1, drawn again while it falls below the lower bound: with
    // both bounds 15, the draws 0, 0.5 and 0.9 give 1, 8 and 14, and 0.95 gives 15, which is kept.
    QTest::newRow("equal bounds redraw until 15") << "15"
                                                  << "15" << QList<double>{0, 0.5, 0.9, 0.95} << 15;
    // A lower bound of 0 accepts the first draw: Int(0 × 20) + 1 = 1.
    QTest::newRow("lower bound 0 takes the first draw") << "0"
                                                        << "20" << QList<double>{0} << 1;
    QTest::newRow("last draw below 1 gives the upper bound") << "1"
                                                             << "20" << QList<double>{0.9999999} << 20;
    // "12,5" reads 12: 0.5 gives Int(10) + 1 = 11, below and drawn again; 0.55 gives Int(11) + 1 =
    // 12, which is kept.
    QTest::newRow("bounds read as numbers") << "12,5"
                                            << "20" << QList<double>{0.5, 0.55} << 12;
    // Empty bounds read 0, so 0.7 gives Int(0) + 1 = 1.
    QTest::newRow("empty upper bound gives 1") << ""
                                               << "" << QList<double>{0.7} << 1;
    // 0.9999 × 20.5 = 20.49..., whose whole part 20 plus 1 gives 21.
    QTest::newRow("fractional upper bound rounds up") << "1"
                                                      << "20.5" << QList<double>{0.9999} << 21;
}

void TestQuestionGenerator::mainOperandDraws()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QList<double>, draws);
    QFETCH(int, N);

    // "- n" shows N plainly; the five small draws and the placement follow the main operand.
    ScriptedRandom random(draws + QList<double>(10, 0.0));
    QuestionGenerator generator(french);
    // Ten zeros follow the main draws in the source: the five small draws and the five placement
    // draws.
    const Question q = generator.generate(describe("- n", lower, upper), random);
    QCOMPARE(q.calculation, "100 - " + blankLedForm(qint64(N)));
    // Nothing left over shows that the main operand used exactly the draws listed.
    QCOMPARE(random.remaining(), 0);
}

void TestQuestionGenerator::redrawsOfSubtractionsWithoutBorrowing()
{
    // Every digit of the first number is 3 to 9, each digit of the second at most the one above it.
    SeededRandom random(7);
    QuestionGenerator generator(french);
    for (const char *code : {"- e", "- g"}) {
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const Question q = generator.generate(describe(code, "1", "20"), random);
            // The calculation is split at the minus sign; both numbers must have the same number
            // of digits.
            const QStringList parts = q.calculation.split(u'-');
            const QString first = parts[0].trimmed(), second = parts[1].trimmed();
            QCOMPARE(first.size(), second.size());
            for (int k = 0; k < first.size(); ++k) {
                QVERIFY(first[k] >= u'3' && first[k] <= u'9');
                QVERIFY(second[k] >= u'1' && second[k] <= first[k]);
            }
            for (const QString &caption : q.captions)
                QVERIFY2(!caption.startsWith(u'-'), qPrintable(q.calculation));
            seen.insert(q.calculation);
        }
        // Two equal numbers give the right result 0 and the wrong proposal -1: drawn again.
        QVERIFY(!seen.contains(QStringLiteral(" 33 -  33")));
        // More than 100 distinct calculations in 2000 questions show the draws vary.
        QVERIFY(seen.size() > 100);
    }
}

void TestQuestionGenerator::divisorSettingIsKept()
{
    QuestionGenerator generator(french);
    ExpectedDraws first(ops(45, 1, 2, 1, 1, 1));
    generator.generate(describe(": g"), first);
    // ": g" with s = 2 sets the divisor setting to 100, as in the ": g q=100" row.
    QCOMPARE(generator.divisorSetting(), 100);
    // A kind that does not use it leaves it as it was.
    ExpectedDraws second(ops(7, 1, 1, 1, 1, 1));
    generator.generate(describe("+ a"), second);
    QCOMPARE(generator.divisorSetting(), 100);
    ExpectedDraws third(ops(37, 1, 1, 1, 1, 1));
    generator.generate(describe(": h"), third);
    // ": h" with s = 1 sets it to 10.
    QCOMPARE(generator.divisorSetting(), 10);
}

void TestQuestionGenerator::addOrSubtractThirdProposalNeverCollides()
{
    QuestionGenerator generator(french);
    // 6 main operands × 2 values of s × 9 values of d2 make 108 questions, with N = 1 and N = 9999
    // at the ends of the range.
    for (int N : {1, 9, 10, 95, 345, 9999})
        for (int s = 1; s <= 2; ++s)
            for (int d2 = 1; d2 <= 9; ++d2) {
                ExpectedDraws scripted(ops(N, 1, s, 1, d2, 1));
                const QStringList c = captionsOf(generator.generate(describe("+- a"), scripted));
                // The third proposal must differ from each of the other four.
                const QString third = c[2];
                QVERIFY2(third != c[0] && third != c[1] && third != c[3] && third != c[4],
                         qPrintable(c.join(u' ')));
            }
}

void TestQuestionGenerator::everyKindJudgesItsOwnRightCaption()
{
    // Over many seeded draws: the right button shows the right text, decimal questions come from
    // the decimal kinds only, and no decimal caption ends in a zero after the separator.
    SeededRandom random(2024);
    QuestionGenerator generator(french);
    for (const QString &code : letteredKindCodes()) {
        const LetteredKind *kind = kindOf(code);
        for (int i = 0; i < 300; ++i) {
            const Question q = generator.generate(describe(code, "1", "99"), random);
            // The question's decimal flag must match its kind's.
            QCOMPARE(q.decimal, kind->decimal);
            QCOMPARE(q.captions[q.rightButton - 1], q.rightText);
            // A caption with a comma never ends in 0: 8,60 must be written 8,6.
            for (const QString &caption : q.captions)
                QVERIFY2(!caption.contains(u',') || !caption.endsWith(u'0'),
                         qPrintable(code + ": " + caption));
            QVERIFY2(!q.rightText.contains(u',') || !q.rightText.endsWith(u'0'), qPrintable(code));
        }
    }
}

void TestQuestionGenerator::everyWrongProposalHasItsRule_data()
{
    QTest::addColumn<Description>("description");
    for (const QString &code : letteredKindCodes())
        QTest::newRow(qPrintable(code)) << describe(code, "1", "99");
    // Rules kept as the file writes them, without the blanks after them.
    QTest::newRow("generic") << describe("+ 9", "1", "99", {"+ 10 ", "+ 8 ", "+ 9 - 10", "x 2"});
}

void TestQuestionGenerator::everyWrongProposalHasItsRule()
{
    QFETCH(Description, description);
    SeededRandom random(31);
    QuestionGenerator generator(french);
    // A code is generic when it names no lettered kind.
    const bool generic = !isLetteredKind(description.kindCode);
    for (int i = 0; i < 300; ++i) {
        const Question q = generator.generate(description, random);
        // The right button carries no rule.
        QVERIFY(q.rules[q.rightButton - 1].isEmpty());
        for (std::size_t b = 0; b < q.captions.size(); ++b) {
            const QString &caption = q.captions[b];
            const QString why = q.calculation + " → " + caption;
            // A caption equal to the right result names no rule, even when a wrong rule produced
            // it.
            if (q.isRight(caption)) {
                QVERIFY2(q.rules[b].isEmpty(), qPrintable(why));
                continue;
            }
            QVERIFY2(!q.rules[b].isEmpty(), qPrintable(why));
            QCOMPARE(q.ruleOf(caption), q.rules[b]); // the clicked caption names its rule
            // For the generic row the rules come back as the file writes them without their
            // trailing blanks, so "+ 10 " becomes "+ 10"; the inner blanks of "+ 9 - 10" stay.
            if (generic)
                QVERIFY2(QStringList({"+ 10", "+ 8", "+ 9 - 10", "x 2"}).contains(q.rules[b]),
                         qPrintable(why));
        }
    }
}

void TestQuestionGenerator::rulesFollowTheProposalsOntoTheButtons_data()
{
    QTest::addColumn<Description>("description");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QStringList>("captions");
    // Rules are compared button by button with the captions; an empty rule marks the right result,
    // or a caption equal to it, and lettered rules use "×" and "−".
    QTest::addColumn<QStringList>("rules");

    // The placement takes the 3rd, 1st, 2nd, 2nd and 1st proposal left: buttons 1 to 5 show
    // proposals 3, 1, 4, 5 and 2.
    const QString shuffle = QStringLiteral("3/5 1/4 2/3 2/2 1/1");
    // 45 + 9: 54 is right; + 10 gives 55, + 8 gives 53, + 9 - 10 gives 44, x 2 gives 90.
    QTest::newRow("generic") << describe("+ 9", "1", "9999", {"+ 10", "+ 8 ", "+ 9 - 10", "x 2"})
                             << ops(45, 1, 1, 1, 1, 1) + shuffle << split("53 54 44 90 55")
                             << QStringList{"+ 8", "", "+ 9 - 10", "x 2", "+ 10"};
    // A rule giving the right result (a question shown although unfit) names no mistake.
    QTest::newRow("generic rule giving the right result")
        << describe("+ 9", "1", "9999", {"+ 10", "+ 9", "- 9", "x 2"}) << ops(45, 1, 1, 1, 1, 1) + shuffle
        << split("54 54 36 90 55") << QStringList{"", "", "- 9", "x 2", "+ 10"};
    // 345 + 40 = 385: N + d1 = 349, R + d1 = 389, R + 10 = 395, R - 10 = 375.
    QTest::newRow("+ c") << describe("+ c") << ops(345, 4, 1, 1, 1, 1) + shuffle
                         << split("389 385 395 375 349")
                         << QStringList{"R + d1", "", "R + 10", "R − 10", "N + d1"};
    // 345 - 30 = 315: the tens taken the other way and N - d2 = 342.
    QTest::newRow("+- a s=2") << describe("+- a") << ops(345, 1, 2, 1, 3, 1) + shuffle
                              << split("305 315 335 342 325")
                              << QStringList{"R − 10", "", "R + 20", "N − d2", "R + 10"};
    // 4,56 x 100 = 456: the point moved one place too few or too many, or 10 away.
    QTest::newRow("x e") << describe("x e") << ops(4, 5, 1, 2, 6, 1) + shuffle
                         << split("4560 456 466 446 45,6")
                         << QStringList{"R × 10", "", "R + 10", "R − 10", "R / 10"};
    // 5 / 100 = 0,05: with q = 100 the third and fourth wrong proposals are R + 2 and N / 10.
    QTest::newRow(": h q=100") << describe(": h") << ops(5, 1, 2, 1, 1, 1) + shuffle
                               << split("2,05 0,05 0,5 1,05 10,05")
                               << QStringList{"R + 2", "", "N / 10", "R + 1", "R + 10"};
    // 34,5 / 10 = 3,45: x itself, R / 10, R + 1 and x + the divisor.
    QTest::newRow(": k p=1") << describe(": k") << ops(34, 5, 1, 1, 1, 1) + shuffle
                             << split("0,345 3,45 4,45 44,5 34,5")
                             << QStringList{"R / 10", "", "R + 1", "x + d2", "x"};
    // 23 - 20 = 3: the other numbers of 1 to 5, named by their distance to the right one.
    QTest::newRow("- m") << describe("- m") << ops(20, 9, 1, 1, 1, 1, "3/5 ") + shuffle << split("2 3 4 5 1")
                         << QStringList{"R − 1", "", "R + 1", "R + 2", "R − 2"};
}

void TestQuestionGenerator::rulesFollowTheProposalsOntoTheButtons()
{
    QFETCH(Description, description);
    QFETCH(QString, draws);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, rules);

    ExpectedDraws scripted(draws);
    QuestionGenerator generator(french);
    const Question q = generator.generate(description, scripted);
    QVERIFY2(scripted.mismatches.isEmpty(), qPrintable(scripted.mismatches.join(u'\n')));
    QVERIFY(scripted.allUsed());
    // Every placement draw is scripted, so none is asked for past the script.
    QVERIFY(scripted.later.isEmpty());
    QCOMPARE(captionsOf(q), captions);
    QCOMPARE(QStringList(q.rules.begin(), q.rules.end()), rules);
    // ruleOf() finds the same rule from each caption's text as the button holds.
    for (qsizetype b = 0; b < captions.size(); ++b)
        QCOMPARE(q.ruleOf(captions[b]), rules[b]);
}

QTEST_GUILESS_MAIN(TestQuestionGenerator)
#include "tst_question_generator.moc"
