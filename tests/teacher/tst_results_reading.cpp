// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_title.h"
#include "class_results.h"
#include "results_file.h"
#include "results_fixtures.h"
#include "results_record.h"
#include "test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestResultsReading : public QObject {
    Q_OBJECT
  private slots:
    void matching_data();
    void matching();
    void recordsOfAFileCutShort_data();
    void recordsOfAFileCutShort();
    void classListFollowsPupilOrder();
    void classListOfMissingPupilList();
    void unsafeNamesAreNeverRead();
    void numberTextFallsBackToMainWindow_data();
    void numberTextFallsBackToMainWindow();
    void titleOfAMissingDescriptionIsEmpty();
};

// Rows for matching a record header against a calculation number. The number must fill the
// header's first two columns, right-aligned, so a one-digit number needs a leading blank. For
// example, "7" matches " 7    Ajouter 9" but not "17 ..." or "70 ...". "12" does not match " 1
// x", and "7     x" fails because its digit sits in the first column. A header that is exactly the
// two columns, such as "77", is enough; a one-character or empty header never matches.
void TestResultsReading::matching_data()
{
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("matches");
    QTest::newRow("7 vs 7") << "7"
                            << " 7    Ajouter 9" << true;
    QTest::newRow("7 vs 17") << "7"
                             << "17    Soustraire 9" << false;
    QTest::newRow("7 vs 70") << "7"
                             << "70    Diviser" << false;
    QTest::newRow("5 vs 15") << "5"
                             << "15    x" << false;
    QTest::newRow("12 vs 12") << "12"
                              << "12    x" << true;
    QTest::newRow("12 vs blank 1") << "12"
                                   << " 1    x" << false;
    QTest::newRow("12 vs 2") << "12"
                             << " 2    x" << false;
    QTest::newRow("2 vs 12") << "2"
                             << "12    x" << false;
    QTest::newRow("77 vs 77") << "77"
                              << "77" << true;
    QTest::newRow("header of one character") << "7"
                                             << "7" << false;
    QTest::newRow("empty header") << "7"
                                  << "" << false;
    QTest::newRow("digit without its blank") << "7"
                                             << "7     x" << false;
}

void TestResultsReading::matching()
{
    QFETCH(QString, numberText);
    QFETCH(QString, header);
    QFETCH(bool, matches);
    QCOMPARE(resultsRecord::headerMatches(numberText, header), matches);
}

// Rows for files whose last record is incomplete. A record is a header, its data line and an empty
// line. If only the final empty line is missing, the data is still returned. A header with no data
// line after it gives nothing for that record, and an empty file gives an empty list.
void TestResultsReading::recordsOfAFileCutShort_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("data");
    const QString h = QStringLiteral(" 7    t");
    QTest::newRow("whole records") << QStringList{h, "a", "", h, "b", ""} << QStringList{"a", "b"};
    QTest::newRow("last empty line missing") << QStringList{h, "a", "", h, "b"} << QStringList{"a", "b"};
    QTest::newRow("header alone at the end") << QStringList{h, "a", "", h} << QStringList{"a"};
    QTest::newRow("empty file") << QStringList{} << QStringList{};
}

void TestResultsReading::recordsOfAFileCutShort()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, data);
    // Every row's header is " 7    t", so the number text "7" matches each header and only the
    // record layout decides the result.
    QCOMPARE(resultsRecord::dataLinesOf(lines, QStringLiteral("7")), data);
}

// Checks that entries follow the order of the CM1 pupil list for calculation 7 and for 17. For 17,
// Léa's record gives the only data line, and every other entry is an empty string.
void TestResultsReading::classListFollowsPupilOrder()
{
    TestEnv env;
    fixtures::classCM1(env);
    // The closing empty line of the list names the pupil "": shown as an empty item with
    // nothing under it, whatever ".txt" holds.
    env.writeBytes(QStringLiteral(".txt"), fixtures::record(7, "t", "should not appear"));
    QCOMPARE(classResultsList(env.files, QStringLiteral("CM1"), QStringLiteral("7")),
             fixtures::listCM1Calculation7());

    const QStringList seventeen{QStringLiteral("Léa"),
                                fixtures::kDixSept,
                                QString(),
                                QStringLiteral("Théo"),
                                QString(),
                                QStringLiteral("Zoé"),
                                QString(),
                                QString(),
                                QString()};
    QCOMPARE(classResultsList(env.files, QStringLiteral("CM1"), QStringLiteral("17")), seventeen);
}

// A fresh environment has no pupil list for CE2, and the result is an empty list rather than an
// error.
void TestResultsReading::classListOfMissingPupilList()
{
    TestEnv env;
    QVERIFY(classResultsList(env.files, QStringLiteral("CE2"), QStringLiteral("7")).isEmpty());
}

// Builds real files that a name containing a slash would reach: a valid record of 7 in "sub/x.txt"
// and a pupil list under "ELEVESsub/x.txt". With these files present, a failed read can only come
// from the name being refused, not from a missing file.
void TestResultsReading::unsafeNamesAreNeverRead()
{
    TestEnv env;
    QDir(env.dir.path()).mkdir(QStringLiteral("sub"));
    env.writeBytes(QStringLiteral("sub/x.txt"), fixtures::record(7, "t", fixtures::kSept));
    env.writeBytes(QStringLiteral("ELEVESsub/x.txt"), "Léa\r\n");
    fixtures::writeList(env, QStringLiteral("ELEVESCM1.txt"), {QStringLiteral("sub/x")});

    // A hand-made list line that is a path is shown, but its file is not opened.
    QCOMPARE(classResultsList(env.files, QStringLiteral("CM1"), QStringLiteral("7")),
             (QStringList{QStringLiteral("sub/x"), QString()}));
    // readResults and readPupilList both return an empty result for a name with a separator, and
    // readResults also does so for "..".
    QVERIFY(!readResults(env.files, QStringLiteral("sub/x")));
    QVERIFY(!readPupilList(env.files, QStringLiteral("sub/x")));
    QVERIFY(!readResults(env.files, QStringLiteral("..")));
}

// Rows for the calculation number used by the class list. NbFichier.txt wins when it holds a
// number from 1 up that fits a two-column header, read after leading blanks. Otherwise the main
// window's number is used. For example, " 12" gives 12, while "0" or "100" give the fallback 5.
// "douze" gives 12 only because the fallback is 12 in that row.
void TestResultsReading::numberTextFallsBackToMainWindow_data()
{
    QTest::addColumn<QByteArray>("nbFichier");
    QTest::addColumn<int>("numCalcul");
    QTest::addColumn<QString>("numberText");
    QTest::newRow("file holds the number") << QByteArray("12\r\n") << 5 << "12";
    QTest::newRow("one digit") << QByteArray("7\r\n") << 5 << "7";
    QTest::newRow("file missing") << QByteArray() << 5 << "5";
    QTest::newRow("not a number") << QByteArray("douze\r\n") << 12 << "12";
    QTest::newRow("blank-led") << QByteArray(" 12\r\n") << 5 << "12";
    QTest::newRow("zero") << QByteArray("0") << 5 << "5";
    QTest::newRow("beyond what a header holds") << QByteArray("100") << 5 << "5";
}

void TestResultsReading::numberTextFallsBackToMainWindow()
{
    QFETCH(QByteArray, nbFichier);
    QFETCH(int, numCalcul);
    QFETCH(QString, numberText);
    TestEnv env;
    // A row with empty bytes means no NbFichier.txt is written at all, which is the missing-file
    // case.
    if (!nbFichier.isEmpty())
        env.writeBytes(QStringLiteral("NbFichier.txt"), nbFichier);
    QCOMPARE(QString::number(classResultsCalculation(env.files, numCalcul)), numberText);
}

// With no description in the working folder and an empty shipped folder, the title is an empty
// string. Once "Fichier 12.txt" is written, its second line becomes the title.
void TestResultsReading::titleOfAMissingDescriptionIsEmpty()
{
    TestEnv env;
    QTemporaryDir emptyShippedFolder;
    QCOMPARE(calculationTitle(env.files, emptyShippedFolder.path(), 12), QString());
    // The description is padded with "0" lines to 23 lines in all, the same layout
    // writeDescription produces in the window tests.
    QStringList lines{QStringLiteral("Titre"), QStringLiteral("Multiplier par 5")};
    while (lines.size() < 23)
        lines.append(QStringLiteral("0"));
    fixtures::writeList(env, QStringLiteral("Fichier 12.txt"), lines);
    QCOMPARE(calculationTitle(env.files, emptyShippedFolder.path(), 12), QStringLiteral("Multiplier par 5"));
}

QTEST_GUILESS_MAIN(TestResultsReading)
#include "tst_results_reading.moc"
