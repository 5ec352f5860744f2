// SPDX-License-Identifier: GPL-3.0-or-later
// Goes over the 77 description files shipped in data/: their layout, and every question each can
// ask. For every main operand between its bounds and every outcome of the small draws its kind
// code uses, the question is generated and checked against an exact reading of its own
// calculation text: the right answer is on a button, every caption is in shortest form, whole
// numbers stay within 16 bits, no button shows a negative number or the right answer a second
// time and, for a generic kind code, the four wrong proposals differ from one another.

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

namespace {

/// Faults that a kind code's own wrong proposals make whatever the bounds, because they come
/// from operands the bounds do not reach. The description files cannot avoid them; they are
/// let through for these codes only.
struct KnownFaults {
    bool negative = false;   // a proposal below 0
    bool rightTwice = false; // the right answer on a second button
};

KnownFaults knownFaultsOf(const QString &kindCode)
{
    static const QHash<QString, KnownFaults> known{
        // R - 1 when the two numbers, drawn from their own digits, are equal: " 33 -  33".
        {QStringLiteral("- e"), {true, false}},
        // R - 10 when the hundreds and the tens are equal: " 756 -  753" gives 3 and -7.
        {QStringLiteral("- g"), {true, false}},
        // R - 1 when both whole parts are equal, which the draw of the second (1 to N) allows for any N.
        {QStringLiteral("- k"), {true, false}},
        // N + 100 × d2 + 10 × d1, the digits swapped, is the right answer when d1 = d2.
        {QStringLiteral("+ d"), {false, true}},
    };
    return known.value(kindCode);
}

/// What is wrong with one question; empty when nothing is.
QStringList faultsOf(const Question &q, const IntegerSpan &span, bool generic, const KnownFaults &known,
                     QChar point)
{
    QStringList faults;
    QString error;
    const auto exact = evaluateCalculation(q.calculation, point, &error);
    if (!exact)
        return {QStringLiteral("calcul illisible (%1)").arg(error)};
    const auto right = exact->shortestForm(point);
    if (!right || (!q.decimal && !exact->isWhole()))
        faults << QStringLiteral("le calcul ne tombe pas juste : ce n'est pas une question %1")
                      .arg(q.decimal ? QStringLiteral("décimale") : QStringLiteral("entière"));
    else if (q.rightText != *right)
        faults << QStringLiteral("la bonne réponse est %1, le programme attend %2").arg(*right, q.rightText);
    else if (const auto shown = std::count(q.captions.begin(), q.captions.end(), *right); shown == 0)
        faults << QStringLiteral("la bonne réponse %1 n'est sur aucun bouton").arg(*right);
    else if (shown > 1 && !known.rightTwice)
        faults << QStringLiteral("la bonne réponse %1 est sur %2 boutons").arg(*right).arg(shown);
    if (exact->num < 0)
        faults << QStringLiteral("le résultat est négatif");

    for (const QString &caption : q.captions) {
        const auto value = readShortestCaption(caption, point);
        if (!value || (!q.decimal && !value->isWhole()))
            faults << QStringLiteral("« %1 » n'est pas écrit sous sa forme la plus courte").arg(caption);
        else if (value->num < 0 && !known.negative)
            faults << QStringLiteral("proposition négative %1").arg(caption);
    }
    if (span.any && (span.min < SmallestInteger || span.max > LargestInteger))
        faults << QStringLiteral("nombre entier hors de -32768 à 32767 (de %1 à %2)")
                      .arg(span.min)
                      .arg(span.max);
    if (generic) {
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                if (q.captions[i] == q.captions[j])
                    faults << QStringLiteral("%1 est proposé deux fois").arg(q.captions[i]);
    }
    return faults;
}

/// Generates a question for every combination `draws` gives and returns the first faults found,
/// each naming the file, the draw, the question and what is wrong.
QStringList walk(const QString &fileName, const Description &d, EveryDraw &draws, qint64 *questions = nullptr)
{
    const bool generic = kindOf(d.kindCode) == Kind::Generic;
    const KnownFaults known = knownFaultsOf(d.kindCode);
    const QLocale french(QLocale::French, QLocale::France);
    const QChar point = french.decimalPoint().front();
    QuestionGenerator generator(french);
    QStringList failures;
    do {
        IntegerSpan span;
        const Question q = generator.generate(d, draws, &span);
        if (questions)
            ++*questions;
        QStringList faults = faultsOf(q, span, generic, known, point);
        if (draws.drawsMade() != draws.drawsExpected())
            faults << QStringLiteral("%1 tirages au lieu de %2")
                          .arg(draws.drawsMade())
                          .arg(draws.drawsExpected());
        if (!faults.isEmpty())
            failures << QStringLiteral("%1, tirage %2 : « %3 » [%4] : %5")
                            .arg(fileName, draws.describe(), q.calculation,
                                 QStringList(q.captions.begin(), q.captions.end()).join(u" | "),
                                 faults.join(QStringLiteral("; ")));
    } while (failures.size() < 10 && draws.advance());
    return failures;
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
    QString title = QString::fromUtf8(calcul(number)->titre);
    if (title.endsWith(u"chiffres3"))
        title.chop(1); // a typing slip the window title keeps and the file does not
    QCOMPARE(d.title, title);
    for (const QString &value : {d.ruleText, d.exampleText})
        QVERIFY2(!value.isEmpty() && value == value.trimmed(), qPrintable(value));

    static const QRegularExpression genericCode(QStringLiteral(R"(^[-+x:] [1-9]\d*$)"));
    static const QRegularExpression wrongRule(QStringLiteral(R"(^[-+x:] \d+( [-+] [1-9]\d*)?$)"));
    const bool generic = kindOf(d.kindCode) == Kind::Generic;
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

    qint64 questions = 0;
    EveryDraw draws(plan, *range);
    QStringList failures = walk(load.fileName, d, draws, &questions);
    QVERIFY2(failures.isEmpty(), qPrintable(u'\n' + failures.join(u'\n')));
    if (plan.readsMainOperand)
        QCOMPARE_GE(questions, upper - lower + 1);

    // At both bounds, every small draw, not only those the kind code is known to read.
    DrawPlan everySmallDraw = plan;
    everySmallDraw.smallDraws = {1, 2, 3, 4, 5}; // d1, s, p, d2, d3
    everySmallDraw.walkLater = false;
    for (qint64 main : {lower, upper}) {
        EveryDraw atBound(everySmallDraw, {main, main});
        failures << walk(load.fileName, d, atBound);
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
                                                          << "proposé deux fois";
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
    const QString failures = walk(QStringLiteral("faulty"), d, draws).join(u'\n');
    QVERIFY2(failures.contains(fault), qPrintable(failures));
}

QTEST_GUILESS_MAIN(TestShippedDescriptions)
#include "tst_shipped_descriptions.moc"
