// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"

#include <QDir>
#include <QTest>

namespace {
PrintFont times(double points, bool bold = false, bool italic = false, bool underline = false)
{
    return {QStringLiteral("Times New Roman"), points, bold, italic, underline};
}
const PrintFont kCourier{QStringLiteral("Courier New"), 12};
const QString kEnteteDonnees = QStringLiteral("Résultat     Bilan           Temps             Date");

// Léa: two series of calculation 12 and one of calculation 2.
void pupilWithTwoCalculations(const TestEnv &env)
{
    fixtures::writeList(env, QStringLiteral("ELEVESCM2.txt"), {QStringLiteral("Léa Martin")});
    env.writeBytes(QStringLiteral("Léa Martin.txt"),
                   fixtures::record(12, "Multiplier par 5", fixtures::kSept) +
                       fixtures::record(2, "Ajouter 2", fixtures::kDixSept) +
                       fixtures::record(12, "Multiplier par 5", fixtures::kSeptBis));
}
} // namespace

class TestPrintout : public QObject {
    Q_OBJECT
  private slots:
    void onePupilPrintsTheWholeFile();
    void onePupilWithNothingToPrint_data();
    void onePupilWithNothingToPrint();
    void classPrintsMatchingDataLines();
    void classHeadingNumberForms_data();
    void classHeadingNumberForms();
    void classWithoutRecordsOrList();
};

// The pupil printout has a fixed heading in Times New Roman. After it comes every line of the
// pupil's file, unchanged and in Courier. The records keep their file order even when the
// calculations alternate (12, then 2, then 12).
void TestPrintout::onePupilPrintsTheWholeFile()
{
    TestEnv env;
    pupilWithTwoCalculations(env);
    const auto printout = pupilPrintout(env.files, QStringLiteral("Léa Martin"));
    QVERIFY(printout);
    QCOMPARE(printout->subject, QStringLiteral("Résultats de Léa Martin"));

    // The very first expected line has no font at all (std::nullopt), unlike the empty lines that
    // follow it, which each carry a Times size.
    QList<PrintLine> expected{
        {QString(), std::nullopt},
        {QStringLiteral("Rapidomath - Didora ruzoza"), times(20, true)},
        {QString(), times(14)},
        {QStringLiteral("Résultats de Léa Martin"), times(14, false, false, true)},
        {QString(), times(14, false, false, true)},
        {QStringLiteral("Fichier    Vaziri "), times(10)},
        {kEnteteDonnees, times(10)},
        {QStringLiteral("sur 20      sur 100"), times(10)},
    };
    // All nine lines of the file, the empty separators included, unchanged.
    for (const char *line :
         {"12    Multiplier par 5", " 18    88     95   05/03/2008", "", " 2    Ajouter 2",
          " 20   100     45   07/03/2008", "", "12    Multiplier par 5", "  6   -3    400   06/03/2008", ""})
        expected.append({QString::fromUtf8(line), kCourier});
    // PrintLine equality covers both text and font. A change to any size, style or family in the
    // heading therefore fails this comparison.
    QCOMPARE(printout->lines, expected);
}

void TestPrintout::onePupilWithNothingToPrint_data()
{
    QTest::addColumn<QString>("pupil");
    QTest::newRow("no pupil") << QString();
    QTest::newRow("no results file") << QStringLiteral("Théo");
    QTest::newRow("name that is a path") << QStringLiteral("sub/x");
}

void TestPrintout::onePupilWithNothingToPrint()
{
    QFETCH(QString, pupil);
    TestEnv env;
    // A file named ".txt" exists, so an empty pupil name must not resolve to it. A file
    // "sub/x.txt" exists, so a name holding a separator must not reach into a subfolder.
    env.writeBytes(QStringLiteral(".txt"), fixtures::record(7, "t", fixtures::kSept));
    QDir(env.dir.path()).mkdir(QStringLiteral("sub"));
    env.writeBytes(QStringLiteral("sub/x.txt"), fixtures::record(7, "t", fixtures::kSept));
    // In all three cases pupilPrintout yields an empty result rather than a printout with only a
    // heading.
    QVERIFY(!pupilPrintout(env.files, pupil));
}

// For one calculation, the class printout lists each pupil of the class list with only their data
// lines for that calculation.
void TestPrintout::classPrintsMatchingDataLines()
{
    TestEnv env;
    pupilWithTwoCalculations(env);
    // Théo has no results file, yet he still gets his empty line and his name line in the
    // printout.
    fixtures::writeList(env, QStringLiteral("ELEVESCM2.txt"),
                        {QStringLiteral("Léa Martin"), QStringLiteral("Théo")});
    const Printout printout =
        classPrintout(env.files, QStringLiteral("CM2"), {2, NumberForm::File, QStringLiteral("Ajouter 2")});
    QCOMPARE(printout.subject, QStringLiteral("Résultats de la classe CM2 pour le calcul 2"));

    // There are seven heading lines: empty, title, empty, calculation heading, two empty lines and
    // the column heading. Under Léa comes the data line of her single record of calculation 2; its
    // title line is left out.
    const QList<PrintLine> expected{
        {QString(), std::nullopt},
        {QStringLiteral("Rapidomath - Didora ruzoza"), times(20, true)},
        {QString(), times(20)},
        {QStringLiteral("2   Ajouter 2"), times(16, false, true, true)},
        {QString(), times(12, false, true)},
        {QString(), times(12, true)},
        {kEnteteDonnees, times(10)},
        {QString(), times(14)},
        {QStringLiteral("Résultats de Léa Martin"), times(14, false, false, true)},
        {QString::fromLatin1(fixtures::kDixSept), kCourier},
        {QString(), times(14)},
        {QStringLiteral("Résultats de Théo"), times(14, false, false, true)},
    };
    QCOMPARE(printout.lines, expected);
}

// The number form changes the spacing of the calculation heading. Menu puts a space before the
// number and four spaces after it. File puts nothing before and three spaces after. For example,
// 12 gives " 12    " and "12   ".
void TestPrintout::classHeadingNumberForms_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<NumberForm>("forme");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("12 chosen in the menu") << 12 << NumberForm::Menu << " 12    Multiplier par 5";
    QTest::newRow("12 read back at a series") << 12 << NumberForm::File << "12   Multiplier par 5";
    QTest::newRow("7 chosen in the menu") << 7 << NumberForm::Menu << " 7    Multiplier par 5";
    QTest::newRow("7 read back at a series") << 7 << NumberForm::File << "7   Multiplier par 5";
}

void TestPrintout::classHeadingNumberForms()
{
    QFETCH(int, numero);
    QFETCH(NumberForm, forme);
    QFETCH(QString, ligne);
    TestEnv env;
    const Printout printout =
        classPrintout(env.files, QStringLiteral("CM2"), {numero, forme, QStringLiteral("Multiplier par 5")});
    // Index 3 is the calculation heading, after the empty line, the title and the empty line. It
    // is built even when no pupil list exists.
    QCOMPARE(printout.lines.at(3).text, ligne);
}

void TestPrintout::classWithoutRecordsOrList()
{
    TestEnv env;
    pupilWithTwoCalculations(env);
    // Léa's file holds no record of calculation 7.
    const PrintedCalculation calcul{7, NumberForm::Menu, QStringLiteral("Ajouter 9")};

    // No pupil has a record of 7: each pupil gets the empty line and the name line only.
    const Printout noRecords = classPrintout(env.files, QStringLiteral("CM2"), calcul);
    // Nine lines are the seven heading lines plus the two lines of the one listed pupil.
    QCOMPARE(noRecords.lines.size(), 9);
    QCOMPARE(noRecords.lines.at(7), (PrintLine{QString(), times(14)}));
    QCOMPARE(noRecords.lines.at(8).text, QStringLiteral("Résultats de Léa Martin"));

    // No pupil list: the heading alone.
    QCOMPARE(classPrintout(env.files, QStringLiteral("CE1"), calcul).lines.size(), 7);
}

// No GUI application object is created; building printouts needs none.
QTEST_GUILESS_MAIN(TestPrintout)
#include "tst_printout.moc"
