// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice says: numbers in French words, the questions and proposals of every kind.
#include "description.h"
#include "french_words.h"
#include "question_generator.h"
#include "random_source.h"
#include "spoken_question.h"
#include "test_env.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString narrowSpace = QString(QChar(0x202F)); // French digit grouping

/// The words a pupil hears and nothing else: letters, hyphens and apostrophes inside words, a
/// comma or a full stop after one; no digit, no sign (not even "x" alone).
QString leftOver(const QString &spoken)
{
    // A token passes only if it is one or more runs of lowercase letters joined by single hyphens
    // or apostrophes, with at most one trailing comma or full stop; digits, capitals, signs and
    // parentheses all fail it.
    static const QRegularExpression wordShape(QStringLiteral(R"(^\p{Ll}+(?:[-']\p{Ll}+)*[,.]?$)"));
    for (const QString &token : spoken.split(u' ', Qt::SkipEmptyParts)) {
        // A lone "x" fits the word shape but would be the multiplication sign left unspoken, so it
        // and "x," are turned away by name.
        if (!wordShape.match(token).hasMatch() || token == u"x" || token == u"x,")
            return token;
    }
    // Every token passed: an empty result means success, while empty speech yields the marker
    // "(rien)" so that saying nothing fails the check too.
    return spoken.isEmpty() ? QStringLiteral("(rien)") : QString();
}

} // namespace

class TestSpokenText : public QObject {
    Q_OBJECT

  private slots:
    // Sets QLocale's default to French for the whole run, so anything relying on the default
    // locale reads and writes French forms.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void numberWords_data();
    void numberWords();
    void notNumbers_data();
    void notNumbers();
    void questionWords_data();
    void questionWords();
    void proposals();
    void everyKindIsSaidInWords_data();
    void everyKindIsSaidInWords();
};

void TestSpokenText::numberWords_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("said");

    // Each row is named after its written form; both strings are read as UTF-8 so that accents and
    // the grouping spaces survive.
    const auto row = [](const char *written, const char *said) {
        QTest::newRow(written) << QString::fromUtf8(written) << QString::fromUtf8(said);
    };
    row("0", "zéro");
    row("1", "un");
    row("16", "seize");
    row("17", "dix-sept");
    row("21", "vingt et un");
    row("31", "trente et un");
    row("61", "soixante et un");
    row("70", "soixante-dix");
    row("71", "soixante et onze");
    row("77", "soixante-dix-sept");
    // "vingts" takes its plural s only when it ends the number: 80 keeps it, 81 and 91 lose it.
    row("80", "quatre-vingts");
    row("81", "quatre-vingt-un");
    row("91", "quatre-vingt-onze");
    row("99", "quatre-vingt-dix-neuf");
    row("100", "cent");
    row("101", "cent un");
    row("180", "cent quatre-vingts");
    // "cents" works the same way: 200 keeps the s, 201 drops it.
    row("200", "deux cents");
    row("201", "deux cent un");
    row("1000", "mille");
    row("1001", "mille un");
    row("2500", "deux mille cinq cents");
    // Before "mille" the s is dropped ("quatre-vingt mille"), but before "millions" it stays
    // (280000000), because "million" takes a plural of its own.
    row("80000", "quatre-vingt mille");
    row("200000", "deux cent mille");
    row("1000000", "un million");
    row("2000000", "deux millions");
    row("280000000", "deux cent quatre-vingts millions");
    row("1201080", "un million deux cent un mille quatre-vingts");
    // Grouped as the French locale writes them.
    row("1 000", "mille");
    row("7\u202F920", "sept mille neuf cent vingt");
    row("12\u00A0345", "douze mille trois cent quarante-cinq");
    row("1\u202F000\u202F000", "un million");
    // Decimals: "virgule", the leading zeros, then the rest as a whole number.
    row("3,5", "trois virgule cinq");
    row("0,25", "zéro virgule vingt-cinq");
    row("12,07", "douze virgule zéro sept");
    row("0,0759", "zéro virgule zéro sept cent cinquante-neuf");
    row("7,921", "sept virgule neuf cent vingt et un");
    // A decimal part that is all zeros is said as a single "zéro".
    row("3,0", "trois virgule zéro");
    // A full stop is accepted as the separator and spoken as "virgule" like a comma.
    row("1.5", "un virgule cinq");
    row("-4", "moins quatre");
}

void TestSpokenText::numberWords()
{
    QFETCH(QString, written);
    QFETCH(QString, said);
    QCOMPARE(frenchWords::number(written), said);
}

void TestSpokenText::notNumbers_data()
{
    QTest::addColumn<QString>("written");
    // Anything that is not a well-formed number gives an empty string. A 16-digit string is
    // refused, while the nine-digit 280000000 above is read.
    QTest::newRow("empty") << QString();
    QTest::newRow("sign") << QStringLiteral("+");
    QTest::newRow("separator alone") << QStringLiteral(",5");
    QTest::newRow("two separators") << QStringLiteral("1,2,3");
    QTest::newRow("letter") << QStringLiteral("12a");
    QTest::newRow("too long") << QStringLiteral("1234567890123456");
}

void TestSpokenText::notNumbers()
{
    QFETCH(QString, written);
    QCOMPARE(frenchWords::number(written), QString());
}

void TestSpokenText::questionWords_data()
{
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("said");

    const auto row = [](const char *name, const QString &calculation, const char *said) {
        QTest::newRow(name) << calculation << QString::fromUtf8(said);
    };
    // The captions as the kinds write them: a leading blank for a sign, blanks around the signs.
    row("+", QStringLiteral(" 45 + 9"), "quarante-cinq plus neuf");
    row("+ three terms", QStringLiteral(" 68 +  2 +  9"), "soixante-huit plus deux plus neuf");
    row("-", QStringLiteral(" 754 -  90"), "sept cent cinquante-quatre moins quatre-vingt-dix");
    row("100 -", QStringLiteral("100 -  68"), "cent moins soixante-huit");
    row("x", QStringLiteral(" 75 x 11"), "soixante-quinze fois onze");
    row(":", QStringLiteral(" 72 : 8"), "soixante-douze divisé par huit");
    row("/", QStringLiteral(" 754 / 10"), "sept cent cinquante-quatre divisé par dix");
    row("decimal x", QStringLiteral("3,5 x 10"), "trois virgule cinq fois dix");
    row("decimal +", QStringLiteral(" 75 + 9,2"), "soixante-quinze plus neuf virgule deux");
    row("decimal -", QStringLiteral("8 - 7,921"), "huit moins sept virgule neuf cent vingt et un");
    row("decimal /", QStringLiteral("75,9 / 1000"), "soixante-quinze virgule neuf divisé par mille");
    row("grouped", QStringLiteral("7,92 x 1") + narrowSpace + QStringLiteral("000"),
        "sept virgule quatre-vingt-douze fois mille");
    // Four digits without a grouping space are still read as one whole number.
    row("four digits, not grouped", QStringLiteral(" 6865 +  900"),
        "six mille huit cent soixante-cinq plus neuf cents");
    // An opening parenthesis is said with a comma after it; a closing one gets commas on both
    // sides.
    row("( + ) x", QStringLiteral("( 7 +  9 ) x  2"),
        "ouvre la parenthèse, sept plus neuf, ferme la parenthèse, fois deux");
    row("( x ) +", QStringLiteral("( 7 x  9 ) +  2"),
        "ouvre la parenthèse, sept fois neuf, ferme la parenthèse, plus deux");
    // A closing parenthesis at the very end takes no comma after it.
    row("ends with )", QStringLiteral("2 x ( 3 + 4 )"),
        "deux fois ouvre la parenthèse, trois plus quatre, ferme la parenthèse");
    // "?" is spoken as "combien" and "=" as "égale".
    row("placeholder", QStringLiteral("7 + ? = 12"), "sept plus combien égale douze");
    row("empty", QString(), "");
    // A sign with no word is dropped, not spelled out.
    row("unknown sign left out", QStringLiteral("5 # 3"), "cinq trois");
}

void TestSpokenText::questionWords()
{
    QFETCH(QString, calculation);
    QFETCH(QString, said);
    QCOMPARE(spokenQuestion::words(calculation), said);
}

void TestSpokenText::proposals()
{
    // Each non-empty proposal is said in words and followed by a full stop; the empty caption is
    // skipped, the pieces are joined by single spaces and no space trails.
    QCOMPARE(
        spokenQuestion::proposals({QStringLiteral("54"), QStringLiteral("9"), QString(),
                                   QStringLiteral("0,079"), QStringLiteral("1") + narrowSpace + "300"}),
        QStringLiteral("cinquante-quatre. neuf. zéro virgule zéro soixante-dix-neuf. mille trois cents."));
    // Proposals that are all empty give an empty string, not a lone full stop.
    QCOMPARE(spokenQuestion::proposals({QString(), QString()}), QString());
}

void TestSpokenText::everyKindIsSaidInWords_data()
{
    QTest::addColumn<int>("number");
    // One row per description file, numbered 1 to 77, each resolved through descriptionFileName.
    for (int n = 1; n <= 77; ++n)
        QTest::addRow("Fichier %d", n) << n;
}

void TestSpokenText::everyKindIsSaidInWords()
{
    QFETCH(int, number);
    const DescriptionLoad load =
        loadDescriptionFile(TestEnv::sourceDir() + QStringLiteral("/data/") + descriptionFileName(number));
    QVERIFY2(load.loaded(), qPrintable(load.fileName));
    QuestionGenerator generator(QLocale(QLocale::French, QLocale::France));
    // Seeding with the file number makes every row draw the same questions on each run, so a
    // failure can be reproduced.
    SeededRandom random{quint64(number)};
    // A few questions, so that each kind's larger numbers (grouped, decimal) come up.
    for (int i = 0; i < 5; ++i) {
        const Question q = generator.generate(load.description, random);
        const QString spoken = spokenQuestion::words(q.calculation);
        // The failure message shows the calculation, the spoken text and the first token that is
        // not a plain word.
        QVERIFY2(
            leftOver(spoken).isEmpty(),
            qPrintable(QStringLiteral("« %1 » : « %2 » (%3)").arg(q.calculation, spoken, leftOver(spoken))));
        // The captions go through proposals() and must also come out as words only.
        const QString answers = spokenQuestion::proposals(QStringList(q.captions.begin(), q.captions.end()));
        QVERIFY2(leftOver(answers).isEmpty(), qPrintable(answers));
    }
}

// The tests need no GUI, so the main creates a core application only.
QTEST_GUILESS_MAIN(TestSpokenText)
#include "tst_spoken_text.moc"
