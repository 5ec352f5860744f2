// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_deletion.h"
#include "safe_names.h"
#include "text_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using Outcome = ResultsDeletion::Outcome;
using Files = QMap<QString, QByteArray>;

Q_DECLARE_METATYPE(Outcome)

namespace {

const QByteArray kRecord = " 7 Ajouter 9\r\n  18   90   62  12/03/2024\r\n\r\n";
const QByteArray kOutside = "not the program's";

/// Every entry of the folder: a file with its bytes (Windows-1252 shown as UTF-8, so that the
/// tables below read naturally), a folder as "<dossier>".
Files snapshot(const QString &dir)
{
    Files files;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        QFile file(it.filePath());
        files[it.fileName()] =
            it.fileInfo().isDir()
                ? QByteArray("<dossier>")
                : (file.open(QIODevice::ReadOnly) ? TextFiles::decode(file.readAll()).toUtf8() : "?");
    }
    return files;
}

void write(const QString &dir, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(QDir(dir).filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TextFiles::encode(QString::fromUtf8(it.value())));
    }
}

/// A folder that QFile::remove() cannot delete, even for root, standing under a file's name.
void block(const QString &dir, const QString &name)
{
    QFile::remove(QDir(dir).filePath(name));
    QVERIFY(QDir(dir).mkpath(name + QStringLiteral("/inside")));
}

} // namespace

class TestResultsDeletion : public QObject {
    Q_OBJECT
  private slots:
    void cascade_data()
    {
        QTest::addColumn<QChar>("op"); // 'A' one pupil, 'B' whole class
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<Files>("before");
        QTest::addColumn<QString>("blocked"); // a name that cannot be deleted, or empty
        QTest::addColumn<Files>("after");
        QTest::addColumn<Outcome>("outcome");

        const Files twoClasses{{"CLASSES.txt", "CE1\r\nCM1\r\n"},
                               {"ELEVESCE1.txt", "Zoé\r\n"},
                               {"Zoé.txt", kRecord},
                               {"DEFAUT.txt", "CM1\r\nTom\r\n"}};
        Files leaTom = twoClasses;
        leaTom.insert({{"ELEVESCM1.txt", "Léa\r\nTom\r\n"}, {"Léa.txt", kRecord}, {"Tom.txt", kRecord}});

        Files after = leaTom;
        after.remove("Léa.txt");
        after["ELEVESCM1.txt"] = "Tom\r\n";
        QTest::addRow("A, class keeps other pupils") << QChar('A') << "Léa"
                                                     << "CM1" << leaTom << "" << after << Outcome::Done;

        Files tomAlone = after;
        Files afterTom = twoClasses;
        afterTom["CLASSES.txt"] = "CE1\r\n";
        QTest::addRow("A, last pupil of a class among others")
            << QChar('A') << "Tom"
            << "CM1" << tomAlone << "" << afterTom << Outcome::ClassEmptied;

        const Files onlyClass{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Tom\r\n"}, {"Tom.txt", kRecord}};
        QTest::addRow("A, only pupil of the only class")
            << QChar('A') << "Tom"
            << "CM1" << onlyClass << "" << Files{} << Outcome::ClassEmptied;

        const Files withEmptyLines{
            {"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "\r\nLéa\r\n\r\nTom\r\n"}, {".txt", kRecord}};
        Files afterEmpty = withEmptyLines;
        afterEmpty["ELEVESCM1.txt"] = "Léa\r\nTom\r\n";
        QTest::addRow("A, empty pupil label drops empty lines only")
            << QChar('A') << ""
            << "CM1" << withEmptyLines << "" << afterEmpty << Outcome::Done;

        const Files twice{{"CLASSES.txt", "CM1\r\n"},
                          {"ELEVESCM1.txt", "Léa\r\nléa\r\nLéa\r\n"},
                          {"Léa.txt", kRecord},
                          {"léa.txt", kRecord}};
        const Files afterTwice{
            {"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "léa\r\n"}, {"léa.txt", kRecord}};
        QTest::addRow("A, every equal line goes, case counts")
            << QChar('A') << "Léa"
            << "CM1" << twice << "" << afterTwice << Outcome::Done;

        const Files onlyTwice{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Tom\r\nTom\r\n"}};
        QTest::addRow("A, list left empty goes with its class")
            << QChar('A') << "Tom"
            << "CM1" << onlyTwice << "" << Files{} << Outcome::ClassEmptied;

        const Files noList{{"CLASSES.txt", "CM1\r\n"}, {"Tom.txt", kRecord}};
        QTest::addRow("A, class without pupil list")
            << QChar('A') << "Tom"
            << "CM1" << noList << "" << Files{{"CLASSES.txt", "CM1\r\n"}} << Outcome::Done;

        const Files escaping{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "../Léa\r\nTom\r\n"}};
        Files afterEscaping = escaping;
        afterEscaping["ELEVESCM1.txt"] = "Tom\r\n";
        QTest::addRow("A, unsafe pupil name leaves the list only")
            << QChar('A') << "../Léa"
            << "CM1" << escaping << "" << afterEscaping << Outcome::Done;
        const Files starClass{{"CLASSES.txt", "*\r\n"}, {"ELEVES*.txt", "Tom\r\n"}, {"Tom.txt", kRecord}};
        Files afterStar = starClass;
        afterStar.remove("Tom.txt");
        QTest::addRow("A, unsafe class name touches no list")
            << QChar('A') << "Tom"
            << "*" << starClass << "" << afterStar << Outcome::Done;
        QTest::addRow("B, unsafe class name touches nothing")
            << QChar('B') << ""
            << "*" << starClass << "" << starClass << Outcome::NoList;

        Files afterClass = twoClasses;
        afterClass["CLASSES.txt"] = "CE1\r\n";
        Files leaTomSam = leaTom;
        leaTomSam["ELEVESCM1.txt"] = "Léa\r\nSam\r\nTom\r\n"; // Sam has no results file
        QTest::addRow("B, a class among others")
            << QChar('B') << ""
            << "CM1" << leaTomSam << "" << afterClass << Outcome::ClassEmptied;
        QTest::addRow("B, the only class") << QChar('B') << ""
                                           << "CM1" << onlyClass << "" << Files{} << Outcome::ClassEmptied;
        QTest::addRow("B, class without pupil list") << QChar('B') << ""
                                                     << "CM1" << noList << "" << noList << Outcome::NoList;

        Files handMade{
            {"CLASSES.txt", "CE1\r\nCM1\r\n"},
            {"ELEVESCM1.txt", "CLASSES\r\ndefaut\r\nNbFichier\r\nELEVESCE1\r\n../Léa\r\n\r\nFichier 7\r\n"},
            {"DEFAUT.txt", "CM1\r\n\r\n"},
            {"NbFichier.txt", "7\r\n"},
            {"ELEVESCE1.txt", "Zoé\r\n"},
            {"Fichier 7.txt", "description\r\n"},
            {".txt", kRecord}};
        Files afterHandMade = handMade;
        afterHandMade.remove("ELEVESCM1.txt");
        afterHandMade["CLASSES.txt"] = "CE1\r\n";
        QTest::addRow("B, lines naming no results file are skipped")
            << QChar('B') << ""
            << "CM1" << handMade << "" << afterHandMade << Outcome::ClassEmptied;

        // A file that cannot be deleted stops everything that depends on it.
        Files blockedLea = leaTom;
        blockedLea["Léa.txt"] = "<dossier>";
        QTest::addRow("A, results file cannot be deleted")
            << QChar('A') << "Léa"
            << "CM1" << leaTom << "Léa.txt" << blockedLea << Outcome::Error;
        Files blockedTom = leaTom;
        blockedTom.remove("Léa.txt");
        blockedTom["Tom.txt"] = "<dossier>";
        QTest::addRow("B, second results file cannot be deleted")
            << QChar('B') << ""
            << "CM1" << leaTom << "Tom.txt" << blockedTom << Outcome::Error;
    }
    void cascade()
    {
        QFETCH(QChar, op);
        QFETCH(QString, pupil);
        QFETCH(QString, klass);
        QFETCH(Files, before);
        QFETCH(QString, blocked);
        QFETCH(Files, after);
        QFETCH(Outcome, outcome);

        // The working folder sits inside another one holding files a name like "../Léa" would reach.
        QTemporaryDir root;
        const Files outside{{"Léa.txt", kOutside}, {"ELEVESx.txt", kOutside}};
        write(root.path(), outside);
        QVERIFY(QDir(root.path()).mkdir("travail"));
        const QString dir = root.filePath("travail");
        write(dir, before);
        if (!blocked.isEmpty())
            block(dir, blocked);

        const TextFiles files(dir);
        const ResultsDeletion deletion(files);
        const ResultsDeletion::Issue issue =
            op == QLatin1Char('A') ? deletion.supprimerEleve(pupil, klass) : deletion.supprimerClasse(klass);

        QCOMPARE(issue.outcome, outcome);
        QCOMPARE(snapshot(dir), after);
        Files stillOutside = outside;
        stillOutside["travail"] = "<dossier>";
        QCOMPARE(snapshot(root.path()), stillOutside);
        if (outcome == Outcome::Error)
            QVERIFY2(issue.message.contains(blocked), qPrintable(issue.message));
        else
            QVERIFY(issue.message.isEmpty());
    }

    void noLimitOnListLengths()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QStringList pupils, classes;
        for (int i = 0; i < 60; ++i) {
            pupils << QStringLiteral("Élève %1").arg(i);
            classes << QStringLiteral("Classe %1").arg(i);
            QVERIFY(files.writeAll(pupils.last() + ".txt", QString::fromLatin1(kRecord)));
        }
        QVERIFY(files.writeLines("ELEVESClasse 45.txt", pupils));
        QVERIFY(files.writeLines("CLASSES.txt", classes));
        const ResultsDeletion deletion(files);

        QCOMPARE(deletion.supprimerEleve("Élève 55", "Classe 45").outcome, Outcome::Done);
        pupils.removeAll("Élève 55");
        QCOMPARE(files.readLines("ELEVESClasse 45.txt"), pupils);

        QCOMPARE(deletion.supprimerClasse("Classe 45").outcome, Outcome::ClassEmptied);
        for (const QString &pupil : pupils)
            QVERIFY2(!files.exists(pupil + ".txt"), qPrintable(pupil));
        classes.removeAll("Classe 45");
        QCOMPARE(files.readLines("CLASSES.txt"), classes);
    }
};

QTEST_GUILESS_MAIN(TestResultsDeletion)
#include "tst_results_deletion.moc"
