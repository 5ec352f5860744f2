// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <QTest>

using safeNames::Verdict;

class TestWorkingFolder : public QObject {
    Q_OBJECT
  private slots:
    void refusesNamesThatCouldMisuseAPath_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Verdict>("verdict");
        QTest::addRow("empty") << "" << Verdict::Empty;
        const QString interdits = QStringLiteral("/\\:*?\"<>|");
        for (QChar c : interdits)
            QTest::addRow("sign %c", c.toLatin1())
                << QStringLiteral("CM%1x").arg(c) << Verdict::ForbiddenCharacter;
        QTest::addRow("parent folder") << "../CLASSES" << Verdict::ForbiddenCharacter;
        QTest::addRow("tab") << "Paul\tDupont" << Verdict::ForbiddenCharacter;
        QTest::addRow("line feed") << "Paul\nDupont" << Verdict::ForbiddenCharacter;
        QTest::addRow("nul") << QString(QChar(0)) + "x" << Verdict::ForbiddenCharacter;
        QTest::addRow("delete") << "x\x7f" << Verdict::ForbiddenCharacter;
        QTest::addRow("C1 control") << QString("x") + QChar(0x85) << Verdict::ForbiddenCharacter;
        QTest::addRow("dot") << "." << Verdict::OnlyDots;
        QTest::addRow("two dots") << ".." << Verdict::OnlyDots;
        QTest::addRow("four dots") << "...." << Verdict::OnlyDots;
        QTest::addRow("class list") << "CLASSES" << Verdict::Reserved;
        QTest::addRow("class list, lower case") << "classes" << Verdict::Reserved;
        QTest::addRow("default pupil") << "Defaut" << Verdict::Reserved;
        QTest::addRow("last calculation") << "NBFICHIER" << Verdict::Reserved;
        QTest::addRow("teacher password setting") << "MotDePasse" << Verdict::Reserved;
        QTest::addRow("a pupil list") << "ELEVESCM1" << Verdict::Reserved;
        QTest::addRow("a pupil list, mixed case") << "eLeVes" << Verdict::Reserved;
        QTest::addRow("a description file") << "Fichier 12" << Verdict::Reserved;
        QTest::addRow("description prefix, lower case") << "fichiers" << Verdict::Reserved;
        QTest::addRow("device") << "CON" << Verdict::Reserved;
        QTest::addRow("device, lower case") << "nul" << Verdict::Reserved;
        QTest::addRow("serial port") << "Com7" << Verdict::Reserved;
        QTest::addRow("printer port") << "LPT1" << Verdict::Reserved;
        QTest::addRow("letter outside the code page") << "Łukasz" << Verdict::NotEncodable;
        QTest::addRow("emoji") << "Zoé 😀" << Verdict::NotEncodable;
        QTest::addRow("too long") << QString(safeNames::kOctetsMax + 1, 'a') << Verdict::TooLong;
        // Accented letters take two bytes in a file name.
        QTest::addRow("too long in bytes")
            << QString(safeNames::kOctetsMax / 2 + 1, QChar(0xE9)) << Verdict::TooLong;
    }
    void refusesNamesThatCouldMisuseAPath()
    {
        QFETCH(QString, nom);
        QFETCH(Verdict, verdict);
        QCOMPARE(safeNames::examiner(nom), verdict);
        QVERIFY(!safeNames::estSur(nom));
        QVERIFY(!safeNames::messageRefus(verdict).isEmpty());
        QCOMPARE(workingFolder::pupilList(nom), std::nullopt);
        QCOMPARE(workingFolder::results(nom), std::nullopt);
    }

    void acceptsOrdinaryNamesUnchanged_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addRow("class") << "CM1";
        QTest::addRow("same class in lower case") << "cm1";
        QTest::addRow("accents and ligatures") << "Élodie Dupré-Cœur";
        QTest::addRow("euro sign") << "€";
        QTest::addRow("outer and inner blanks") << "  CE2  B ";
        QTest::addRow("leading dot") << ".x";
        QTest::addRow("dots with a letter") << "..a";
        QTest::addRow("apostrophe") << "N'Diaye";
        QTest::addRow("close to the pupil lists") << "ELEVE";
        QTest::addRow("close to the class list") << "CLASSES2";
        QTest::addRow("accent makes it another name") << "Défaut";
        QTest::addRow("close to a device") << "COM10";
        QTest::addRow("port zero is no device") << "LPT0";
        QTest::addRow("device name inside") << "CONS";
        QTest::addRow("longest") << QString(safeNames::kOctetsMax, 'a');
    }
    void acceptsOrdinaryNamesUnchanged()
    {
        QFETCH(QString, nom);
        QCOMPARE(safeNames::examiner(nom), Verdict::Safe);
        QCOMPARE(workingFolder::pupilList(nom), "ELEVES" + nom + ".txt");
        QCOMPARE(workingFolder::results(nom), nom + ".txt");
    }

    // "NbFichier.txt" as another copy of the program may have left it.
    void chosenCalculation_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        QTest::addRow("as written") << QByteArray("64") << 64;
        QTest::addRow("with CR LF") << QByteArray("7\r\n") << 7;
        QTest::addRow("leading blanks") << QByteArray("  12") << 12;
        QTest::addRow("digits up to a letter") << QByteArray("12abc") << 12;
        QTest::addRow("a sign") << QByteArray("-3") << -3;
        QTest::addRow("no digit") << QByteArray("abc") << 0;
        QTest::addRow("empty") << QByteArray("") << 0;
    }
    void chosenCalculation()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QCOMPARE(workingFolder::readChosenCalculation(files), std::nullopt);
        QFile file(files.path(workingFolder::chosenCalculation()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(workingFolder::readChosenCalculation(files), number);
        QVERIFY(workingFolder::writeChosenCalculation(files, 77));
        QCOMPARE(workingFolder::readChosenCalculationText(files), QStringLiteral("77"));
    }
};

QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "tst_working_folder.moc"
