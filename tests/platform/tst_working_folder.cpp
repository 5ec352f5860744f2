// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <QTest>

using safeNames::Verdict;

// The `_data` slots build tables and QTest runs the slot of the same name once for each row, so
// the name builders and judges are checked against many names with one body of code. QFETCH takes
// the row's values by column name.
class TestWorkingFolder : public QObject {
    Q_OBJECT
  private slots:
    // The folder's lock and QLockFile's file beside it are never the file of a class or a pupil,
    // whatever the case: the names built from them all end in ".txt".
    void noNameLeadsToTheLockFiles_data()
    {
        // "nom" is the raw name, given unchanged to both path builders.
        QTest::addColumn<QString>("nom");
        // `addRow("%s")` labels each row with the name itself, so a failing row shows which
        // spelling reached the lock.
        for (const char *nom :
             {".rapidomath", ".rapidomath.lock", ".RAPIDOMATH.LOCK", ".rapidomath.lock.rmlock"})
            QTest::addRow("%s", nom) << QString::fromLatin1(nom);
    }
    // Both built names must exist and differ from the lock and its ".rmlock" companion. The
    // comparison ignores case, so a file system that ignores case could not confuse them either.
    void noNameLeadsToTheLockFiles()
    {
        QFETCH(QString, nom);
        const QString lock = workingFolder::lock();
        // This is the premise of the test. Because the lock ends in ".lock", a built name ending
        // in ".txt" can never be equal to it.
        QVERIFY(lock.endsWith(QStringLiteral(".lock")));
        for (const std::optional<QString> &fichier :
             {workingFolder::pupilList(nom), workingFolder::results(nom)}) {
            // The dot names must be accepted, not refused. A refusal would also keep them away
            // from the lock, but it would fail here.
            QVERIFY(fichier);
            for (const QString &ours : {lock, lock + QStringLiteral(".rmlock")})
                QVERIFY2(fichier->compare(ours, Qt::CaseInsensitive) != 0, qPrintable(*fichier));
        }
    }

    // Whatever file it names: the name would lead out of the folder or cannot be written.
    void refusesNamesThatCannotNameAFile_data()
    {
        // "verdict" is what both judges must return for the name.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Verdict>("verdict");
        // An empty name has its own verdict rather than ForbiddenCharacter.
        QTest::addRow("empty") << "" << Verdict::Empty;
        // There are nine signs. Each one is put between "CM" and "x" (for example "CM/x"), so a
        // sign in the middle of a name is caught, not only a leading one.
        const QString interdits = QStringLiteral("/\\:*?\"<>|");
        for (QChar c : interdits)
            QTest::addRow("sign %c", c.toLatin1())
                << QStringLiteral("CM%1x").arg(c) << Verdict::ForbiddenCharacter;
        // A parent-folder path is refused through its slash, so it gets the same verdict as any
        // forbidden sign.
        QTest::addRow("parent folder") << "../CLASSES" << Verdict::ForbiddenCharacter;
        QTest::addRow("tab") << "Paul\tDupont" << Verdict::ForbiddenCharacter;
        QTest::addRow("line feed") << "Paul\nDupont" << Verdict::ForbiddenCharacter;
        // The string is built from a QChar because a string literal would end at the nul and leave
        // only "".
        QTest::addRow("nul") << QString(QChar(0)) + "x" << Verdict::ForbiddenCharacter;
        // 0x7f (DEL) is a control character outside the C0 range and is still refused.
        QTest::addRow("delete") << "x\x7f" << Verdict::ForbiddenCharacter;
        // U+0085 is a C1 control character and is refused like tabs and line feeds.
        QTest::addRow("C1 control") << QString("x") + QChar(0x85) << Verdict::ForbiddenCharacter;
        QTest::addRow("letter outside the code page") << "Łukasz" << Verdict::NotEncodable;
        QTest::addRow("emoji") << "Zoé 😀" << Verdict::NotEncodable;
        // This name is one byte over kOctetsMax using one-byte letters. The "longest" row of the
        // accepted names is the limit itself.
        QTest::addRow("too long") << QString(safeNames::kOctetsMax + 1, 'a') << Verdict::TooLong;
        // Accented letters take two bytes in a file name.
        QTest::addRow("too long in bytes")
            << QString(safeNames::kOctetsMax / 2 + 1, QChar(0xE9)) << Verdict::TooLong;
    }
    // Class and pupil judges agree on these names, and every verdict has a message to show. Both
    // builders return nullopt rather than a path.
    void refusesNamesThatCannotNameAFile()
    {
        QFETCH(QString, nom);
        QFETCH(Verdict, verdict);
        QCOMPARE(safeNames::judgeClass(nom), verdict);
        QCOMPARE(safeNames::judgePupil(nom), verdict);
        QVERIFY(!safeNames::refusalMessage(verdict).isEmpty());
        QCOMPARE(workingFolder::pupilList(nom), std::nullopt);
        QCOMPARE(workingFolder::results(nom), std::nullopt);
    }

    // A class is judged by "ELEVES" + name + ".txt", a pupil by name + ".txt": each row says
    // which of the two is refused, with the classes and pupils already listed in the folder.
    void judgesEachNameByItsOwnFile_data()
    {
        // "nom" is judged once as a class and once as a pupil.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("listes"); // the classes, or for a class the pupils, listed
        // "commeClasse" is the expected judgeClass verdict with "listes" given.
        QTest::addColumn<Verdict>("commeClasse");
        // "commeEleve" is the expected judgePupil verdict with "listes" given.
        QTest::addColumn<Verdict>("commeEleve");
        // "aucun" is used for rows whose verdict does not depend on any listed name.
        const QStringList aucun;
        const QStringList cm1{"CM1"};
        // As a class, "CLASSES" builds "ELEVESCLASSES.txt", which is harmless. As a pupil, its
        // results would be "CLASSES.txt", the class list itself.
        QTest::addRow("class list") << "CLASSES" << aucun << Verdict::Safe << Verdict::Reserved;
        // The reserved names match without regard to case.
        QTest::addRow("class list, lower case") << "classes" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("default pupil") << "Defaut" << aucun << Verdict::Safe << Verdict::Reserved;
        // A pupil named this would have "NBFICHIER.txt", the chosen-calculation file, as results.
        // It is reserved whatever the case.
        QTest::addRow("last calculation") << "NBFICHIER" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("teacher password setting")
            << "MotDePasse" << aucun << Verdict::Safe << Verdict::Reserved;
        // "Fichier", a blank and a number is a reserved pupil name. The next rows pin the form
        // down.
        QTest::addRow("a description") << "Fichier 12" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("a description, lower case")
            << "fichier 7" << aucun << Verdict::Safe << Verdict::Reserved;
        // A minus sign may take the place of the blank before the number.
        QTest::addRow("a description of a negative number")
            << "Fichier-3" << aucun << Verdict::Safe << Verdict::Reserved;
        // The near misses "Fichiers", "Fichier A" and a double blank show that only that exact
        // form is reserved.
        QTest::addRow("harmless beginning Fichier") << "Fichiers" << aucun << Verdict::Safe << Verdict::Safe;
        QTest::addRow("Fichier and a word") << "Fichier A" << aucun << Verdict::Safe << Verdict::Safe;
        QTest::addRow("Fichier and two blanks") << "Fichier  1" << aucun << Verdict::Safe << Verdict::Safe;
        QTest::addRow("harmless beginning Classes") << "Classes A" << aucun << Verdict::Safe << Verdict::Safe;
        // With CM1 listed, a pupil "ELEVESCM1" would have "ELEVESCM1.txt" as results, which is
        // CM1's pupil list.
        QTest::addRow("pupil list of a listed class")
            << "ELEVESCM1" << cm1 << Verdict::Safe << Verdict::Reserved;
        // The match with the listed class ignores case.
        QTest::addRow("pupil list of a listed class, other case")
            << "elevescm1" << cm1 << Verdict::Safe << Verdict::Reserved;
        // CM2 is not listed, so "ELEVESCM2.txt" is no list yet and the pupil is accepted.
        QTest::addRow("ELEVES and a class not listed")
            << "ELEVESCM2" << cm1 << Verdict::Safe << Verdict::Safe;
        // Only "ELEVES" followed by a listed class clashes. Here the surname does not match any
        // class.
        QTest::addRow("surname beginning Eleves") << "Eleves Martin" << cm1 << Verdict::Safe << Verdict::Safe;
        // "ELEVES" alone would need a class with an empty name.
        QTest::addRow("ELEVES alone") << "ELEVES" << cm1 << Verdict::Safe << Verdict::Safe;
        // Device names are refused for pupils whatever follows them: lower case, a trailing blank,
        // or an extension as in "prn.abc".
        QTest::addRow("device") << "CON" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("device, lower case") << "nul" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("device and a blank") << "AUX " << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("device and an extension") << "prn.abc" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("console input") << "CONIN$" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("serial port") << "Com7" << aucun << Verdict::Safe << Verdict::Reserved;
        QTest::addRow("printer port") << "LPT1" << aucun << Verdict::Safe << Verdict::Reserved;
        // U+00B2 is the superscript two. "COM" followed by it is refused like COM7 in the next
        // row.
        QTest::addRow("port with a superscript")
            << "COM\u00B2" << aucun << Verdict::Safe << Verdict::Reserved;
        // ".." is accepted: "..." + "txt" gives "...txt", an ordinary file name, not the parent
        // folder.
        QTest::addRow("dots only") << ".." << aucun << Verdict::Safe << Verdict::Safe;
        // For a class, the pupils listed: its list may not be one of their results files.
        QTest::addRow("class whose list is a pupil's results")
            << "CE2" << QStringList{"Paul", "ELEVESCE2"} << Verdict::PupilResults << Verdict::Safe;
        // Pupil names are matched against the class without regard to case.
        QTest::addRow("class whose list is a pupil's results, other case")
            << "ce2" << QStringList{"ElevesCE2"} << Verdict::PupilResults << Verdict::Safe;
        // A pupil named after another class's list ("ELEVESCE1") does not block CE2.
        QTest::addRow("class and a pupil named like another list")
            << "CE2" << QStringList{"ELEVESCE1"} << Verdict::Safe << Verdict::Safe;
    }
    // The verdicts depend on "listes". The path builders below do not see those lists.
    void judgesEachNameByItsOwnFile()
    {
        QFETCH(QString, nom);
        QFETCH(QStringList, listes);
        QFETCH(Verdict, commeClasse);
        QFETCH(Verdict, commeEleve);
        QCOMPARE(safeNames::judgeClass(nom, listes), commeClasse);
        QCOMPARE(safeNames::judgePupil(nom, listes), commeEleve);
        // No refused row uses PupilResults, so its message is checked here.
        QVERIFY(!safeNames::refusalMessage(Verdict::PupilResults).isEmpty());
        // Without the lists, only the file itself counts: what the file names are built on.
        QCOMPARE(workingFolder::pupilList(nom), std::optional<QString>("ELEVES" + nom + ".txt"));
        // results follows the list-free pupil verdict. This can differ from commeEleve, because
        // that verdict depended on "listes".
        if (safeNames::judgePupil(nom) == Verdict::Safe)
            QCOMPARE(workingFolder::results(nom), std::optional<QString>(nom + ".txt"));
        else
            QCOMPARE(workingFolder::results(nom), std::nullopt);
    }

    // Accepted names must come back inside the built paths exactly as given, blanks and case
    // included.
    void acceptsOrdinaryNamesUnchanged_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addRow("class") << "CM1";
        QTest::addRow("same class in lower case") << "cm1";
        QTest::addRow("accents and ligatures") << "Élodie Dupré-Cœur";
        QTest::addRow("euro sign") << "€";
        // Outer and inner blanks are kept; they are not trimmed away.
        QTest::addRow("outer and inner blanks") << "  CE2  B ";
        QTest::addRow("leading dot") << ".x";
        QTest::addRow("apostrophe") << "N'Diaye";
        QTest::addRow("close to the class list") << "CLASSES2";
        // The accent makes it a name other than the reserved "Defaut".
        QTest::addRow("accent makes it another name") << "Défaut";
        // Only single digits make port devices: COM10 is accepted, and so is LPT0.
        QTest::addRow("close to a device") << "COM10";
        QTest::addRow("port zero is no device") << "LPT0";
        QTest::addRow("device name inside") << "CONS";
        // A device name after a dot is harmless. Only a device name at the start is refused.
        QTest::addRow("device name after a dot") << "x.CON";
        // This is exactly kOctetsMax one-byte letters, the largest name accepted.
        QTest::addRow("longest") << QString(safeNames::kOctetsMax, 'a');
    }
    // Every name here must pass both judges even with lists given.
    void acceptsOrdinaryNamesUnchanged()
    {
        QFETCH(QString, nom);
        const QStringList classes{"CE1", "CE2"};
        // The pupils given ("Paul", "ELEVESCE1") clash with none of these class names.
        QCOMPARE(safeNames::judgeClass(nom, {"Paul", "ELEVESCE1"}), Verdict::Safe);
        QCOMPARE(safeNames::judgePupil(nom, classes), Verdict::Safe);
        // An optional compares directly with a QString, so nullopt would fail this comparison.
        QCOMPARE(workingFolder::pupilList(nom), "ELEVES" + nom + ".txt");
        QCOMPARE(workingFolder::results(nom), nom + ".txt");
    }

    // A journal is named where the pupil's results may be, and nowhere else.
    void journalFollowsTheResults_data()
    {
        // "journal" is the expected journal path relative to the folder.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("journal"); // empty: none
        // A journal path is "journal/" followed by the name and ".csv".
        QTest::addRow("ordinary") << "Zoé"
                                  << "journal/Zoé.csv";
        QTest::addRow("outer blanks kept") << " Léa "
                                           << "journal/ Léa .csv";
        QTest::addRow("leading out of the folder") << "../Zoé"
                                                   << "";
        QTest::addRow("a program file") << "CLASSES"
                                        << "";
        QTest::addRow("the pupil list of a listed class") << "ELEVESCM1"
                                                          << "";
    }
    // The overloads that take TextFiles judge against what the folder lists.
    void journalFollowsTheResults()
    {
        QFETCH(QString, nom);
        QFETCH(QString, journal);
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        // Listing CM1 is what makes the "ELEVESCM1" row refused. Without this line that row would
        // get a journal.
        QVERIFY(files.writeLines(workingFolder::classList(), {QStringLiteral("CM1")}));
        const std::optional<QString> attendu =
            journal.isEmpty() ? std::nullopt : std::optional<QString>(journal);
        QCOMPARE(workingFolder::journal(files, nom), attendu);
        // results and journal agree on whether the name is usable.
        QCOMPARE(workingFolder::results(files, nom).has_value(), attendu.has_value());
    }

    // "NbFichier.txt" as another copy of the program may have left it.
    void chosenCalculation_data()
    {
        // "content" holds the raw bytes of the file.
        QTest::addColumn<QByteArray>("content");
        // "number" is the value that readChosenCalculation must return for those bytes.
        QTest::addColumn<int>("number");
        // The number is read from the leading blanks, an optional sign and the digits that follow.
        // It stops at the first letter.
        QTest::addRow("as written") << QByteArray("64") << 64;
        QTest::addRow("with CR LF") << QByteArray("7\r\n") << 7;
        QTest::addRow("leading blanks") << QByteArray("  12") << 12;
        QTest::addRow("digits up to a letter") << QByteArray("12abc") << 12;
        QTest::addRow("a sign") << QByteArray("-3") << -3;
        QTest::addRow("blank between digits, read as everywhere") << QByteArray("1 2") << 12;
        // Bytes with no digit read as 0, the same as an empty file.
        QTest::addRow("no digit") << QByteArray("abc") << 0;
        QTest::addRow("empty") << QByteArray("") << 0;
    }
    // The file is first absent, then written raw, then written by the program.
    void chosenCalculation()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        // An absent file gives nullopt, unlike an empty file, which gives 0.
        QCOMPARE(workingFolder::readChosenCalculation(files), std::nullopt);
        // The file is written with QFile so that it holds exactly the bytes of the row, CR LF
        // included.
        QFile file(files.path(workingFolder::chosenCalculation()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(workingFolder::readChosenCalculation(files), number);
        // Writing then reading the text back shows the number is stored as bare digits.
        QVERIFY(workingFolder::writeChosenCalculation(files, 77));
        QCOMPARE(workingFolder::readChosenCalculationText(files), QStringLiteral("77"));
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "tst_working_folder.moc"
