// SPDX-License-Identifier: GPL-3.0-or-later
// The class report read from a working folder (pupils, records, what a cell sums up, what is
// skipped and what is never read) and its spreadsheet file, byte for byte; the wrong answers
// behind the marks, from the pupils' answer journals.
#include "answer_statistics.h"
#include "class_journals.h"
#include "class_report.h"
#include "class_report_csv.h"
#include "class_report_plan.h"
#include "class_report_xlsx.h"
#include "error_texts.h"
#include "export_command.h"
#include "journal_fixtures.h"
#include "plan_fixtures.h"
#include "results_file.h"
#include "results_fixtures.h"
#include "test_env.h"
#include "write_guards.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

// Every expected CSV starts with these bytes and then kEnTete. classReportCsv is compared against
// that whole byte string.
const QByteArray kBom = "\xEF\xBB\xBF";
// The eight columns of each row, in order: class, pupil, calculation, title, date, right answers,
// score, seconds.
const QByteArray kEnTete = "Classe;Élève;Calcul;Titre;Date;Réponses justes;Bilan;Secondes\r\n";

/// A record in one line of text, for comparisons that show what differs.
QString resume(const ReportSeries &s)
{
    // The order is numCalcul, titre, nbJustes, bilan, nbSecondes, date. So a record of 7 "Ajouter
    // 9" with data kSept reads "7 [Ajouter 9] 18 88 95 05/03/2008": 18 right answers, score 88, 95
    // seconds.
    return QStringLiteral("%1 [%2] %3 %4 %5 %6")
        .arg(s.numCalcul)
        .arg(s.titre)
        .arg(s.nbJustes)
        .arg(s.bilan)
        .arg(s.nbSecondes)
        .arg(s.date);
}

// One line per series, in the list's order. A failing QCOMPARE then shows which record differs.
QStringList resumes(const QList<ReportSeries> &series)
{
    QStringList lignes;
    for (const ReportSeries &s : series)
        lignes.append(resume(s));
    return lignes;
}

// "none" stands for a pupil who has no series of that calculation; otherwise the count, best and
// last scores, last date and fastest time.
QString resume(const std::optional<CellSummary> &c)
{
    if (!c)
        return QStringLiteral("none");
    return QStringLiteral("%1 series, best %2, last %3 on %4, fastest %5 s")
        .arg(c->nbSeries)
        .arg(c->meilleurBilan)
        .arg(c->dernierBilan)
        .arg(c->derniereDate)
        .arg(c->meilleurTemps);
}

// A hand-built series always has 15 right answers. That is why the workbook test reads int:15 in
// every record's right-answers column.
ReportSeries series(int numCalcul, const QString &titre, int bilan, int secondes, const QString &date)
{
    return ReportSeries{numCalcul, titre, 15, bilan, secondes, date};
}

// Only the name and series are set; every other field keeps PupilReport's default.
PupilReport onePupil(const QString &nom, const QList<ReportSeries> &series)
{
    PupilReport e;
    e.nom = nom;
    e.series = series;
    return e;
}

/// The class list "CM1" and the classCM1() fixture: Léa (17, 7, 70), Théo (no file), Zoé (7,
/// 70, 7) and an empty line.
void enrolledClassCM1(const TestEnv &env)
{
    // The class must be listed in CLASSES.txt. Without that, readClassReport answers UnknownClass,
    // as classNotReported shows.
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    fixtures::classCM1(env);
}

// A failed reading gives an empty ClassReport instead of an empty optional. A test that expects a
// report then fails on its fields instead of dereferencing nothing.
ClassReport readReport(const TestEnv &env, const QString &classe)
{
    const ReportReading lecture = readClassReport(env.files, classe);
    return lecture.report.value_or(ClassReport{});
}

} // namespace

// Each private slot is a QtTest case; a slot named X_data supplies the rows that X fetches.
class TestClassReport : public QObject {
    Q_OBJECT
  private slots:
    void readsPupilsInListOrder();
    void cellSummaries_data();
    void cellSummaries();
    void titleIsTheLastRecordRead();
    void recordsFiledWhereTheAllPupilsListShowsThem();
    void unreadableRecords_data();
    void unreadableRecords();
    void unsafePupilIsShownNeverRead_data();
    void unsafePupilIsShownNeverRead();
    void unreadableResultsFile_data();
    void unreadableResultsFile();
    void classWithoutPupils_data();
    void classWithoutPupils();
    void classNotReported_data();
    void classNotReported();
    void scoreLevels_data();
    void scoreLevels();

    void csvOfAClass();
    void csvFields_data();
    void csvFields();
    void reportFileName_data();
    void reportFileName();
    void writesTheWholeFile();
    void writeRefused_data();
    void writeRefused();
    void exportNeverWritesOntoTheFolderFiles_data();
    void exportNeverWritesOntoTheFolderFiles();
    void exportKeepsTheReplacedFilePermissions();
    void workbookReadBackByASpreadsheetReader();

    void reportFollowsThePlan();
    void reportWithoutAPlan();
    void workbookFollowsThePlan();

    void answersOfACalculation_data();
    void answersOfACalculation();
    void classRules_data();
    void classRules();
    void journalsReadWhenAskedFor_data();
    void journalsReadWhenAskedFor();
    void errorViewTexts();
    void secondsShown_data();
    void secondsShown();
};

// The pupil list gives Léa, Théo, Zoé and an empty line. Léa's file holds 17, 7, 70 and Zoé's 7,
// 70, 7.
void TestClassReport::readsPupilsInListOrder()
{
    TestEnv env;
    enrolledClassCM1(env);
    // The empty list line names the pupil "", whose file ".txt" is never read.
    env.writeBytes(QStringLiteral(".txt"), fixtures::record(7, "t", fixtures::kSept));

    const ReportReading lecture = readClassReport(env.files, QStringLiteral("CM1"));
    QVERIFY(lecture.report);
    const ClassReport &r = *lecture.report;
    QCOMPARE(r.classe, QStringLiteral("CM1"));
    QStringList noms;
    QList<bool> utilisables;
    for (const PupilReport &eleve : r.eleves) {
        noms.append(eleve.nom);
        utilisables.append(eleve.nomUtilisable);
    }
    // The empty list line still becomes a pupil, named "" and marked not usable.
    QCOMPARE(noms, (QStringList{"Léa", "Théo", "Zoé", ""}));
    QCOMPARE(utilisables, (QList<bool>{true, true, true, false}));
    // A pupil's series keep the order of the results file (17 before 7), not the order of the
    // calculation numbers.
    QCOMPARE(resumes(r.eleves.at(0).series),
             (QStringList{"17 [Soustraire 9] 20 100 45 07/03/2008", "7 [Ajouter 9] 18 88 95 05/03/2008",
                          "70 [Diviser par 5] 15 76 60 08/03/2008"}));
    QVERIFY(r.eleves.at(1).series.isEmpty());
    QCOMPARE(resumes(r.eleves.at(2).series),
             (QStringList{"7 [Ajouter 9] 18 88 95 05/03/2008", "70 [Diviser par 5] 15 76 60 08/03/2008",
                          "7 [Ajouter 9] 6 -3 400 06/03/2008"}));
    QVERIFY(r.eleves.at(3).series.isEmpty());
    // calculs is sorted and holds each number once: 7, 17, 70, although Léa's file starts with 17
    // and Zoé has 7 twice.
    QCOMPARE(r.calculs, (QList<int>{7, 17, 70}));
    // Léa's 3 records plus Zoé's 3 give 6. A read of ".txt" would have made it 7.
    QCOMPARE(r.recordCount(), 6);
    QCOMPARE(r.enregistrementsIllisibles, 0);
    QCOMPARE(resumes(r.seriesDe(2, 7)),
             (QStringList{"7 [Ajouter 9] 18 88 95 05/03/2008", "7 [Ajouter 9] 6 -3 400 06/03/2008"}));
}

// Léa has three series of 7: score 70 in 50 s, then 95 in 75 s, then 60 in 90 s on the latest day,
// listed last. The expected summary takes best 95, last 60 and fastest 50 from three different
// series.
void TestClassReport::cellSummaries_data()
{
    QTest::addColumn<int>("eleve");
    QTest::addColumn<int>("numCalcul");
    QTest::addColumn<QString>("cellule");
    // The best score, the fastest series and the last one are three different series.
    QTest::newRow("three series of 7") << 0 << 7 << "3 series, best 95, last 60 on 03/02/2026, fastest 50 s";
    QTest::newRow("one series, negative")
        << 0 << 12 << "1 series, best -5, last -5 on 04/02/2026, fastest 400 s";
    QTest::newRow("a calculation the pupil never played") << 0 << 9 << "none";
    QTest::newRow("a pupil without results") << 1 << 7 << "none";
}

void TestClassReport::cellSummaries()
{
    QFETCH(int, eleve);
    QFETCH(int, numCalcul);
    QFETCH(QString, cellule);
    ClassReport r;
    r.eleves = {onePupil(QStringLiteral("Léa"),
                         {series(7, "t", 70, 50, "01/02/2026"), series(7, "t", 95, 75, "02/02/2026"),
                          series(12, "u", -5, 400, "04/02/2026"), series(7, "t", 60, 90, "03/02/2026")}),
                onePupil(QStringLiteral("Théo"), {})};
    // cell gives an empty optional for a calculation the pupil never played and for a pupil
    // without any series.
    QCOMPARE(resume(r.cell(eleve, numCalcul)), cellule);
}

// For 7, Léa's "Ajouter 9" is overridden by Zoé's "Ajouter neuf", read after it. For 8, Théo, last
// in the list, gives "Plus 8".
void TestClassReport::titleIsTheLastRecordRead()
{
    ClassReport r;
    r.eleves = {onePupil(QStringLiteral("Léa"), {series(7, "Ajouter 9", 80, 60, "01/02/2026"),
                                                 series(8, "Ajouter 8", 80, 60, "01/02/2026")}),
                onePupil(QStringLiteral("Zoé"), {series(7, "Ajouter neuf", 80, 60, "01/02/2026"),
                                                 series(8, "Ajouter 8", 80, 60, "01/02/2026")}),
                onePupil(QStringLiteral("Théo"), {series(8, "Plus 8", 80, 60, "01/02/2026")})};
    QCOMPARE(r.title(7), QStringLiteral("Ajouter neuf"));
    QCOMPARE(r.title(8), QStringLiteral("Plus 8"));
    // A calculation with no record at all has an empty title.
    QCOMPARE(r.title(9), QString());
}

void TestClassReport::recordsFiledWhereTheAllPupilsListShowsThem()
{
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    fixtures::writeList(env, QStringLiteral("ELEVESCM1.txt"), {QStringLiteral("Léa")});
    // Headers of every shape the number field can take: right-aligned numbers from 1 to 99, and
    // shapes such as "07", " 0", "x7" and "1 ".
    const QList<QByteArray> entetes{" 7    a", "17    b", "70    c", " 9    d", "12    e", "99    f",
                                    "07    g", " 0    h", "x7    i", "1     j", "123   k"};
    QByteArray fichier;
    // Record i gets the date (10 + i)/03/2008, from 10 for the first to 20 for the eleventh. Each
    // record is thus told apart by its date alone.
    for (int i = 0; i < entetes.size(); ++i)
        fichier +=
            entetes.at(i) + "\r\n 18    88     95   " + QByteArray::number(10 + i) + "/03/2008\r\n\r\n";
    env.writeBytes(QStringLiteral("Léa.txt"), fichier);

    const ClassReport r = readReport(env, QStringLiteral("CM1"));
    // Every calculation number the all-pupils window can be given selects the same records.
    for (int n = 1; n <= 99; ++n) {
        QStringList dates;
        // readCalculationLines is the all-pupils list's reading of the same file. right(10) is the
        // date that ends each data line.
        for (const QString &ligne :
             readCalculationLines(env.files, QStringLiteral("Léa"), QString::number(n)))
            dates.append(ligne.right(10));
        QStringList datesDuBilan;
        for (const ReportSeries &s : r.seriesDe(0, n))
            datesDuBilan.append(s.date);
        QVERIFY2(datesDuBilan == dates, qPrintable(QString::number(n)));
    }
    // Of the eleven headers, four are counted unreadable: the enregistrementsIllisibles check
    // below.
    QCOMPARE(r.calculs, (QList<int>{7, 9, 12, 17, 70, 99}));
    QCOMPARE(r.title(9), QStringLiteral("d"));
    QCOMPARE(r.title(1), QString()); // "1 " holds no number right-aligned in two characters
    QCOMPARE(r.enregistrementsIllisibles, 4);
}

void TestClassReport::unreadableRecords_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QStringList>("lues"); // number and score of each record read
    QTest::addColumn<int>("illisibles");

    // Every record here has the title "t". What varies is the header or the data line, and kSept
    // is the good data line.
    const auto rec = [](int n, const QByteArray &donnees) { return fixtures::record(n, "t", donnees); };
    const QByteArray d = fixtures::kSept;
    QTest::newRow("whole records") << rec(7, d) + rec(12, d) << QStringList{"7 88", "12 88"} << 0;
    // Fields are split on runs of blanks, not on fixed columns. Trailing blanks, one-blank gaps, a
    // negative score and 1200 seconds all still read.
    QTest::newRow("negative score, long series, blanks anywhere")
        << rec(7, "6 -3 1200 05/03/2008  ") << QStringList{"7 -3"} << 0;
    // A bad header loses only its own record. The record after it, 12, is read.
    QTest::newRow("header without a number")
        << "xx    t\r\n" + d + "\r\n\r\n" + rec(12, d) << QStringList{"12 88"} << 1;
    QTest::newRow("number not right-aligned") << "07    t\r\n" + d + "\r\n\r\n" << QStringList{} << 1;
    QTest::newRow("calculation 0") << " 0    t\r\n" + d + "\r\n\r\n" << QStringList{} << 1;
    // Three fields instead of four make the record unreadable.
    QTest::newRow("two numbers and a date") << rec(7, " 18    88   05/03/2008") << QStringList{} << 1;
    QTest::newRow("a letter in a number") << rec(7, " 18    8a     95   05/03/2008") << QStringList{} << 1;
    // A field of ten digits makes the whole record unreadable, not just that number.
    QTest::newRow("a number too large")
        << rec(7, " 18    8888888888     95   05/03/2008") << QStringList{} << 1;
    QTest::newRow("a fifth field") << rec(7, d + " x") << QStringList{} << 1;
    // The date must have two-digit day and month: 5/3/2008 is refused.
    QTest::newRow("date of another form") << rec(7, " 18    88     95   5/3/2008") << QStringList{} << 1;
    QTest::newRow("no such day") << rec(7, " 18    88     95   30/02/2008") << QStringList{} << 1;
    // 29 February is accepted in 2008, a leap year, and refused in 2009.
    QTest::newRow("the same day, a year without it")
        << rec(7, " 18    88     95   29/02/2008") + rec(8, " 18    88     95   29/02/2009")
        << QStringList{"7 88"} << 1;
    // An empty data line costs one record; the record of 8 after it still reads.
    QTest::newRow("empty data line") << rec(7, "") + rec(8, d) << QStringList{"8 88"} << 1;
    // A header with no data line after it is counted as one unreadable record.
    QTest::newRow("header alone at the end") << rec(7, d) + " 9    t\r\n" << QStringList{"7 88"} << 1;
    // The last record needs no closing empty line to be read.
    QTest::newRow("cut short after the data line")
        << rec(7, d) + " 9    t\r\n" + d << QStringList{"7 88", "9 88"} << 0;
    // Empty or blank lines at the end are neither records nor unreadable ones.
    QTest::newRow("empty lines after the last record") << rec(7, d) + "\r\n\r\n  \r\n"
                                                       << QStringList{"7 88"} << 0;
    // The records after a stray line are read from the wrong lines, as the all-pupils list does.
    QTest::newRow("a stray empty line")
        << rec(7, d) + "\r\n" + rec(8, d) + rec(9, d) << QStringList{"7 88"} << 2;
}

void TestClassReport::unreadableRecords()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, lues);
    QFETCH(int, illisibles);
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    // Zoé, read after Léa, shows that Léa's damaged file neither stops the reading nor adds to
    // Zoé's count.
    fixtures::writeList(env, QStringLiteral("ELEVESCM1.txt"), {QStringLiteral("Léa"), QStringLiteral("Zoé")});
    env.writeBytes(QStringLiteral("Léa.txt"), fichier);
    env.writeBytes(QStringLiteral("Zoé.txt"), fixtures::record(7, "t", fixtures::kSept));

    const ClassReport r = readReport(env, QStringLiteral("CM1"));
    QStringList lus;
    for (const ReportSeries &s : r.eleves.value(0).series)
        lus.append(QStringLiteral("%1 %2").arg(s.numCalcul).arg(s.bilan));
    QCOMPARE(lus, lues);
    QCOMPARE(r.enregistrementsIllisibles, illisibles);
    QCOMPARE(r.eleves.value(0).enregistrementsIllisibles, illisibles); // counted in the pupil's file
    QCOMPARE(r.eleves.value(1).series.size(), 1);                      // the next pupil is read as usual
    QCOMPARE(r.eleves.value(1).enregistrementsIllisibles, 0);
}

// Each name would lead to a file that exists and reads well: the file of the row.
void TestClassReport::unsafePupilIsShownNeverRead_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("fichier"); // the file its name would read
    QTest::newRow("a path") << "sub/x"
                            << "sub/x.txt";
    QTest::newRow("a file of the program") << "NbFichier"
                                           << "NbFichier.txt";
    QTest::newRow("the pupil list of a class") << "ELEVESCE2"
                                               << "ELEVESCE2.txt";
    QTest::newRow("a Windows device") << "CON"
                                      << "CON.txt";
    QTest::newRow("an empty line") << ""
                                   << ".txt";
}

void TestClassReport::unsafePupilIsShownNeverRead()
{
    QFETCH(QString, eleve);
    QFETCH(QString, fichier);
    TestEnv env;
    // The sub folder lets "sub/x.txt" exist, so the test reaches a real file.
    QDir(env.dir.path()).mkdir(QStringLiteral("sub"));
    // CE2 is a listed class, so ELEVESCE2.txt is a real pupil list and not a stray file.
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1"), QStringLiteral("CE2")});
    fixtures::writeList(env, QStringLiteral("ELEVESCM1.txt"), {QStringLiteral("Léa"), eleve});
    env.writeBytes(QStringLiteral("Léa.txt"), fixtures::record(7, "t", fixtures::kSept));
    // What the file would give if it were read: a record that reads well.
    env.writeBytes(fichier, fixtures::record(12, "t", fixtures::kDixSept));
    // Guards against passing only because the file could not be created.
    QVERIFY(QFile::exists(env.files.path(fichier)));

    const ReportReading lecture = readClassReport(env.files, QStringLiteral("CM1"));
    QVERIFY(lecture.report);
    const ClassReport &r = *lecture.report;
    QCOMPARE(r.eleves.size(), 2);
    QCOMPARE(r.eleves.at(1).nom, eleve);
    QVERIFY(!r.eleves.at(1).nomUtilisable);
    QVERIFY(r.eleves.at(1).series.isEmpty());
    // The pupil is not marked as having an unreadable results file either: no read was tried.
    QVERIFY(!r.eleves.at(1).resultatsIllisibles);
    QCOMPARE(r.calculs, QList<int>{7});
    QCOMPARE(r.enregistrementsIllisibles, 0);
}

// Two ways a results file can fail to read: mode 0200 with the capabilities lowered, so a test run
// as root is refused too, or a folder under the file's name.
void TestClassReport::unreadableResultsFile_data()
{
    QTest::addColumn<bool>("dossier");
    QTest::newRow("without the right to read it") << false;
    QTest::newRow("a folder under its name") << true;
}

void TestClassReport::unreadableResultsFile()
{
    QFETCH(bool, dossier);
    TestEnv env;
    enrolledClassCM1(env);
    // The guard is declared after env, so it is destroyed first and gives the file its mode back
    // before the temporary folder goes.
    std::optional<UnreadableGuard> illisible;
    if (dossier) {
        QFile::remove(env.files.path(QStringLiteral("Léa.txt")));
        QDir(env.dir.path()).mkdir(QStringLiteral("Léa.txt"));
    } else {
        illisible.emplace(env.files.path(QStringLiteral("Léa.txt")));
    }

    const ReportReading lecture = readClassReport(env.files, QStringLiteral("CM1"));
    QVERIFY(lecture.report);
    QVERIFY(lecture.report->eleves.at(0).resultatsIllisibles);
    QVERIFY(lecture.report->eleves.at(0).series.isEmpty());
    // A missing file is not an unreadable one.
    QVERIFY(!lecture.report->eleves.at(1).resultatsIllisibles); // Théo has no file at all
    // Zoé's three records still read after Léa's file failed.
    QCOMPARE(lecture.report->eleves.at(2).series.size(), 3);
}

// A listed class without a pupil list, even one whose name cannot form a file name, gives an empty
// report, not a problem.
void TestClassReport::classWithoutPupils_data()
{
    QTest::addColumn<QString>("classe");
    QTest::newRow("listed, without a pupil list") << "CE2";
    QTest::newRow("listed, its name may not name a file") << "a/b";
}

void TestClassReport::classWithoutPupils()
{
    QFETCH(QString, classe);
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1"), classe});
    const ReportReading lecture = readClassReport(env.files, classe);
    QVERIFY(lecture.report);
    QCOMPARE(lecture.report->classe, classe);
    QVERIFY(lecture.report->eleves.isEmpty());
    QVERIFY(lecture.report->calculs.isEmpty());
}

// "cas" chooses what the test breaks; an empty one breaks nothing.
void TestClassReport::classNotReported_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<ReportProblem>("probleme");
    // CE2 has a pupil list but is not in CLASSES.txt. Only the class list decides which classes
    // exist.
    QTest::newRow("not in the class list, its pupil list there") << ""
                                                                 << "CE2" << ReportProblem::UnknownClass;
    // The class name must match the list with the same case: "cm1" is refused though "CM1" is
    // listed.
    QTest::newRow("the name in another case") << ""
                                              << "cm1" << ReportProblem::UnknownClass;
    QTest::newRow("no class list") << "no class list"
                                   << "CM1" << ReportProblem::UnknownClass;
    QTest::newRow("class list unreadable") << "class list unreadable"
                                           << "CM1" << ReportProblem::Unreadable;
    QTest::newRow("a folder under the class list's name") << "class list is a folder"
                                                          << "CM1" << ReportProblem::Unreadable;
    QTest::newRow("pupil list unreadable") << "pupil list unreadable"
                                           << "CM1" << ReportProblem::Unreadable;
}

void TestClassReport::classNotReported()
{
    QFETCH(QString, cas);
    QFETCH(QString, classe);
    QFETCH(ReportProblem, probleme);
    TestEnv env;
    enrolledClassCM1(env);
    // Written for the first row only, so that CE2 has a pupil list without being listed.
    fixtures::writeList(env, QStringLiteral("ELEVESCE2.txt"), {QStringLiteral("Léa")});
    std::optional<UnreadableGuard> illisible;
    if (cas == "no class list") {
        QFile::remove(env.files.path(QStringLiteral("CLASSES.txt")));
    } else if (cas == "class list unreadable") {
        illisible.emplace(env.files.path(QStringLiteral("CLASSES.txt")));
    } else if (cas == "class list is a folder") {
        QFile::remove(env.files.path(QStringLiteral("CLASSES.txt")));
        QDir(env.dir.path()).mkdir(QStringLiteral("CLASSES.txt"));
    } else if (cas == "pupil list unreadable") {
        illisible.emplace(env.files.path(QStringLiteral("ELEVESCM1.txt")));
    }

    const ReportReading lecture = readClassReport(env.files, classe);
    QVERIFY(!lecture.report);
    QCOMPARE(lecture.problem, probleme);
}

// Score boundaries: below 50 is Low, 50 to 89 is Middle, 90 and above is High. Negative scores are
// Low.
void TestClassReport::scoreLevels_data()
{
    QTest::addColumn<int>("bilan");
    QTest::addColumn<ScoreLevel>("niveau");
    QTest::newRow("negative") << -5 << ScoreLevel::Low;
    QTest::newRow("49") << 49 << ScoreLevel::Low;
    QTest::newRow("50") << 50 << ScoreLevel::Middle;
    QTest::newRow("89") << 89 << ScoreLevel::Middle;
    QTest::newRow("90, where Bravo starts") << 90 << ScoreLevel::High;
    QTest::newRow("100") << 100 << ScoreLevel::High;
}

void TestClassReport::scoreLevels()
{
    QFETCH(int, bilan);
    QFETCH(ScoreLevel, niveau);
    QCOMPARE(scoreLevelOf(bilan), niveau);
}

// Rows follow the pupil list and, within a pupil, the results file. Théo (no file) and sub/x
// (unusable name) give none. Jean-Luc's "xx" record is the one unreadable record.
void TestClassReport::csvOfAClass()
{
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM2")});
    fixtures::writeList(env, QStringLiteral("ELEVESCM2.txt"),
                        {QStringLiteral("=Dupont"), QStringLiteral("Théo"), QStringLiteral("Jean-Luc"),
                         QStringLiteral("sub/x"), QStringLiteral("@Lou")});
    // This title holds a semicolon and quotes, so its field is quoted and its quotes doubled. The
    // -5 score of the second record stays a bare number.
    env.writeBytes(QStringLiteral("=Dupont.txt"),
                   fixtures::record(12, "Ajouter; puis \"retirer\"", fixtures::kSept) +
                       fixtures::record(3, "Ajouter 3", "  6   -5    400   06/03/2008"));
    // TextFiles::encode writes the accented titles as the program's results files hold them; the
    // CSV shows them decoded.
    env.writeBytes(QStringLiteral("Jean-Luc.txt"),
                   fixtures::record(3, TextFiles::encode(QStringLiteral("-3 de tête")), fixtures::kDixSept) +
                       "xx\r\n" + fixtures::kSept + "\r\n\r\n");
    env.writeBytes(QStringLiteral("@Lou.txt"),
                   fixtures::record(77, TextFiles::encode(QStringLiteral("Année")), fixtures::kSept));

    const ReportReading lecture = readClassReport(env.files, QStringLiteral("CM2"));
    QVERIFY(lecture.report);
    QCOMPARE(lecture.report->enregistrementsIllisibles, 1);
    // Names and titles that begin with =, @ or - get a leading apostrophe, as "'-3 de tête" does.
    // The date changes from day/month/year to year-month-day.
    const QByteArray attendu = kBom + kEnTete +
                               "CM2;'=Dupont;12;\"Ajouter; puis \"\"retirer\"\"\";2008-03-05;18;88;95\r\n"
                               "CM2;'=Dupont;3;Ajouter 3;2008-03-06;6;-5;400\r\n"
                               "CM2;Jean-Luc;3;'-3 de tête;2008-03-07;20;100;45\r\n"
                               "CM2;'@Lou;77;Année;2008-03-05;18;88;95\r\n";
    QCOMPARE(classReportCsv(*lecture.report), attendu);
}

// A text field gets an apostrophe when it begins with =, +, -, @, a tab or a carriage return. It
// is quoted when it holds a semicolon, a quote, a carriage return or a line end. Quoting comes
// after the apostrophe, as in "'=A1;B2".
void TestClassReport::csvFields_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<QByteArray>("ligne");

    QTest::newRow("plain") << "CM1"
                           << "Léa"
                           << "Ajouter 9" << 88 << QByteArray("CM1;Léa;7;Ajouter 9;2008-03-05;18;88;95");
    QTest::newRow("a formula as class") << "+CM1"
                                        << "Léa"
                                        << "t" << 88 << QByteArray("'+CM1;Léa;7;t;2008-03-05;18;88;95");
    QTest::newRow("a formula with a semicolon")
        << "CM1"
        << "=A1;B2"
        << "t" << 88 << QByteArray("CM1;\"'=A1;B2\";7;t;2008-03-05;18;88;95");
    QTest::newRow("a tab first") << "CM1"
                                 << "Léa"
                                 << "\tx" << 88 << QByteArray("CM1;Léa;7;'\tx;2008-03-05;18;88;95");
    QTest::newRow("a carriage return first")
        << "CM1"
        << "Léa"
        << "\rx" << 88 << QByteArray("CM1;Léa;7;\"'\rx\";2008-03-05;18;88;95");
    QTest::newRow("a line end inside")
        << "CM1"
        << "Léa"
        << "a\nb" << 88 << QByteArray("CM1;Léa;7;\"a\nb\";2008-03-05;18;88;95");
    QTest::newRow("a quote inside") << "CM1"
                                    << "Léa"
                                    << "le \"9\"" << 88
                                    << QByteArray("CM1;Léa;7;\"le \"\"9\"\"\";2008-03-05;18;88;95");
    QTest::newRow("a sign inside is no formula")
        << "CM1"
        << "Jean-Luc"
        << "a=b+c" << 88 << QByteArray("CM1;Jean-Luc;7;a=b+c;2008-03-05;18;88;95");
    QTest::newRow("a negative score stays a number")
        << "CM1"
        << "Léa"
        << "t" << -5 << QByteArray("CM1;Léa;7;t;2008-03-05;18;-5;95");
}

void TestClassReport::csvFields()
{
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(QString, titre);
    QFETCH(int, bilan);
    QFETCH(QByteArray, ligne);
    ClassReport r;
    r.classe = classe;
    // The series is calculation 7, with 18 right answers and 95 seconds. Only the class, pupil,
    // title and score change from row to row.
    r.eleves = {onePupil(eleve, {ReportSeries{7, titre, 18, bilan, 95, QStringLiteral("05/03/2008")}})};
    QCOMPARE(classReportCsv(r), kBom + kEnTete + ligne + "\r\n");
}

// The name is "Bilan " + the class + ".csv". There is none when the class is empty or holds a path
// separator or a forbidden sign.
void TestClassReport::reportFileName_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("nom"); // empty: none
    QTest::newRow("CM1") << "CM1"
                         << "Bilan CM1.csv";
    QTest::newRow("with a blank and accents") << "CE2 Hélène"
                                              << "Bilan CE2 Hélène.csv";
    QTest::newRow("a path") << "a/b" << QString();
    QTest::newRow("a forbidden sign") << "CM1?" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestClassReport::reportFileName()
{
    QFETCH(QString, classe);
    QFETCH(QString, nom);
    QCOMPARE(classReportFileName(classe).value_or(QString()), nom);
}

void TestClassReport::writesTheWholeFile()
{
    TestEnv env;
    enrolledClassCM1(env);
    const ClassReport r = readReport(env, QStringLiteral("CM1"));
    const QString chemin = env.files.path(QStringLiteral("Bilan CM1.csv"));
    // The old file is 5000 bytes, far longer than the report. A write that kept the old length
    // would leave trailing x's behind.
    env.writeBytes(QStringLiteral("Bilan CM1.csv"), QByteArray(5000, 'x'));

    // An empty string means the write succeeded; otherwise it is the message shown.
    QCOMPARE(writeClassReportCsv(chemin, r), QString());
    QCOMPARE(env.bytes(QStringLiteral("Bilan CM1.csv")), classReportCsv(r));
    // 7 line ends: the title line, then Léa's 3 records and Zoé's 3.
    QCOMPARE(classReportCsv(r).count("\r\n"), 7); // the title line and six records
}

// The reason names the file as %1 and its folder as %2. Both are given with native separators.
void TestClassReport::writeRefused_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("raison"); // %1: the file, %2: its folder
    QTest::newRow("its folder is missing") << "folder missing"
                                           << "le dossier %2 n'existe pas";
    QTest::newRow("a folder stands there") << "a folder"
                                           << "%1 n'est pas un fichier";
    QTest::newRow("the file is read-only") << "read-only file"
                                           << "le fichier %1 est en lecture seule";
    QTest::newRow("the folder is read-only")
        << "read-only folder"
        << "le fichier %1 n'a pas pu être écrit : le dossier %2 est en lecture seule";
    QTest::newRow("the disk is full")
        << "disk full"
        << "le fichier %1 n'a pas pu être écrit : le disque est peut-être plein";
}

void TestClassReport::writeRefused()
{
    QFETCH(QString, cas);
    QFETCH(QString, raison);
    TestEnv env;
    enrolledClassCM1(env);
    const ClassReport r = readReport(env, QStringLiteral("CM1"));
    // For "folder missing" the path goes through "absent", which is never created. "out" is made
    // in every case so the listing below works.
    const QDir sortie(
        env.files.path(cas == "folder missing" ? QStringLiteral("absent") : QStringLiteral("out")));
    QDir().mkpath(env.files.path(QStringLiteral("out")));
    const QString chemin = sortie.filePath(QStringLiteral("Bilan CM1.csv"));
    const QByteArray ancien = "l'ancien bilan\r\n";
    // A file already in place exists in every case except the missing folder and the read-only
    // folder. For those, the check after the write finds nothing new.
    if (cas == "a folder")
        QDir().mkpath(chemin);
    else if (cas != "folder missing" && cas != "read-only folder")
        env.writeBytes(QStringLiteral("out/Bilan CM1.csv"), ancien);
    // Hidden entries are included so that a temporary file left behind would also show.
    const QStringList avant = sortie.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QString refus;
    {
        std::optional<ReadOnlyGuard> lectureSeule;
        std::optional<FileSizeLimitGuard> disquePlein;
        if (cas == "read-only file")
            lectureSeule.emplace(chemin);
        else if (cas == "read-only folder")
            lectureSeule.emplace(sortie.path());
        else if (cas == "disk full")
            disquePlein.emplace(100);
        refus = writeClassReportCsv(chemin, r);
    }
    QCOMPARE(refus, QString(raison)
                        .replace(QStringLiteral("%1"), QDir::toNativeSeparators(chemin))
                        .replace(QStringLiteral("%2"), QDir::toNativeSeparators(sortie.path())));
    // Nothing left behind, and the old file whole.
    QCOMPARE(sortie.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), avant);
    // A folder at the file's path has no bytes to compare, so only its listing is checked.
    if (avant.contains(QStringLiteral("Bilan CM1.csv")) && cas != "a folder")
        QCOMPARE(env.bytes(QStringLiteral("out/Bilan CM1.csv")), ancien);
}

// Each row is a target the export must refuse in both formats. The listing of both folders must be
// unchanged afterwards, byte for byte.
void TestClassReport::exportNeverWritesOntoTheFolderFiles_data()
{
    QTest::addColumn<QString>("chemin"); // relative to the working folder; "ailleurs/" is another folder
    QTest::addColumn<QString>("lien");   // where a link at chemin leads, relative to it; "" for no link
    QTest::addColumn<QString>("raison"); // %1: chemin as the message names it

    const QString txt = QStringLiteral("%1 serait un fichier .txt du dossier de travail, où sont rangées "
                                       "les listes et les résultats des élèves");
    const QString programme = QStringLiteral("%1 est un fichier du programme dans le dossier de travail");
    const QString lien = QStringLiteral("%1 est un lien vers un autre fichier, qui ne sera pas remplacé");
    QTest::newRow("a link to the class list, named as the export") << "Bilan CM1.csv"
                                                                   << "CLASSES.txt" << lien;
    QTest::newRow("a link elsewhere to a pupil's results") << "ailleurs/tom.csv"
                                                           << "../Léa.txt" << lien;
    QTest::newRow("a link to a file outside the folder") << "ailleurs/x.csv"
                                                         << "autre.csv" << lien;
    QTest::newRow("a link leading nowhere") << "ailleurs/x.csv"
                                            << "absent.csv" << lien;
    QTest::newRow("the class list") << "CLASSES.txt"
                                    << "" << txt;
    QTest::newRow("a pupil list") << "ELEVESCM1.txt"
                                  << "" << txt;
    QTest::newRow("a results file") << "Léa.txt"
                                    << "" << txt;
    QTest::newRow("the default pupil") << "DEFAUT.txt"
                                       << "" << txt;
    QTest::newRow("the chosen calculation") << "NbFichier.txt"
                                            << "" << txt;
    QTest::newRow("the password") << "MOTDEPASSE.txt"
                                  << "" << txt;
    // The working folder's own files are matched without regard to case.
    QTest::newRow("a list in another case") << "classes.TXT"
                                            << "" << txt;
    QTest::newRow("the marker") << ".rapidomath"
                                << "" << programme;
    QTest::newRow("the lock") << ".rapidomath.lock"
                              << "" << programme;
    QTest::newRow("the marker in another case") << ".Rapidomath"
                                                << "" << programme;
    QTest::newRow("the class list through a link to the folder") << "dossier/CLASSES.txt"
                                                                 << "" << txt;
    QTest::newRow("the lock through a link to the folder") << "dossier/.rapidomath.lock"
                                                           << "" << programme;
}

void TestClassReport::exportNeverWritesOntoTheFolderFiles()
{
    QFETCH(QString, chemin);
    QFETCH(QString, lien);
    QFETCH(QString, raison);
    // Each format gets a fresh folder, so a write by the first cannot hide a refusal by the
    // second.
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        TestEnv env;
        enrolledClassCM1(env);
        const QDir dossier(env.dir.path());
        dossier.mkdir(QStringLiteral("ailleurs"));
        // "dossier" is a link to the working folder itself. "dossier/CLASSES.txt" thus reaches the
        // class list by another path.
        QVERIFY(QFile::link(dossier.path(), dossier.filePath(QStringLiteral("dossier"))));
        // The program's own files are written so that each row has a real file, with known bytes,
        // to protect.
        for (const QString &nom : QStringList{"DEFAUT.txt", "NbFichier.txt", "MOTDEPASSE.txt", ".rapidomath",
                                              ".rapidomath.lock", "ailleurs/autre.csv"})
            env.writeBytes(nom, "ancien " + nom.toUtf8());
        const QString cible = dossier.filePath(chemin);
        // QFile::link stores lien as given. "../Léa.txt" from "ailleurs" leads back into the
        // working folder, and "absent.csv" leads nowhere.
        if (!lien.isEmpty())
            QVERIFY(QFile::link(lien, cible));
        // Every file of the folder and of the other one, byte for byte, links as links.
        const auto etat = [&dossier] {
            QStringList lignes;
            for (const QString &sous : {QStringLiteral("."), QStringLiteral("ailleurs")}) {
                const QDir d(dossier.filePath(sous));
                for (const QFileInfo &f :
                     d.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
                    QFile contenu(f.filePath());
                    // Only entries that are files, or links to files, have their content read; a
                    // folder gives empty content.
                    const QByteArray octets =
                        f.isFile() && contenu.open(QIODevice::ReadOnly) ? contenu.readAll() : "";
                    lignes << sous + u'/' + f.fileName() + u' ' + f.symLinkTarget() + u' ' +
                                  QString::fromLatin1(octets.toHex());
                }
            }
            return lignes;
        };
        const QStringList avant = etat();

        const ClassReport r = readReport(env, QStringLiteral("CM1"));
        // The refusal is a message naming the target, not an empty string, in both formats.
        QCOMPARE(exportClassReport(env.files, cible, r, format), raison.arg(QDir::toNativeSeparators(cible)));
        QCOMPARE(etat(), avant);
    }
}

void TestClassReport::exportKeepsTheReplacedFilePermissions()
{
    TestEnv env;
    enrolledClassCM1(env);
    const ClassReport r = readReport(env, QStringLiteral("CM1"));
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        const QString chemin = env.files.path(QStringLiteral("Bilan CM1.") + exportSuffix(format));
        env.writeBytes(QFileInfo(chemin).fileName(), "ancien");
        // Group write and other read are set: bits a file written afresh with the usual mode would
        // not carry over.
        const auto droits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::WriteGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(chemin, droits));
        QCOMPARE(exportClassReport(env.files, chemin, r, format), QString());
        // Only the masked bits must be the same after the export, while the content must differ
        // from "ancien".
        QCOMPARE(QFileInfo(chemin).permissions() & 0x7077, droits & 0x7077);
        QVERIFY(env.bytes(QFileInfo(chemin).fileName()) != "ancien");
    }
    // Nothing left beside the files written.
    QCOMPARE(QDir(env.dir.path()).entryList({QStringLiteral(".bilan*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

namespace {
/// A Python with the spreadsheet reader openpyxl; empty when there is none.
QString pythonWithOpenpyxl()
{
    // /usr/bin/python3 is tried first, then the python3 found on the path. A candidate counts only
    // if "import openpyxl" exits normally with code 0 within 30 s.
    for (const QString &python :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (python.isEmpty())
            continue;
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

/// What openpyxl reads in the workbook: each sheet's name, frozen cell, column widths and cells,
/// each cell as its type, value, number format and boldness.
const char *const kLecteur = R"(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb:
    cells = []
    for row in ws.iter_rows():
        line = []
        for c in row:
            v = c.value
            if v is None:
                line.append(None)
                continue
            kind = "date" if isinstance(v, datetime.datetime) else type(v).__name__
            text = v.strftime("%Y-%m-%d") if kind == "date" else v
            line.append([kind, text, c.number_format, bool(c.font.b)])
        cells.append(line)
    widths = {k: d.width for k, d in ws.column_dimensions.items()}
    out.append({"name": ws.title, "frozen": ws.freeze_panes, "widths": widths, "cells": cells})
print(json.dumps(out))
)";
} // namespace

// The test is skipped when no openpyxl is found, so it never fails for a missing tool.
void TestClassReport::workbookReadBackByASpreadsheetReader()
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty())
        QSKIP("no spreadsheet reader here (python3-openpyxl)");
    ClassReport r;
    r.classe = QStringLiteral("CM1");
    // A name starting with = and a title with markup and a trailing tab check that text cells keep
    // exactly what was given. Unlike the CSV, no apostrophe is added.
    r.eleves = {onePupil(QStringLiteral("=Léa"),
                         {series(7, "Ajouter 9", 88, 95, "05/03/2008"),
                          series(12, "<b>Un titre bien plus long</b>\t", -5, 400, "29/02/2008"),
                          series(7, "Ajouter 9", 95, 60, "06/03/2008")}),
                onePupil(QStringLiteral("Théo"), {})};
    r.calculs = {7, 12};
    TestEnv env;
    const QString chemin = env.files.path(QStringLiteral("Bilan CM1.xlsx"));
    QCOMPARE(writeClassReportXlsx(chemin, r), QString());

    QProcess lecteur;
    // kLecteur prints a JSON array with one object per sheet; the workbook path is its argument.
    lecteur.start(python, {QStringLiteral("-c"), QString::fromUtf8(kLecteur), chemin});
    QVERIFY(lecteur.waitForFinished(60000));
    QVERIFY2(lecteur.exitCode() == 0, lecteur.readAllStandardError().constData());
    const QJsonArray feuilles = QJsonDocument::fromJson(lecteur.readAllStandardOutput()).array();
    QCOMPARE(feuilles.size(), 2);
    // Turns row i into "kind:value", plus "@format" unless the format is General, plus "!" when
    // bold. An empty cell is "-". Numbers come from JSON as doubles, so 7.0 prints as "7".
    const auto ligne = [](const QJsonObject &feuille, int i) {
        QStringList cases;
        for (const QJsonValue &c : feuille[QStringLiteral("cells")].toArray().at(i).toArray()) {
            if (c.isNull()) {
                cases << QStringLiteral("-");
                continue;
            }
            const QJsonArray a = c.toArray();
            cases << QStringLiteral("%1:%2%3%4")
                         .arg(a[0].toString(),
                              a[1].isString() ? a[1].toString() : QString::number(a[1].toDouble()),
                              a[2].toString() == QStringLiteral("General") ? QString()
                                                                           : u'@' + a[2].toString(),
                              a[3].toBool() ? QStringLiteral("!") : QString());
        }
        return cases.join(u' ');
    };

    // The records, numbers as numbers and dates as dates shown the French way.
    const QJsonObject series = feuilles[0].toObject();
    QCOMPARE(series[QStringLiteral("name")].toString(), QStringLiteral("Séries"));
    // Freezing at A2 keeps the title row in view; B2 on the second sheet also keeps the pupil
    // column.
    QCOMPARE(series[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
    QCOMPARE(ligne(series, 0), QStringLiteral("str:Classe! str:Élève! str:Calcul! str:Titre! str:Date! "
                                              "str:Réponses justes! str:Bilan! str:Secondes!"));
    QCOMPARE(ligne(series, 1),
             QStringLiteral(
                 "str:CM1 str:=Léa int:7 str:Ajouter 9 date:2008-03-05@dd/mm/yyyy int:15 int:88 int:95"));
    QCOMPARE(ligne(series, 2), QStringLiteral("str:CM1 str:=Léa int:12 str:<b>Un titre bien plus long</b>\t "
                                              "date:2008-02-29@dd/mm/yyyy int:15 int:-5 int:400"));
    // The title row and Léa's 3 records. Théo, with no series, has no row on this sheet.
    QCOMPARE(series[QStringLiteral("cells")].toArray().size(), 4);
    // Wide enough for the longest text of each column.
    const QJsonObject largeurs = series[QStringLiteral("widths")].toObject();
    // Column D must fit the longest title, E the ten characters of a date, and F the 15 characters
    // of "Réponses justes".
    QVERIFY(largeurs[QStringLiteral("D")].toDouble() >=
            QStringLiteral("<b>Un titre bien plus long</b>\t").size());
    QVERIFY(largeurs[QStringLiteral("E")].toDouble() >= 10);
    QVERIFY(largeurs[QStringLiteral("F")].toDouble() >= QStringLiteral("Réponses justes").size());

    // The report's table, pupils without series included, then what each column is.
    const QJsonObject table = feuilles[1].toObject();
    QCOMPARE(table[QStringLiteral("name")].toString(), QStringLiteral("Meilleurs bilans"));
    QCOMPARE(table[QStringLiteral("frozen")].toString(), QStringLiteral("B2"));
    QCOMPARE(ligne(table, 0), QStringLiteral("str:Élève! int:7! int:12! str:Séries!"));
    // Léa's best of 7 is 95 (out of 88 and 95), of 12 it is -5, and she has 3 series. Théo's cells
    // are empty with 0 series.
    QCOMPARE(ligne(table, 1), QStringLiteral("str:=Léa int:95 int:-5 int:3"));
    QCOMPARE(ligne(table, 2), QStringLiteral("str:Théo - - int:0"));
    // Row 3 stays empty; below the table, the calculations are listed with their titles.
    QCOMPARE(ligne(table, 4), QStringLiteral("str:Calculs! - - -"));
    QCOMPARE(ligne(table, 5), QStringLiteral("int:7 str:Ajouter 9 - -"));
}

namespace {
/// Each pupil's line of the report's table as its texts: a plan cell in words, another cell its
/// best score, "-" for nothing.
QStringList planTable(const ClassReport &r)
{
    // A plan cell takes precedence; otherwise the best score; "-" when the pupil has neither.
    QStringList lines;
    const QList<int> columns = reportColumns(r);
    for (qsizetype e = 0; e < r.eleves.size(); ++e) {
        QStringList cells{r.eleves.at(e).nom};
        for (int numero : columns) {
            if (const std::optional<PlanItemProgress> plan = planCell(r, e, numero))
                cells << planCellText(*plan);
            else if (const std::optional<CellSummary> cell = r.cell(e, numero))
                cells << QString::number(cell->meilleurBilan);
            else
                cells << QStringLiteral("-");
        }
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}
} // namespace

// The plan's calculations are the first columns, one nobody played included; each pupil is
// judged against their own plan (Zoé against her group's); the counts of who has not reached
// each goal; the title of a calculation nobody played comes from its description.
void TestClassReport::reportFollowsThePlan()
{
    TestEnv env;
    enrolledClassCM1(env);
    // The class plan asks for 7 (85), 12 (90) and 70 (75). Zoé's group asks for 7 (90, twice,
    // counting only from the day of her second record of 7) and 17. The read report has calculs 7,
    // 17, 70.
    ClassReport r = readReport(env, QStringLiteral("CM1"));
    applyPlan(r, planFixtures::planOfCM1(), [](int n) { return QStringLiteral("Titre %1").arg(n); });
    // The class plan comes first in its own order: 7, 12, 70. Then 17, which only the group plan
    // holds.
    QCOMPARE(r.plan.calculs, (QList<int>{7, 12, 70, 17}));
    QCOMPARE(reportColumns(r), (QList<int>{7, 12, 70, 17}));
    // "zoé" in the group matches the pupil "Zoé". The other pupils have no group.
    QCOMPARE(r.plan.pupilGroups, (QStringList{"", "", "Rapides", ""}));
    // Léa reaches 7 (88 ≥ 85) and 70 (76 ≥ 75); her 17 is outside her plan, so its best, 100,
    // shows. Zoé's 88 came before her plan's start, so only -3 counts. Her 12 and 70 are outside
    // her plan.
    QCOMPARE(planTable(r), (QStringList{
                               "Léa | 88 atteint | pas commencé | 76 atteint | 100",
                               "Théo | pas commencé | pas commencé | pas commencé | -",
                               "Zoé | -3 commencé | - | 76 | pas commencé",
                               " | pas commencé | pas commencé | pas commencé | -",
                           }));
    // Not reached for 7: Théo, Zoé and "". For 12: everyone but Zoé, whose plan lacks it. For 70:
    // Théo and "". For 17: only Zoé.
    QCOMPARE(notReachedCount(r, 7), 3);
    QCOMPARE(notReachedCount(r, 12), 3);
    QCOMPARE(notReachedCount(r, 70), 2);
    QCOMPARE(notReachedCount(r, 17), 1);
    // 12 has no record, so its title comes from the description function; 7 keeps its title from
    // the records.
    QCOMPARE(r.title(12), QStringLiteral("Titre 12"));
    QCOMPARE(r.title(7), QStringLiteral("Ajouter 9"));
    const QStringList explanation = planExplanation(r);
    QCOMPARE(explanation.size(), 3);
    // The second line gives the class plan, with each goal's score and number of series. The third
    // gives the group plan, with its members as written.
    QCOMPARE(explanation.at(1),
             QStringLiteral("Plan de la classe : 7 Ajouter 9 (85 ou plus, 1 série) ; 12 Titre 12 "
                            "(90 ou plus, 1 série) ; 70 Diviser par 5 (75 ou plus, 1 série)."));
    QCOMPARE(explanation.at(2),
             QStringLiteral("Plan du groupe « Rapides » (zoé) : 7 Ajouter 9 (90 ou plus, 2 "
                            "séries) ; 17 Soustraire 9 (90 ou plus, 1 série)."));
}

// A class without a plan: the report as it always was.
void TestClassReport::reportWithoutAPlan()
{
    TestEnv env;
    enrolledClassCM1(env);
    const ClassReport before = readReport(env, QStringLiteral("CM1"));
    ClassReport r = before;
    // The settings keep CE1's plan; CM1 is removed, so the plan for CE1 must not reach CM1.
    ClassroomSettings settings = planFixtures::planOfCM1();
    settings.removeClass(QStringLiteral("CM1"));
    applyPlan(r, settings);
    QVERIFY(r.plan.calculs.isEmpty());
    QCOMPARE(reportColumns(r), before.calculs);
    QCOMPARE(notReachedCount(r, 7), 0);
    QVERIFY(planExplanation(r).isEmpty());
    // The CSV is the same with or without the plan applied.
    QCOMPARE(classReportCsv(r), classReportCsv(before));
}

void TestClassReport::workbookFollowsThePlan()
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty())
        QSKIP("no spreadsheet reader here (python3-openpyxl)");
    TestEnv env;
    enrolledClassCM1(env);
    ClassReport r = readReport(env, QStringLiteral("CM1"));
    applyPlan(r, planFixtures::planOfCM1(), [](int n) { return QStringLiteral("Titre %1").arg(n); });
    const QString chemin = env.files.path(QStringLiteral("Bilan CM1.xlsx"));
    QCOMPARE(writeClassReportXlsx(chemin, r), QString());

    QProcess lecteur;
    lecteur.start(python, {QStringLiteral("-c"), QString::fromUtf8(kLecteur), chemin});
    QVERIFY(lecteur.waitForFinished(60000));
    QVERIFY2(lecteur.exitCode() == 0, lecteur.readAllStandardError().constData());
    const QJsonArray feuilles = QJsonDocument::fromJson(lecteur.readAllStandardOutput()).array();
    QCOMPARE(feuilles.size(), 2);
    const QJsonArray table = feuilles[1].toObject()[QStringLiteral("cells")].toArray();
    // Only each cell's value is kept, numbers printed from doubles and "-" for an empty cell.
    const auto ligne = [&table](int i) {
        QStringList cases;
        for (const QJsonValue &c : table.at(i).toArray())
            cases << (c.isNull()                  ? QStringLiteral("-")
                      : c.toArray()[1].isString() ? c.toArray()[1].toString()
                                                  : QString::number(c.toArray()[1].toDouble()));
        return cases.join(QStringLiteral(" | "));
    };
    // Plan columns are headed "Plan" + number, and the count of series comes last.
    QCOMPARE(ligne(0), QStringLiteral("Élève | Plan 7 | Plan 12 | Plan 70 | Plan 17 | Séries"));
    QCOMPARE(ligne(1), QStringLiteral("Léa | 88 atteint | pas commencé | 76 atteint | 100 | 3"));
    QCOMPARE(ligne(3), QStringLiteral("Zoé | -3 commencé | - | 76 | pas commencé | 3"));
    // The not-reached counts of reportFollowsThePlan, in the same column order.
    QCOMPARE(ligne(5), QStringLiteral("Pas atteint | 3 | 3 | 2 | 1 | -"));
    QCOMPARE(ligne(7), QStringLiteral("Plan de travail | - | - | - | - | -"));
    QVERIFY(ligne(9).startsWith(QStringLiteral("Plan de la classe : 7 Ajouter 9")));
    QVERIFY(ligne(10).startsWith(QStringLiteral("Plan du groupe « Rapides »")));
    QCOMPARE(ligne(12), QStringLiteral("Calculs | - | - | - | - | -"));
    // Row 13 holds 7. Calculation 12, which nobody played, still gets its row, with the title from
    // the description.
    QCOMPARE(ligne(14), QStringLiteral("12 | Titre 12 | - | - | - | -"));
}

// The journal summed up per calculation: the questions (a wrong click and its retries are one
// question), the first tries, the median of the first responses' times, the rules clicked, the
// last missed questions, and the reviews apart.
void TestClassReport::answersOfACalculation_data()
{
    using journalFixtures::day;
    using journalFixtures::Play;
    QTest::addColumn<QList<JournalLine>>("lignes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("premierCoup");
    QTest::addColumn<qint64>("mediane");
    QTest::addColumn<QStringList>("regles");
    QTest::addColumn<QStringList>("manquees");
    QTest::addColumn<QString>("revisions");

    // The median is of each question's first response: 1000, 3000 and 2000 give 2000.
    QTest::addRow("all right") << Play(12, day(2))
                                      .right("45 + 9", "54", 1000)
                                      .right("38 + 9", "47", 3000)
                                      .right("7 + 9", "16", 2000)
                                      .lines
                               << 3 << 3 << qint64(2000) << QStringList() << QStringList() << "0/0";
    // The question's first response is the wrong click at 4000; the retry's 500 does not count.
    // Then 4000 and 1000 give a median of 2500.
    QTest::addRow("a wrong click and its retry are one question")
        << Play(12, day(2))
               .wrong("45 + 9", "54", "64", "+ 10", 4000)
               .right("45 + 9", "54", 500)
               .right("7 + 9", "16", 1000)
               .lines
        << 2 << 1 << qint64(2500) << QStringList{"+ 10 : 1 fois"}
        << QStringList{"45 + 9 = 54 — cliqué 64 (+ 10)"} << "0/0";
    QTest::addRow("every wrong click of a question")
        << Play(12, day(2))
               .wrong("45 + 9", "54", "64", "+ 10")
               .wrong("45 + 9", "54", "53", "- 1")
               .right("45 + 9", "54")
               .lines
        << 1 << 0 << qint64(2000) << QStringList{"+ 10 : 1 fois", "- 1 : 1 fois"}
        << QStringList{"45 + 9 = 54 — cliqué 64 (+ 10), puis 53 (- 1)"} << "0/0";
    // "+ 10", clicked twice, comes first. "- 1" and "x 10", once each, follow in the order of
    // their text. Missed questions run latest first, so 4 + 9 comes before 1 + 9.
    QTest::addRow("most frequent rule first, then by its text")
        << Play(12, day(2))
               .wrong("1 + 9", "10", "9", "- 1")
               .right("1 + 9", "10")
               .wrong("2 + 9", "11", "21", "+ 10")
               .right("2 + 9", "11")
               .wrong("3 + 9", "12", "22", "+ 10")
               .right("3 + 9", "12")
               .wrong("4 + 9", "13", "3", "x 10")
               .right("4 + 9", "13")
               .lines
        << 4 << 0 << qint64(2000) << QStringList{"+ 10 : 2 fois", "- 1 : 1 fois", "x 10 : 1 fois"}
        << QStringList{"4 + 9 = 13 — cliqué 3 (x 10)", "3 + 9 = 12 — cliqué 22 (+ 10)",
                       "2 + 9 = 11 — cliqué 21 (+ 10)", "1 + 9 = 10 — cliqué 9 (- 1)"}
        << "0/0";
    // The same numbers drawn again after a right click are a new question.
    QTest::addRow("the same question drawn again") << Play(12, day(2))
                                                          .right("45 + 9", "54")
                                                          .wrong("45 + 9", "54", "64", "+ 10")
                                                          .right("45 + 9", "54")
                                                          .lines
                                                   << 2 << 1 << qint64(2000) << QStringList{"+ 10 : 1 fois"}
                                                   << QStringList{"45 + 9 = 54 — cliqué 64 (+ 10)"} << "0/0";
    // A wrong 20th response ends its series; the next series asks anew, from rank 1.
    QTest::addRow("a series ends on a wrong click")
        << Play(12, day(2)).wrong("45 + 9", "54", "64", "+ 10").lines +
               Play(12, day(3)).wrong("45 + 9", "54", "53", "- 1").right("45 + 9", "54").lines
        << 2 << 0 << qint64(2000) << QStringList{"+ 10 : 1 fois", "- 1 : 1 fois"}
        << QStringList{"45 + 9 = 54 — cliqué 53 (- 1)", "45 + 9 = 54 — cliqué 64 (+ 10)"} << "0/0";
    // Sorted, the times are 1000, 2000, 3001 and 9000. The two middle ones average to 2500.5, and
    // 2500 is expected.
    QTest::addRow("an even count: the mean of the two middle times")
        << Play(12, day(2))
               .right("1 + 9", "10", 1000)
               .right("2 + 9", "11", 9000)
               .right("3 + 9", "12", 2000)
               .right("4 + 9", "13", 3001)
               .lines
        << 4 << 4 << qint64(2500) << QStringList() << QStringList() << "0/0";
    // A review replays missed questions: counted apart, never in the rules nor the first tries.
    QTest::addRow("reviews apart")
        << Play(12, day(2)).wrong("45 + 9", "54", "64", "+ 10").right("45 + 9", "54").lines +
               Play(12, day(2, 10), answerJournal::kReview)
                   .wrong("45 + 9", "54", "64", "+ 10", 9000)
                   .right("45 + 9", "54")
                   .right("7 + 9", "16")
                   .lines
        << 1 << 0 << qint64(2000) << QStringList{"+ 10 : 1 fois"}
        << QStringList{"45 + 9 = 54 — cliqué 64 (+ 10)"} << "2/1";
    // Only the calculation asked for, its lines interleaved with another's.
    QTest::addRow("another calculation's lines")
        << Play(7, day(1)).wrong("3 x 4", "12", "13", "+ 1").right("3 x 4", "12").lines +
               Play(12, day(2)).right("45 + 9", "54").lines +
               Play(7, day(3)).wrong("2 x 4", "8", "9", "+ 1").lines
        << 1 << 1 << qint64(2000) << QStringList() << QStringList() << "0/0";
    // A wrong click without a rule is counted under "règle non notée".
    QTest::addRow("a wrong click whose rule is not named")
        << Play(12, day(2)).wrong("45 + 9", "54", "99", "").lines << 1 << 0 << qint64(2000)
        << QStringList{"règle non notée : 1 fois"} << QStringList{"45 + 9 = 54 — cliqué 99 (règle non notée)"}
        << "0/0";
    // A question that already holds "=" shows its expected answer as "(réponse 45)" instead of "=
    // 45".
    QTest::addRow("a question that holds its own sign")
        << Play(12, day(2)).wrong("? + 9 = 54", "45", "55", "+ 10").lines << 1 << 0 << qint64(2000)
        << QStringList{"+ 10 : 1 fois"} << QStringList{"? + 9 = 54 (réponse 45) — cliqué 55 (+ 10)"} << "0/0";

    // Twelve missed questions over twelve days, the journal of the first day appended last (it
    // waited on the computer): the ten latest by the clock, latest first.
    QList<JournalLine> douze;
    // Days 2 to 12 are appended first, then day 1. The ten kept are days 12 down to 3, so day 1 is
    // dropped although its lines come last. The rule count still covers all 12.
    QStringList dix;
    for (int d = 2; d <= 12; ++d)
        douze += Play(12, day(d))
                     .wrong(QStringLiteral("%1 + 9").arg(d), QString::number(d + 9), QString::number(d + 19),
                            QStringLiteral("+ 10"))
                     .lines;
    douze += Play(12, day(1)).wrong("1 + 9", "10", "20", "+ 10").lines;
    for (int d = 12; d >= 3; --d)
        dix << QStringLiteral("%1 + 9 = %2 — cliqué %3 (+ 10)").arg(d).arg(d + 9).arg(d + 19);
    QTest::addRow("the last ten, latest first")
        << douze << 12 << 0 << qint64(2000) << QStringList{"+ 10 : 12 fois"} << dix << "0/0";
}

void TestClassReport::answersOfACalculation()
{
    QFETCH(QList<JournalLine>, lignes);
    QFETCH(int, questions);
    QFETCH(int, premierCoup);
    QFETCH(qint64, mediane);
    QFETCH(QStringList, regles);
    QFETCH(QStringList, manquees);
    QFETCH(QString, revisions);

    // Lines are grouped by calculation number; every row expects a group for 12.
    const QHash<int, CalculationAnswers> parCalcul = answersByCalculation(lignes);
    QVERIFY(parCalcul.contains(12));
    const CalculationAnswers &a = parCalcul.value(12);
    QCOMPARE(a.questions, questions);
    QCOMPARE(a.firstTryRight, premierCoup);
    QCOMPARE(a.medianMillis, std::optional<qint64>(mediane));
    QStringList r;
    for (const RuleCount &c : a.rules)
        r << errorTexts::ruleCount(c);
    QCOMPARE(r, regles);
    QStringList m;
    for (const MissedQuestion &q : a.lastMissed)
        m << errorTexts::missedQuestion(q);
    QCOMPARE(m, manquees);
    QCOMPARE(QStringLiteral("%1/%2").arg(a.reviewQuestions).arg(a.reviewFirstTryRight), revisions);
}

// A rule over the class: its count summed, and the three pupils who clicked it most (class-list
// order between equal counts).
void TestClassReport::classRules_data()
{
    QTest::addColumn<QList<PupilRules>>("eleves");
    QTest::addColumn<QStringList>("attendu");
    QTest::addRow("no pupil") << QList<PupilRules>() << QStringList();
    QTest::addRow("one pupil") << QList<PupilRules>{{"Léa", {{"+ 10", 7}, {"- 1", 2}}}}
                               << QStringList{"+ 10 : 7 fois — Léa (7)", "- 1 : 2 fois — Léa (2)"};
    // "+ 10" sums to 14 over five pupils. Only the top three are named, and Zoé comes before Hugo
    // at 2 each because she is earlier in the list.
    QTest::addRow("the three who clicked it most")
        << QList<PupilRules>{{"Léa", {{"+ 10", 1}}},
                             {"Théo", {{"+ 10", 5}, {"- 1", 9}}},
                             {"Zoé", {{"+ 10", 2}}},
                             {"Hugo", {{"+ 10", 2}}},
                             {"Inès", {{"+ 10", 4}}}}
        << QStringList{"+ 10 : 14 fois — Théo (5), Inès (4), Zoé (2)", "- 1 : 9 fois — Théo (9)"};
    // Rules with the same count are ordered by their text: "+ 1" before "x 10".
    QTest::addRow("equal counts: by the rule's text")
        << QList<PupilRules>{{"Léa", {{"x 10", 3}}}, {"Zoé", {{"+ 1", 3}}}}
        << QStringList{"+ 1 : 3 fois — Zoé (3)", "x 10 : 3 fois — Léa (3)"};
}

void TestClassReport::classRules()
{
    QFETCH(QList<PupilRules>, eleves);
    QFETCH(QStringList, attendu);
    QStringList lignes;
    for (const ClassRuleCount &r : classRuleCounts(eleves)) {
        QStringList noms;
        for (const PupilCount &p : r.pupils)
            noms << QStringLiteral("%1 (%2)").arg(p.pupil).arg(p.count);
        lignes << errorTexts::ruleCount({r.rule, r.count}) + QStringLiteral(" — ") +
                      noms.join(QStringLiteral(", "));
    }
    QCOMPARE(lignes, attendu);
}

// A journal is read the first time a view asks for it, and only then; what cannot be read is
// said, damaged lines are skipped and counted.
void TestClassReport::journalsReadWhenAskedFor_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QByteArray>("abimees"); // damaged lines appended to a good journal
    QTest::addColumn<PupilJournal::State>("etat");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("nbAbimees");
    QTest::addColumn<QString>("debutDuTexte");
    QTest::addRow("a journal") << "Léa" << QByteArray() << PupilJournal::State::Read << 2 << 0
                               << "Léa au calcul 12, dans ses séries";
    // Three damaged lines: one with too few fields, one not of the form at all, and one whose
    // month is 13. All are skipped and counted; the good lines still give 2 questions.
    QTest::addRow("damaged lines skipped")
        << "Léa"
        << QByteArray("2026-11-02;09:01:00;12;3;45 + 9\r\nnot a line at all\r\n"
                      "2026-13-02;09:01:00;12;3;45 + 9;54 | 64 | 1 | 2 | 3;54;64;non;+ 10;2000;série\r\n")
        << PupilJournal::State::Read << 2 << 3 << "Léa au calcul 12, dans ses séries";
    QTest::addRow("no journal") << "Théo" << QByteArray() << PupilJournal::State::Missing << 0 << 0
                                << "Théo n'a pas de journal des réponses";
    // "../Léa" cannot form a journal file name, so no file is opened.
    QTest::addRow("a name that cannot name a file")
        << "../Léa" << QByteArray() << PupilJournal::State::NoFileName << 0 << 0 << "Le nom « ../Léa »";
    QTest::addRow("a journal that cannot be read")
        << "Zoé" << QByteArray() << PupilJournal::State::Unreadable << 0 << 0
        << "Le journal des réponses de Zoé n'a pas pu être lu.";
}

void TestClassReport::journalsReadWhenAskedFor()
{
    QFETCH(QString, eleve);
    QFETCH(QByteArray, abimees);
    QFETCH(PupilJournal::State, etat);
    QFETCH(int, questions);
    QFETCH(int, nbAbimees);
    QFETCH(QString, debutDuTexte);
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    using journalFixtures::Play;
    journalFixtures::writeJournal(env, QStringLiteral("Léa"),
                                  Play(12, journalFixtures::day(2))
                                      .wrong("45 + 9", "54", "64", "+ 10")
                                      .right("45 + 9", "54")
                                      .right("7 + 9", "16")
                                      .lines,
                                  abimees);
    // A folder where the file would be: there, and no file to read.
    QVERIFY(QDir(env.files.directory()).mkpath(QStringLiteral("journal/Zoé.csv")));

    const ClassJournals journaux(env.files);
    // The journal is read by the first call to pupil(), even on a const ClassJournals. isRead
    // turns true only then.
    QVERIFY(!journaux.isRead(eleve));
    const PupilJournal &j = journaux.pupil(eleve);
    QVERIFY(journaux.isRead(eleve));
    QCOMPARE(j.state, etat);
    // 45 + 9 with its retry is one question and 7 + 9 another, giving 2.
    QCOMPARE(j.of(12) ? j.of(12)->questions : 0, questions);
    QCOMPARE(j.damaged, nbAbimees);
    const QString texte = errorTexts::pupilDetail(eleve, 12, j);
    QVERIFY2(texte.startsWith(debutDuTexte), qPrintable(texte));
    // The text mentions damaged lines only when some were skipped.
    QCOMPARE(texte.contains(QStringLiteral("lignes abîmées")), nbAbimees > 0);
    // Read once: the file gone, the window still shows what it read.
    QFile::remove(env.files.path(QStringLiteral("journal/Léa.csv")));
    QCOMPARE(journaux.pupil(eleve).state, etat);
}

// What the teacher reads: the pupil's detail, the class's view and the tooltip's lines.
void TestClassReport::errorViewTexts()
{
    using journalFixtures::day;
    using journalFixtures::Play;
    // Léa's questions start at 3000, 5000 and 1500 ms, so the median is 3000. Only 7 + 9 is right
    // first time: 1 of 3, shown as 33 %.
    TestEnv env;
    fixtures::writeList(env, QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")});
    journalFixtures::writeJournal(
        env, QStringLiteral("Léa"),
        Play(12, day(2))
                .wrong("45 + 9", "54", "64", "+ 10", 3000)
                .right("45 + 9", "54", 1000)
                .wrong("38 + 9", "47", "57", "+ 10", 5000)
                .wrong("38 + 9", "47", "46", "- 1")
                .right("38 + 9", "47")
                .right("7 + 9", "16", 1500)
                .lines +
            Play(12, day(3), answerJournal::kReview).right("45 + 9", "54").right("38 + 9", "47").lines);
    journalFixtures::writeJournal(
        env, QStringLiteral("Zoé"),
        Play(12, day(2)).wrong("8 + 9", "17", "27", "+ 10").right("8 + 9", "17").lines);
    journalFixtures::writeJournal(env, QStringLiteral("Hugo"), Play(7, day(2)).right("3 x 4", "12").lines);
    const ClassJournals journaux(env.files);

    QCOMPARE(errorTexts::pupilDetail(QStringLiteral("Léa"), 12, journaux.pupil(QStringLiteral("Léa"))),
             QStringLiteral("Léa au calcul 12, dans ses séries (les révisions à part, en bas)\n"
                            "Juste du premier coup : 1 question sur 3 (33 %)\n"
                            "Temps médian de réponse : 3,0 s\n"
                            "Mauvaises réponses, par règle :\n"
                            "   + 10 : 2 fois\n"
                            "   - 1 : 1 fois\n"
                            "Les 2 dernières questions manquées, la plus récente d'abord :\n"
                            "   38 + 9 = 47 — cliqué 57 (+ 10), puis 46 (- 1)\n"
                            "   45 + 9 = 54 — cliqué 64 (+ 10)\n"
                            "Révisions : 2 questions revues, 2 justes du premier coup."));
    // One missed question takes the singular heading, and no review reads "aucune".
    QCOMPARE(errorTexts::pupilDetail(QStringLiteral("Zoé"), 12, journaux.pupil(QStringLiteral("Zoé"))),
             QStringLiteral("Zoé au calcul 12, dans ses séries (les révisions à part, en bas)\n"
                            "Juste du premier coup : 0 question sur 1 (0 %)\n"
                            "Temps médian de réponse : 2,0 s\n"
                            "Mauvaises réponses, par règle :\n"
                            "   + 10 : 1 fois\n"
                            "La dernière question manquée :\n"
                            "   8 + 9 = 17 — cliqué 27 (+ 10)\n"
                            "Révisions : aucune."));
    // Hugo has a journal, but only of 7. The detail for 12 says so in one line, and his tooltip is
    // empty.
    QCOMPARE(errorTexts::pupilDetail(QStringLiteral("Hugo"), 12, journaux.pupil(QStringLiteral("Hugo"))),
             QStringLiteral("Hugo au calcul 12, dans ses séries (les révisions à part, en bas)\n"
                            "Le journal ne garde aucune série de ce calcul."));
    QCOMPARE(
        errorTexts::tooltipLines(journaux.pupil(QStringLiteral("Léa")).of(12)),
        QStringLiteral("Juste du premier coup : 1 question sur 3 (33 %)\nTemps médian de réponse : 3,0 s"));
    QCOMPARE(errorTexts::tooltipLines(journaux.pupil(QStringLiteral("Hugo")).of(12)), QString());

    // Léa is named twice and Théo has no journal. Counted once, Léa and Zoé make 2 pupils with
    // answers and 3 + 1 = 4 wrong clicks.
    const ClassJournals::ClassView classe =
        journaux.calculation({QStringLiteral("Léa"), QStringLiteral("Théo"), QStringLiteral("Zoé"),
                              QStringLiteral("Hugo"), QStringLiteral("Léa")},
                             12);
    QCOMPARE(classe.pupilsWithAnswers, 2);
    QCOMPARE(classe.wrongClicks, 4);
    QCOMPARE(errorTexts::classDetail(12, QStringLiteral("Ajouter 9"), classe),
             QStringLiteral("Calcul 12, Ajouter 9 : les mauvaises réponses de la classe\n"
                            "2 élèves ont joué ce calcul (les révisions ne comptent pas). "
                            "Chaque règle, et qui l'a le plus cliquée :\n"
                            "   + 10 : 3 fois — surtout Léa (2), Zoé (1)\n"
                            "   - 1 : 1 fois — surtout Léa (1)"));
    // Without a title the heading drops it, and a calculation no journal holds gets one line.
    QCOMPARE(errorTexts::classDetail(40, QString(), journaux.calculation({QStringLiteral("Léa")}, 40)),
             QStringLiteral("Calcul 40 : les mauvaises réponses de la classe\n"
                            "Aucun journal d'élève ne garde de série de ce calcul."));
}

// Tenths of a second, halves to even as every rounding of the program.
void TestClassReport::secondsShown_data()
{
    // Times are shown in seconds with a decimal comma and one decimal. 61000 ms stays "61,0 s" and
    // is not turned into minutes.
    QTest::addColumn<qint64>("millis");
    QTest::addColumn<QString>("texte");
    QTest::addRow("zero") << qint64(0) << "0,0 s";
    QTest::addRow("tenths") << qint64(3449) << "3,4 s";
    // 3450 ms is 3.45 s, a half, and rounds to the even 3,4; 3550 ms rounds to 3,6.
    QTest::addRow("half down to even") << qint64(3450) << "3,4 s";
    QTest::addRow("half up to even") << qint64(3550) << "3,6 s";
    QTest::addRow("a minute") << qint64(61000) << "61,0 s";
}

void TestClassReport::secondsShown()
{
    QFETCH(qint64, millis);
    QFETCH(QString, texte);
    QCOMPARE(errorTexts::seconds(millis), texte);
}

// Runs every test slot with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestClassReport)
#include "tst_class_report.moc"
