// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a class list: files as schools have them (the administration software's export, a
// spreadsheet saved as CSV, tabs, a typed list), hostile ones, the preview and the change.
#include "class_list_reader.h"
#include "import_command.h"
#include "import_plan.h"
#include "text_files.h"
#include "write_guards.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using Order = classListReader::NameOrder;
using Status = ImportPlan::Status;

// This lets NameOrder be the type of a QTest column.
Q_DECLARE_METATYPE(Order)

namespace {

// RAPIDO_FIXTURES is a string literal fixed at build time. The file name is joined to it with "/".
QString fixture(const QString &name)
{
    return QStringLiteral(RAPIDO_FIXTURES "/") + name;
}

/// "name (class)" for each row read, for short tables.
QStringList rowsOf(const classListReader::Reading &reading)
{
    QStringList rows;
    // A row without a class shows only its name, as in the tab-separated list.
    for (const classListReader::Row &row : reading.rows)
        rows << (row.classe.isEmpty() ? row.name : QStringLiteral("%1 (%2)").arg(row.name, row.classe));
    return rows;
}

// Builds "name|class|reason" for the lines with the given status, in plan order. An empty reason
// leaves a trailing bar, as in "Léa MARTIN|CM1 A|".
QStringList linesWith(const ImportPlan &plan, Status status)
{
    QStringList lines;
    for (const ImportPlan::Line &line : plan.lines()) {
        if (line.status == status)
            lines << QStringLiteral("%1|%2|%3").arg(line.name, line.classe, line.reason);
    }
    return lines;
}

} // namespace

// Each test starts from a fresh QTemporaryDir, so the folders do not carry over from one test to
// the next.
class TestClassListImport : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives a fixture, the name order, the rows read and the format sentence the reader
    // reports.
    void readsRealFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("format");
        // Names keep the case the file gives them, and FirstLast puts the first name first.
        QTest::addRow("administration export, semicolons, Windows-1252")
            << "export_ecole_cp1252.csv" << Order::FirstLast
            << QStringList{"Léa MARTIN (CM1 A)", "Aïcha N'GUESSAN (CM1 A)", "Noël LEFÈVRE (CE1/CE2)",
                           "Jean-Baptiste DUPONT (CM1 A)"}
            << "tableur (;), Windows-1252";
        // LastFirst swaps the two parts, so "Léa MARTIN" becomes "MARTIN Léa".
        QTest::addRow("the same, family name first")
            << "export_ecole_cp1252.csv" << Order::LastFirst
            << QStringList{"MARTIN Léa (CM1 A)", "N'GUESSAN Aïcha (CM1 A)", "LEFÈVRE Noël (CE1/CE2)",
                           "DUPONT Jean-Baptiste (CM1 A)"}
            << "tableur (;), Windows-1252";
        QTest::addRow("UTF-8 with its mark, commas, quotes")
            << "liste_utf8_bom.csv" << Order::FirstLast
            << QStringList{"Zoé Brun-Lacroix (CE2)", "Élise de la Fontaine (CE2)", "Ömer Yılmaz (CE2)"}
            << "tableur (,), UTF-8";
        // Without a class column, each row shows the name alone.
        QTest::addRow("tabs, titles in capitals, no class")
            << "liste_tabulations.txt" << Order::FirstLast << QStringList{"Louis Petit", "Inès Grand"}
            << "tableur (tabulations), Windows-1252";
        // A typed line with a single word stays a one-word name ("Chloé").
        QTest::addRow("a list typed by hand")
            << "liste_simple.txt" << Order::FirstLast << QStringList{"Léa Martin", "Tom Durand", "Chloé"}
            << "liste de noms, UTF-8";
    }
    void readsRealFiles()
    {
        QFETCH(QString, file);
        QFETCH(Order, order);
        QFETCH(QStringList, rows);
        QFETCH(QString, format);
        // An empty "problem" means the file was read.
        const classListReader::Reading reading = classListReader::readFile(fixture(file), order);
        QCOMPARE(reading.problem, QString());
        QCOMPARE(rowsOf(reading), rows);
        QCOMPARE(reading.format, format);
    }

    // What no list can come from: said in a sentence, nothing read.
    void refusedFiles_data()
    {
        // "bytes" holds the raw bytes given to the reader.
        QTest::addColumn<QByteArray>("bytes");
        // "problem" is a fragment that the returned message must contain.
        QTest::addColumn<QString>("problem");
        QTest::addRow("empty") << QByteArray() << "Le fichier est vide";
        // Blank lines count as empty, just like a file with no bytes.
        QTest::addRow("blank lines only") << QByteArray("\r\n  \r\n") << "Le fichier est vide";
        // The first line must give the "Nom" and "Prénom" titles. Other titles are refused.
        QTest::addRow("columns without Nom and Prénom")
            << QByteArray("Élève;Classe\r\nLéa;CM1\r\n")
            << "La première ligne du fichier doit donner les titres";
        // A header followed by an empty row still gives no pupil.
        QTest::addRow("titles and no pupil") << QByteArray("Nom;Prénom\r\n;\r\n") << "aucun élève";
        // The length 7 is given because the bytes contain nuls, and a plain string literal would
        // end at the first one.
        QTest::addRow("binary") << QByteArray("PK\x03\x04\0\0\x08", 7) << "n'est pas une liste d'élèves";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        // This reads bytes directly, so no file is involved.
        const classListReader::Reading reading = classListReader::read(bytes, Order::FirstLast);
        QVERIFY2(reading.problem.contains(problem), qPrintable(reading.problem));
        QVERIFY(reading.rows.isEmpty());
    }

    // A 50 MB file is refused from its size: never read whole into memory.
    void hugeFileRefused()
    {
        // The folder is temporary, so the large file goes away with it.
        QTemporaryDir dir;
        QFile file(dir.filePath("enorme.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nom;Prénom\r\nMartin;Léa\r\n");
        // resize grows the file to 50 MiB without the test writing that data. The limit in the
        // message is 2 Mo.
        QVERIFY(file.resize(50LL * 1024 * 1024));
        file.close();
        const classListReader::Reading reading = classListReader::readFile(file.fileName(), Order::FirstLast);
        QCOMPARE(reading.problem, QStringLiteral("Le fichier enorme.csv est trop gros pour être une liste "
                                                 "d'élèves (plus de 2 Mo) : il n'a pas été lu."));
        QVERIFY(reading.rows.isEmpty());
        // A missing file gets its own message, not the size message.
        QVERIFY(classListReader::readFile(dir.filePath("absent.csv"), Order::FirstLast)
                    .problem.startsWith("Le fichier absent.csv n'a pas pu être lu."));
    }

    // The administration export into a folder that has one of its pupils already: each line
    // judged, the class "CE1/CE2" offered as "CE1-CE2".
    void previewOfTheExport()
    {
        // The folder starts with class "CM1 A" and its pupil "Léa Martin".
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QVERIFY(files.writeLines("CLASSES.txt", {"CM1 A"}));
        QVERIFY(files.writeLines("ELEVESCM1 A.txt", {"Léa Martin"}));
        const auto reading = classListReader::readFile(fixture("export_ecole_cp1252.csv"), Order::FirstLast);
        // The rows come from the real export, with the names in FirstLast order.
        const ImportPlan plan = ImportPlan::make(files, reading.rows, QString());
        // "CE1/CE2" cannot be a file name because of its slash, so it is offered as "CE1-CE2" and
        // the reason says what it replaces.
        QCOMPARE(linesWith(plan, Status::Add),
                 (QStringList{"Aïcha N'GUESSAN|CM1 A|", "Noël LEFÈVRE|CE1-CE2|remplace « CE1/CE2 »",
                              "Jean-Baptiste DUPONT|CM1 A|"}));
        // "Léa MARTIN" matches the listed "Léa Martin" without regard to case, so it is
        // AlreadyThere rather than a second pupil.
        QCOMPARE(linesWith(plan, Status::AlreadyThere), QStringList{"Léa MARTIN|CM1 A|"});
        QCOMPARE(plan.newClasses(), QStringList{"CE1-CE2"});
        const QString preview = plan.previewText();
        QVERIFY2(preview.contains("Elèves à ajouter : 3\n") &&
                     preview.contains("Classes à créer : CE1-CE2\n"),
                 qPrintable(preview));

        // apply returns an empty string on success and a sentence on failure.
        QCOMPARE(plan.apply(files), QString());
        // The class list is written back sorted, so CE1-CE2 comes before CM1 A.
        QCOMPARE(files.readLines("CLASSES.txt"), (QStringList{"CE1-CE2", "CM1 A"}));
        // The existing "Léa Martin" keeps its spelling, and the new names are merged in sorted
        // order.
        QCOMPARE(files.readLines("ELEVESCM1 A.txt"),
                 (QStringList{"Aïcha N'GUESSAN", "Jean-Baptiste DUPONT", "Léa Martin"}));
        // A new class gets its own pupil list.
        QCOMPARE(files.readLines("ELEVESCE1-CE2.txt"), QStringList{"Noël LEFÈVRE"});
    }

    // Formulas, slashes, control characters, duplicates, reserved and long names: nothing goes
    // into a list as the file writes it.
    void hostileCells()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QVERIFY(files.writeLines("CLASSES.txt", {"CE2"}));
        // "Tom Petit" in CE2 is what the last edit clashes with.
        QVERIFY(files.writeLines("ELEVESCE2.txt", {"Tom Petit"}));
        const auto reading = classListReader::readFile(fixture("hostile.csv"), Order::FirstLast);
        QCOMPARE(reading.problem, QString());
        // The plan is not const, because edit changes its lines.
        ImportPlan plan = ImportPlan::make(files, reading.rows, QString());
        const QString formula = " (commence comme une formule de tableur)";
        QCOMPARE(
            linesWith(plan, Status::Add),
            (QStringList{"Léa HYPERLINK(-http---x-)|CM1|remplace « Léa =HYPERLINK(\"http://x\") »" + formula,
                         "Tom 33612345678|CM1|remplace « Tom +33612345678 »" + formula,
                         "Zoé SOMME(A1)|CM1|remplace « Zoé @SOMME(A1) »" + formula,
                         "Marie Durand-Petit|CM1|remplace « Marie Durand/Petit »",
                         "Paul Bip|CM1|remplace « Paul Bip\x07 »", "Léa Martin|CM1|"}));
        const QStringList refused = linesWith(plan, Status::Refused);
        // Three lines are refused: "léa MARTIN" repeats "Léa Martin" without regard to case, "CON"
        // is a device name, and one name is too long.
        QCOMPARE(refused.size(), 3);
        QCOMPARE(refused.at(0), QStringLiteral("léa MARTIN|CM1|en double dans le fichier"));
        QVERIFY2(refused.at(1).startsWith("CON|CM1|nom refusé : nom réservé"), qPrintable(refused.at(1)));
        QVERIFY2(refused.at(2).endsWith("|CM1|nom refusé : nom trop long"), qPrintable(refused.at(2)));

        // The teacher edits a replacement; an edit that clashes is refused with its reason.
        plan.edit(0, "Léa Hyper", "CM1");
        QCOMPARE(plan.lines().at(0).status, Status::Add);
        // A word starting with "=" is refused after an edit, not rewritten as it was on reading.
        plan.edit(0, "Léa =1+1", "CM1");
        QCOMPARE(plan.lines().at(0).reason,
                 QStringLiteral("un mot commence par =, +, - ou @ (formule de tableur)"));
        // "tom petit" matches CE2's "Tom Petit" without regard to case. Both would share one
        // results file.
        plan.edit(0, "tom petit", "CM1");
        QCOMPARE(plan.lines().at(0).reason,
                 QStringLiteral("déjà dans la classe CE2 : deux élèves auraient les mêmes résultats"));
    }

    // One change, all or nothing: a list that cannot be written leaves every file as it was.
    void allOrNothing()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QVERIFY(files.writeLines("CLASSES.txt", {"CE2", "CM1"}));
        QVERIFY(files.writeLines("ELEVESCM1.txt", {"Tom"}));
        // Each row is {number, name, class}. CP is not listed yet, so applying must also create
        // it.
        const ImportPlan plan =
            ImportPlan::make(files, {{1, "Léa", "CM1"}, {2, "Zoé", "CP"}, {3, "Noé", "CE2"}}, QString());
        QCOMPARE(plan.count(Status::Add), 3);
        // Takes every file with its content. value_or("?") marks a file that could not be read.
        const auto before = [&] {
            QStringList all;
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
                all << name + ":" + files.readAll(name).value_or("?");
            return all;
        };
        const QStringList was = before();
        {
            // The guard makes ELEVESCM1.txt read-only until the end of the block.
            ReadOnlyGuard guard(files.path("ELEVESCM1.txt"));
            QCOMPARE(plan.apply(files),
                     QStringLiteral(
                         "Le fichier ELEVESCM1.txt est en lecture seule : aucun élève n'a été ajouté."));
        }
        // No file changed and none was created: the CLASSES.txt entry for CP and ELEVESCE2.txt are
        // absent.
        QCOMPARE(before(), was);
        // The same plan applies once the file is writable again, so a failed apply leaves the plan
        // usable.
        QCOMPARE(plan.apply(files), QString());
        QCOMPARE(files.readLines("CLASSES.txt"), (QStringList{"CE2", "CM1", "CP"}));
        QCOMPARE(files.readLines("ELEVESCM1.txt"), (QStringList{"Léa", "Tom"}));
        QCOMPARE(files.readLines("ELEVESCE2.txt"), QStringList{"Noé"});
    }

    // The command: the preview, nothing written without --oui, exit 1 for a file it cannot read.
    void command_data()
    {
        // "file" is the list given to the command by its bare name.
        QTest::addColumn<QString>("file");
        // "classe" is the class for pupils whose file gives none. It is empty when no class is
        // given.
        QTest::addColumn<QString>("classe");
        // "apply" stands for --oui.
        QTest::addColumn<bool>("apply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QStringList>("pupils"); // ELEVESCM1.txt afterwards
        // Without --oui, the preview is printed and Tom stays alone.
        QTest::addRow("preview only")
            << "liste_simple.txt"
            << "CM1" << false << 0 << "Tous les élèves vont dans la classe CM1.\nElèves à ajouter : 3\n"
            << "" << QStringList{"Tom"};
        QTest::addRow("applied") << "liste_simple.txt"
                                 << "CM1" << true << 0 << "Import fait : 3 élève(s) ajouté(s).\n"
                                 << "" << QStringList{"Chloé", "Léa Martin", "Tom", "Tom Durand"};
        // liste_simple.txt has no class column. With no class given, nothing is written and the
        // exit status is still 0.
        QTest::addRow("no class given") << "liste_simple.txt"
                                        << "" << true << 0 << "indiquez-la avec --classe CLASSE."
                                        << "" << QStringList{"Tom"};
        // Errors go to the error stream, which must match exactly, and the exit status is 1.
        QTest::addRow("unreadable")
            << "absent.csv"
            << "CM1" << true << 1 << ""
            << "Le fichier absent.csv n'a pas pu être lu. Aucun élève n'a été ajouté.\n"
            << QStringList{"Tom"};
        QTest::addRow("empty")
            << "vide.csv"
            << "CM1" << true << 1 << ""
            << "Le fichier est vide : il ne contient aucun nom d'élève. Aucun élève n'a été "
               "ajouté.\n"
            << QStringList{"Tom"};
    }
    void command()
    {
        QFETCH(QString, file);
        QFETCH(QString, classe);
        QFETCH(bool, apply);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QStringList, pupils);
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QVERIFY(files.writeLines("CLASSES.txt", {"CM1"}));
        QVERIFY(files.writeLines("ELEVESCM1.txt", {"Tom"}));
        QString printed, errors;
        QTextStream outStream(&printed), errStream(&errors);
        // The return value of the command is its exit status.
        QCOMPARE(importPupilsCommand(files, file, classe, apply, QStringLiteral(RAPIDO_FIXTURES), outStream,
                                     errStream),
                 status);
        // QTextStream buffers, so both streams are flushed before their strings are read.
        outStream.flush();
        errStream.flush();
        QVERIFY2(printed.contains(out), qPrintable(printed));
        QCOMPARE(errors, err);
        QCOMPARE(files.readLines("ELEVESCM1.txt"), pupils);
        // A preview must always end by saying that nothing was written.
        if (!apply)
            QVERIFY(printed.endsWith("Rien n'a été écrit : ajoutez --oui pour importer.\n"));
    }
};

// There are no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestClassListImport)
#include "tst_class_list_import.moc"
