// SPDX-License-Identifier: GPL-3.0-or-later
// Goes over the 77 description files shipped in data/: their layout, and every question each can
// ask. For every main operand between its bounds and every outcome of the draws its kind code
// reads, the question is generated as the formulas make it (what `apercu --tirages` shows) and
// checked against an exact reading of its own calculation text: the right answer is on a button,
// every caption is in shortest form, whole numbers stay within 16 bits. A question with a
// negative button or two equal buttons is absurd: the generator's own soundness check must catch
// it (the generator then draws again), and the chance that all 32 draws of a question are caught
// must stay below 10^-9. Each file's share of questions drawn again is reported.

#include "catalogue.h"
#include "description_check.h"
#include "every_draw.h"
#include "exact_calculation.h"
#include "kind_code.h"
#include "number_forms.h"
#include "question_generator.h"
#include "test_env.h"
#include "text_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

/// What is wrong with one question as the formulas made it: `hard` faults no draw may have,
/// `absurd` ones (a negative button, two equal buttons) that the generator must catch and draw
/// again.
struct Faults {
    QStringList hard;
    QStringList absurd;
};

Faults faultsOf(const Question &q, const IntegerSpan &span, QChar point)
{
    Faults faults;
    QString error;
    const auto exact = evaluateCalculation(q.calculation, point, &error);
    if (!exact)
        return {{QStringLiteral("calcul illisible (%1)").arg(error)}, {}};
    const auto right = exact->shortestForm(point);
    if (!right || (!q.decimal && !exact->isWhole()))
        faults.hard << QStringLiteral("le calcul ne tombe pas juste : ce n'est pas une question %1")
                           .arg(q.decimal ? QStringLiteral("décimale") : QStringLiteral("entière"));
    else if (q.rightText != *right)
        faults.hard
            << QStringLiteral("la bonne réponse est %1, le programme attend %2").arg(*right, q.rightText);
    else if (const auto shown = std::count(q.captions.begin(), q.captions.end(), *right); shown == 0)
        faults.hard << QStringLiteral("la bonne réponse %1 n'est sur aucun bouton").arg(*right);
    else if (shown > 1)
        faults.absurd << QStringLiteral("la bonne réponse %1 est sur %2 boutons").arg(*right).arg(shown);
    if (exact->num < 0)
        faults.absurd << QStringLiteral("le résultat est négatif");

    for (const QString &caption : q.captions) {
        const auto value = readShortestCaption(caption, point);
        if (!value || (!q.decimal && !value->isWhole()))
            faults.hard << QStringLiteral("« %1 » n'est pas écrit sous sa forme la plus courte").arg(caption);
        else if (value->num < 0)
            faults.absurd << QStringLiteral("proposition négative %1").arg(caption);
    }
    if (span.any && (span.min < SmallestInteger || span.max > LargestInteger))
        faults.hard << QStringLiteral("nombre entier hors de -32768 à 32767 (de %1 à %2)")
                           .arg(span.min)
                           .arg(span.max);
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (q.captions[i] == q.captions[j] && q.captions[i] != q.rightText)
                faults.absurd << QStringLiteral("%1 est proposé deux fois").arg(q.captions[i]);
    return faults;
}

/// A walk over the raw questions of a description: the first failures (hard faults, absurd
/// questions the generator's own check lets through, a draw plan out of date), every absurd
/// fault seen, and the share of the draws that the generator draws again.
struct Walk {
    QStringList failures;
    QStringList absurd;
    double redrawn = 0;
    double total = 0;
    qint64 questions = 0;

    double redrawShare() const { return total > 0 ? redrawn / total : 0; }
};

Walk walk(const QString &fileName, const Description &d, EveryDraw &draws)
{
    const QLocale french(QLocale::French, QLocale::France);
    const QChar point = french.decimalPoint().front();
    QuestionGenerator generator(french);
    Walk result;
    do {
        IntegerSpan span;
        const DrawnQuestion drawn = generator.drawOnce(d, draws, &span);
        const Question &q = drawn.question;
        const double weight = draws.weight();
        ++result.questions;
        result.total += weight;
        if (!drawn.sound())
            result.redrawn += weight;
        Faults faults = faultsOf(q, span, point);
        const QString where = QStringLiteral("%1, tirage %2 : « %3 » [%4] : ")
                                  .arg(fileName, draws.describe(), q.calculation,
                                       QStringList(q.captions.begin(), q.captions.end()).join(u" | "));
        if (!faults.absurd.isEmpty()) {
            result.absurd << where + faults.absurd.join(QStringLiteral("; "));
            // The generator's own soundness check must catch every absurd question.
            if (drawn.sound())
                faults.hard << QStringLiteral("non rattrapé par le générateur : ") +
                                   faults.absurd.join(u"; ");
        }
        if (draws.drawsMade() != draws.drawsExpected())
            faults.hard << QStringLiteral("%1 tirages au lieu de %2")
                               .arg(draws.drawsMade())
                               .arg(draws.drawsExpected());
        if (!faults.hard.isEmpty() && result.failures.size() < 10)
            result.failures << where + faults.hard.join(QStringLiteral("; "));
    } while (draws.advance());
    return result;
}

QString shippedPath(int number)
{
    return TestEnv::sourceDir() + QStringLiteral("/data/") + descriptionFileName(number);
}

} // namespace

class TestShippedDescriptions : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY2(!TestEnv::sourceDir().isEmpty(), "RAPIDO_SOURCE_DIR is not set");
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void layout_data();
    void layout();
    void everyQuestion_data() { layout_data(); }
    void everyQuestion();
    void checkerCatchesFaults_data();
    void checkerCatchesFaults();
    void schoolLevelsAreTheGuides();
};

void TestShippedDescriptions::layout_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 77; ++n)
        QTest::addRow("%s", qPrintable(descriptionFileName(n))) << n;
}

// A teacher opens these files in a plain editor and the program reads them by line number: the
// bytes, the line ends, the caption and blank lines and every kept value must be in place.
void TestShippedDescriptions::layout()
{
    QFETCH(int, number);
    QFile file(shippedPath(number));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();

    QVERIFY2(bytes.endsWith("\r\n"), "the last line has no CR LF");
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
    const QString text = TextFiles::decode(bytes);
    bool encodable = false;
    QCOMPARE(TextFiles::encode(text, &encodable), bytes);
    QVERIFY2(encodable, "not Windows-1252");

    const QStringList lines = TextFiles::splitLines(text);
    QCOMPARE(lines.size(), DescriptionLineCount);
    const QHash<int, QString> captions{
        {1, "Titre :"},
        {4, "Règle :"},
        {7, "Exemple :"},
        {10, "Type de calcul :"},
        {13, "Erreurs proposées :"},
        {19, "Plus petit nombre :"},
        {22, "Plus grand nombre :"},
    };
    for (int line : {3, 6, 9, 12, 18, 21})
        QVERIFY2(lines[line - 1].isEmpty(), qPrintable(QStringLiteral("line %1 is not blank").arg(line)));
    for (auto it = captions.begin(); it != captions.end(); ++it)
        QCOMPARE(lines[it.key() - 1], it.value());

    const Description d = descriptionFromLines(lines);
    QString title = QString::fromUtf8(findCalculation(number)->titre);
    if (title.endsWith(u"chiffres3"))
        title.chop(1); // a typing slip the window title keeps and the file does not
    QCOMPARE(d.title, title);
    for (const QString &value : {d.ruleText, d.exampleText})
        QVERIFY2(!value.isEmpty() && value == value.trimmed(), qPrintable(value));

    static const QRegularExpression genericCode(QStringLiteral(R"(^[-+x:] [1-9]\d*$)"));
    static const QRegularExpression wrongRule(QStringLiteral(R"(^[-+x:] \d+( [-+] [1-9]\d*)?$)"));
    const bool generic = !isLetteredKind(d.kindCode);
    if (generic) {
        QVERIFY2(genericCode.match(d.kindCode).hasMatch(), qPrintable(d.kindCode));
        for (const QString &rule : d.wrongRules)
            QVERIFY2(wrongRule.match(rule).hasMatch(), qPrintable(rule));
    }

    static const QRegularExpression whole(QStringLiteral(R"(^[1-9]\d*$)"));
    QVERIFY2(whole.match(d.lowerBound).hasMatch(), qPrintable(d.lowerBound));
    QVERIFY2(whole.match(d.upperBound).hasMatch(), qPrintable(d.upperBound));
    QVERIFY(d.lowerBound.toInt() <= d.upperBound.toInt());
}

void TestShippedDescriptions::everyQuestion()
{
    QFETCH(int, number);
    const DescriptionLoad load = loadDescriptionFile(shippedPath(number));
    QVERIFY2(load.loaded(), qPrintable(load.fileName));
    const Description &d = load.description;
    const DrawPlan plan = drawPlanFor(d.kindCode);
    const std::optional<OperandRange> range =
        mainOperandRange(readNumber(d.lowerBound), readNumber(d.upperBound));
    QVERIFY(range);
    const qint64 lower = range->low, upper = range->high;
    // The pupils' numbers have at most four digits; a wider range is a slip, and would take hours.
    QVERIFY2(upper <= 9999, qPrintable(d.upperBound));

    EveryDraw draws(plan, *range);
    const Walk all = walk(load.fileName, d, draws);
    QVERIFY2(all.failures.isEmpty(), qPrintable(u'\n' + all.failures.join(u'\n')));
    if (plan.readsMainOperand)
        QCOMPARE_GE(all.questions, upper - lower + 1);
    QVERIFY(qAbs(all.total - 1.0) < 1e-9); // the weights are the chances of the draws

    // Running out of draws: every one of 32 draws unfit.
    const double share = all.redrawShare();
    const double outOfDraws = std::pow(share, QuestionGenerator::MaxDraws);
    qInfo("%s: %lld questions, %.2f %% drawn again, out of draws %.3g a question", qPrintable(load.fileName),
          all.questions, 100 * share, outOfDraws);
    QVERIFY2(outOfDraws <= TolerableUnsoundShare,
             qPrintable(QStringLiteral("%1 : %2 % des questions sont tirées de nouveau, la série manque de "
                                       "tirages une fois sur %3")
                            .arg(load.fileName)
                            .arg(100 * share)
                            .arg(1 / outOfDraws)));

    // At both bounds, every small draw, not only those the kind code is known to read.
    DrawPlan everySmallDraw = plan;
    everySmallDraw.smallDraws = {1, 2, 3, 4, 5}; // d1, s, p, d2, d3
    everySmallDraw.walkLater = false;
    QStringList failures;
    for (qint64 main : {lower, upper}) {
        EveryDraw atBound(everySmallDraw, {main, main});
        failures << walk(load.fileName, d, atBound).failures;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(u'\n' + failures.join(u'\n')));
}

// The checks above are only worth something if they fail on a faulty description: each row is a
// shipped description with one fault put in.
void TestShippedDescriptions::checkerCatchesFaults_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault");

    QTest::newRow("wrong rule equal to the right result") << 11 << 15 << "+ 9"
                                                          << "la bonne réponse 19 est sur 2 boutons";
    QTest::newRow("two equal wrong rules") << 11 << 17 << "+ 10"
                                           << "proposé deux fois";
    QTest::newRow("negative wrong proposal") << 26 << 17 << "- 20"
                                             << "proposition négative";
    QTest::newRow("negative proposal of a lettered kind") << 36 << 20 << "10"
                                                          << "proposition négative -1";
    QTest::newRow("right answer on two buttons, lettered kind") << 71 << 20 << "2"
                                                                << "la bonne réponse 2 est sur 2 boutons";
    QTest::newRow("negative right result") << 30 << 20 << "5"
                                           << "résultat est négatif";
    QTest::newRow("beyond 16 bits") << 54 << 23 << "40"
                                    << "hors de -32768 à 32767";
    QTest::newRow("division that does not come out") << 3 << 11 << ": 7"
                                                     << "ne tombe pas juste";
}

void TestShippedDescriptions::checkerCatchesFaults()
{
    QFETCH(int, number);
    QFETCH(int, line);
    QFETCH(QString, value);
    QFETCH(QString, fault);

    QFile file(shippedPath(number));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = TextFiles::splitLines(TextFiles::decode(file.readAll()));
    lines[line - 1] = value;
    const Description d = descriptionFromLines(lines);

    const std::optional<OperandRange> range =
        mainOperandRange(readNumber(d.lowerBound), readNumber(d.upperBound));
    QVERIFY(range);
    EveryDraw draws(drawPlanFor(d.kindCode), *range);
    const Walk faulty = walk(QStringLiteral("faulty"), d, draws);
    const QString found = (faulty.failures + faulty.absurd).join(u'\n');
    QVERIFY2(found.contains(fault), qPrintable(found));
}

// The verifier's range warning takes each file's school year from its own table: the guide's.
void TestShippedDescriptions::schoolLevelsAreTheGuides()
{
    QFile file(TestEnv::sourceDir() + QStringLiteral("/docs/guide-calculs.md"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    static const QRegularExpression row(QStringLiteral("^\\| (\\d+) \\| .* \\| (CP|CE1|CE2|CM1|CM2) \\|$"),
                                        QRegularExpression::MultilineOption);
    int rows = 0;
    for (auto it = row.globalMatch(page); it.hasNext(); ++rows) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(schoolLevelName(schoolLevelOfFile(m.captured(1).toInt())), m.captured(2));
    }
    QCOMPARE(rows, 77);
}

QTEST_GUILESS_MAIN(TestShippedDescriptions)
#include "tst_shipped_descriptions.moc"
