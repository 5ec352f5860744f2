// SPDX-License-Identifier: GPL-3.0-or-later
// Description files: names, the 23-line layout, where they are looked up, and the checks that
// keep a faulty description from starting a series.
#include "description.h"
#include "description_check.h"
#include "kind_code.h"
#include "test_env.h"

#include <QDir>
#include <QTest>

namespace {

/// 23 lines, each "ligne n" unless given, in the program's code page with CR LF.
QByteArray descriptionBytes(const QMap<int, QString> &values, int lineCount = DescriptionLineCount)
{
    // Line n takes values[n] when the map holds it and "ligne n" otherwise, so a test sets only
    // the lines it needs and can still tell every other line by its number; a lineCount other than
    // 23 makes files that are too long or too short.
    QStringList lines;
    for (int n = 1; n <= lineCount; ++n)
        lines.append(values.value(n, QStringLiteral("ligne %1").arg(n)));
    // Every line, the last one included, ends with CR LF, and TextFiles::encode turns the text
    // into the bytes a file on disk holds.
    return TextFiles::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray playable(const QString &code = QStringLiteral("+ 9"))
{
    return descriptionBytes({{2, QStringLiteral("Ajouter 9")},
                             {11, code},
                             {14, "+ 10"},
                             {15, "+ 8"},
                             {16, "+ 9 + 1"},
                             {17, "+ 9 - 10"},
                             {20, "1"},
                             {23, "99"}});
}

// Only the fields the refusal and acceptance rows judge are set; rules.value(i) gives an empty
// string past the end of the list, so an empty list leaves all four wrong rules empty.
Description generic(const QString &code, const QStringList &rules, const QString &lower, const QString &upper)
{
    Description d;
    d.kindCode = code;
    for (int i = 0; i < 4; ++i)
        d.wrongRules[i] = rules.value(i);
    d.lowerBound = lower;
    d.upperBound = upper;
    return d;
}

// Four wrong rules that pass with code "+ 9" and bounds 1 to 99; the refusal rows swap one of them
// for a faulty rule, so the first problem reported comes from that rule.
const QStringList goodRules{"+ 10", "+ 8", "+ 9 + 1", "+ 9 - 10"};

} // namespace

class TestDescription : public QObject {
    Q_OBJECT

  private slots:
    // Each slot named with "_data" fills the table that QTest runs the slot of the same name
    // against, once per row.
    void fileNames_data();
    void fileNames();
    void loadsTheTenValues();
    void readsOnlyTheFirst23Lines();
    void lookup_data();
    void lookup();
    void refusals_data();
    void refusals();
    void accepted_data();
    void accepted();
    void playMessages_data();
    void playMessages();
    void shippedDescriptionsArePlayable();
};

void TestDescription::fileNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    // The number follows one blank and has no padding: 5 gives "Fichier 5.txt".
    QTest::newRow("5") << 5 << "Fichier 5.txt";
    QTest::newRow("12") << 12 << "Fichier 12.txt";
    QTest::newRow("77") << 77 << "Fichier 77.txt";
}

void TestDescription::fileNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(descriptionFileName(number), name);
}

void TestDescription::loadsTheTenValues()
{
    TestEnv env;
    QMap<int, QString> values;
    values[2] = QStringLiteral("Compléments à 10");
    values[11] = QStringLiteral("+ a "); // kept with its blank: a generic code, not "+ a"
    // The bound is kept as the text written, comma included; reading it as a number is left to the
    // code that uses it.
    values[20] = QStringLiteral("12,5");
    values[23] = QString();
    env.writeBytes("Fichier 7.txt", descriptionBytes(values));

    const DescriptionLoad load = loadDescription(env.files, QString(), 7);
    QCOMPARE(load.status, LoadStatus::Loaded);
    const Description &d = load.description;
    QCOMPARE(d.title, QStringLiteral("Compléments à 10"));
    QCOMPARE(d.ruleText, "ligne 5");
    QCOMPARE(d.exampleText, "ligne 8");
    QCOMPARE(d.kindCode, "+ a ");
    QCOMPARE(kindOf(d.kindCode), nullptr);
    QCOMPARE(d.wrongRules, (std::array<QString, 4>{"ligne 14", "ligne 15", "ligne 16", "ligne 17"}));
    QCOMPARE(d.lowerBound, "12,5");
    QCOMPARE(d.upperBound, QString());
}

void TestDescription::readsOnlyTheFirst23Lines()
{
    TestEnv env;
    // A 30-line file whose first 23 lines match a 23-line file loads to an equal description, so
    // lines past the 23rd are ignored.
    env.writeBytes("Fichier 1.txt", descriptionBytes({}, 30));
    env.writeBytes("Fichier 2.txt", descriptionBytes({}, 23));
    QCOMPARE(loadDescription(env.files, QString(), 1).description,
             loadDescription(env.files, QString(), 2).description);
}

void TestDescription::lookup_data()
{
    // Columns: the name written in the working directory, the name written in the shipped folder
    // (empty for none), the working copy's line count, the expected status and the expected title,
    // where "travail" or "livré" tells which copy was read.
    QTest::addColumn<QString>("inWorkingDir");
    QTest::addColumn<QString>("inShipped");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");

    const int loaded = int(LoadStatus::Loaded), missing = int(LoadStatus::Missing);
    QTest::newRow("teacher's copy wins") << "Fichier 12.txt"
                                         << "Fichier 12.txt" << 23 << loaded << "travail";
    QTest::newRow("shipped when not in the working directory") << ""
                                                               << "Fichier 12.txt" << 23 << loaded << "livré";
    QTest::newRow("missing everywhere") << ""
                                        << "" << 23 << missing << "";
    // Number 12 is looked up only as "Fichier 12.txt": a file without the blank or with a leading
    // zero counts as missing.
    QTest::newRow("no blank is another name") << "Fichier12.txt"
                                              << "" << 23 << missing << "";
    QTest::newRow("leading zero is another name") << "Fichier 012.txt"
                                                  << "" << 23 << missing << "";
    QTest::newRow("too short") << "Fichier 12.txt"
                               << "" << 22 << int(LoadStatus::TooShort) << "";
    // Once a working copy is found it is judged alone: at 22 lines it gives TooShort although a
    // complete shipped copy exists.
    QTest::newRow("a short teacher's copy is not replaced")
        << "Fichier 12.txt"
        << "Fichier 12.txt" << 22 << int(LoadStatus::TooShort) << "";
}

void TestDescription::lookup()
{
    QFETCH(QString, inWorkingDir);
    QFETCH(QString, inShipped);
    QFETCH(int, lines);
    QFETCH(int, status);
    QFETCH(QString, title);

    TestEnv env;
    // Its path goes to loadDescription as the shipped folder; the shipped copy, when written,
    // always has 23 lines.
    QTemporaryDir shipped;
    if (!inWorkingDir.isEmpty())
        env.writeBytes(inWorkingDir, descriptionBytes({{2, QStringLiteral("travail")}}, lines));
    if (!inShipped.isEmpty())
        env.writeBytes(shipped.filePath(inShipped), descriptionBytes({{2, QStringLiteral("livré")}}));

    const DescriptionLoad load = loadDescription(env.files, shipped.path(), 12);
    QCOMPARE(int(load.status), status);
    // The file name is reported whatever the status, even when no file was found.
    QCOMPARE(load.fileName, "Fichier 12.txt");
    QCOMPARE(load.description.title, title);
    // The line count is compared only for a short file.
    if (load.status == LoadStatus::TooShort)
        QCOMPARE(load.lineCount, lines);
}

void TestDescription::refusals_data()
{
    QTest::addColumn<Description>("description");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const auto code = [](const QString &c) { return generic(c, goodRules, "1", "99"); };
    const auto rule = [](int index, const QString &r) {
        QStringList rules = goodRules;
        rules[index] = r;
        return generic("+ 9", rules, "1", "99");
    };
    const QString notRecognised = QStringLiteral("n'est pas reconnu");
    QTest::newRow("lettered code with a trailing blank") << code("+ a ") << 11 << notRecognised;
    QTest::newRow("lettered code in capitals") << code("+ A") << 11 << notRecognised;
    QTest::newRow("empty code") << code("") << 11 << "est vide";
    QTest::newRow("code of one character") << code("+") << 11 << notRecognised;
    QTest::newRow("code without its number") << code("+ ") << 11 << notRecognised;
    QTest::newRow("code with a fraction") << code("+ 0.5") << 11 << "n'est pas entier";
    QTest::newRow("code dividing by zero") << code(": 0") << 11 << "divise par zéro";
    QTest::newRow("empty rule") << rule(0, "") << 14 << "n'a pas de nombre";
    QTest::newRow("rule of one character") << rule(1, "+") << 15 << "n'a pas de nombre";
    QTest::newRow("rule dividing by zero") << rule(2, ": 0") << 16 << "divise par zéro";
    // ": 0.4" is refused like ": 0" because the divisor is made whole before dividing, and 0.4
    // becomes 0.
    QTest::newRow("rule dividing by a number rounding to zero")
        << rule(2, ": 0.4") << 16 << "divise par zéro";
    // A capital X is read as a division, so "X 0" divides by zero; in the generator's tests "X 2"
    // turns 45 into 22.
    QTest::newRow("capital X divides too") << rule(2, "X 0") << 16 << "divise par zéro";
    // "+ 9 " is the code followed by a blank and nothing more.
    QTest::newRow("rule that is the code and a blank") << rule(3, "+ 9 ") << 17 << "n'a rien après";
    QTest::newRow("compound rule dividing by zero") << rule(3, "+ 9 / 0") << 17 << "divise par zéro";
    QTest::newRow("lower bound above the upper")
        << generic("+ 9", goodRules, "30", "20") << 20 << "aucun nombre";
    QTest::newRow("lower bound above 1, upper below 1")
        << generic("+ 9", goodRules, "2", "0") << 20 << "aucun nombre";
    // 40000 is above 32767, the largest main operand accepted in accepted_data.
    QTest::newRow("main operand past 16 bits")
        << generic("+ 9", goodRules, "1", "40000") << 23 << "hors des limites";
    QTest::newRow("lettered product past 16 bits")
        << generic("x a", {}, "1", "400") << 23 << "le calcul \" 4000 x";
    // With the upper bound 400, "x 100" reaches 400 × 100 = 40000, the number the message quotes.
    QTest::newRow("generic product past 16 bits")
        << generic("x 100", {"+ 1", "+ 2", "+ 3", "+ 4"}, "1", "400") << 23 << "40000";
    // The highest main operand 99 times 1000 gives 99000.
    QTest::newRow("rule past 16 bits") << rule(1, "x 1000") << 23 << "99000";
    // From the lowest main operand 1, "- 40000" gives 1 − 40000 = −39999.
    QTest::newRow("rule below -32768") << rule(1, "- 40000") << 23 << "-39999";
    QTest::newRow("compound rule past 16 bits") << rule(1, "+ 9 + 32760") << 23 << "32768";
}

// Only the first problem is judged; its text need only contain the fragment, and the whole text is
// printed when it does not.
void TestDescription::refusals()
{
    QFETCH(Description, description);
    QFETCH(int, line);
    QFETCH(QString, message);

    const QList<DescriptionProblem> problems = checkDescription(description);
    QVERIFY(!problems.isEmpty());
    QCOMPARE(problems.first().line, line);
    QVERIFY2(problems.first().text.contains(message), qPrintable(problems.first().text));
}

void TestDescription::accepted_data()
{
    QTest::addColumn<Description>("description");

    for (const QString &code : letteredKindCodes())
        QTest::addRow("%s, rules ignored", qPrintable(code)) << generic(code, {}, "1", "20");
    QTest::newRow("generic with simple and compound rules") << generic("+ 9", goodRules, "1", "99");
    // "+ " has two characters and reads as adding 0, while "+" alone is refused as having no
    // number.
    QTest::newRow("rule of two characters reads 0")
        << generic("+ 9", {"+ ", "- 1", "X 2", "+ 9 + 1"}, "1", "99");
    // Main operands 11 to 32 keep every result within 16 bits: 32 × 1000 = 32000 and 32 × 1000 + 1
    // = 32001 stay below 32767.
    QTest::newRow("multiplying by 1000 up to 32")
        << generic("x 1000", {"x 100", "+ 1000", "x 1000 + 1", "x 1000 - 1"}, "11", "32");
    // Empty bounds are accepted; the row name says they give 1.
    QTest::newRow("empty bounds give 1") << generic("- 19", {"- 18", "- 20", "+ 19", "- 9"}, "", "");
    // 32767 as both bounds is the largest main operand accepted; 40000 is refused in
    // refusals_data.
    QTest::newRow("largest main operand") << generic("- 1", {"- 2", "- 3", "- 4", "- 5"}, "32767", "32767");
}

void TestDescription::accepted()
{
    QFETCH(Description, description);
    const QList<DescriptionProblem> problems = checkDescription(description);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).text));
}

void TestDescription::playMessages_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("playable") << playable() << "";
    // An empty QByteArray writes no file, so the description is found nowhere.
    QTest::newRow("missing") << QByteArray() << "Le fichier \"Fichier 12.txt\" est introuvable !";
    QTest::newRow("too short")
        << descriptionBytes({}, 22)
        << "Le fichier \"Fichier 12.txt\" est incomplet : il a 22 lignes au lieu de 23 !";
    // A faulty file's message carries the first problem's line and text.
    QTest::newRow("faulty")
        << playable(": 0")
        << "Le fichier \"Fichier 12.txt\" est incorrect (ligne 11) : le code de calcul \": 0\" "
           "divise par zéro.";
}

void TestDescription::playMessages()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    TestEnv env;
    if (!content.isEmpty())
        env.writeBytes("Fichier 12.txt", content);
    const PlayableDescription result = loadPlayableDescription(env.files, QString(), 12);
    QCOMPARE(result.error, message);
    // ok() holds exactly when the error is empty, and only then is the description there to read.
    QCOMPARE(result.ok(), message.isEmpty());
    if (result.ok())
        QCOMPARE(result.description->title, "Ajouter 9");
}

void TestDescription::shippedDescriptionsArePlayable()
{
    // shippedDescriptionDir() must lead to the data folder of the source tree; the two are
    // compared as QDir objects.
    QCOMPARE(QDir(shippedDescriptionDir()), QDir(TestEnv::sourceDir() + QStringLiteral("/data")));
    TestEnv env; // an empty working directory: every file comes from the shipped folder
    for (int n = 1; n <= 77; ++n) {
        // This overload takes no shipped folder argument, so files 1 to 77 are found through its
        // own lookup.
        const PlayableDescription result = loadPlayableDescription(env.files, n);
        QVERIFY2(result.ok(), qPrintable(result.error));
    }
}

QTEST_GUILESS_MAIN(TestDescription)
#include "tst_description.moc"
