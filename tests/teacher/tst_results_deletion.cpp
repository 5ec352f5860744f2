// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"
#include "results_deletion.h"
#include "safe_names.h"
#include "text_files.h"
#include "trash.h"
#include "write_guards.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Outcome = ResultsDeletion::Outcome;
using Files = QMap<QString, QByteArray>;

// Lets Outcome travel through a QTest data column and come back out with QFETCH;
// addColumn<Outcome> needs the type registered as a metatype.
Q_DECLARE_METATYPE(Outcome)

namespace {

// The contents of every results file in these tables. The tests only compare it byte for byte, so
// it serves to tell a kept or restored file from a missing or rewritten one.
const QByteArray kRecord = " 7 Ajouter 9\r\n  18   90   62  12/03/2024\r\n\r\n";
// Bytes of the files placed outside the working folder; outsideUntouched() expects them unchanged
// after every deletion.
const QByteArray kOutside = "not the program's";
/// What a disk nearly full lets a file hold: the folder's lock file (its owner's process and
/// computer) fits, the lists of the late failures below do not.
constexpr qint64 kFullDisk = 400;

/// Every entry of the folder and of its journals' folder: a file with its bytes (Windows-1252
/// shown as UTF-8, so that the tables below read naturally), a folder as "<dossier>".
Files snapshot(const QString &dir, const QString &prefix = QString())
{
    // Keys are sorted by QMap, so two snapshots compare equal whatever order the directory lists
    // its entries in.
    Files files;
    // QDir::Hidden lists dot-named entries too, so a leftover hidden file or folder makes a
    // comparison fail instead of going unseen.
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        // The trash's copies are looked at by the trash's own tests.
        if (prefix.isEmpty() && it.fileName() == Trash::folderName())
            continue;
        // An entry that cannot be opened is recorded as "?", so it still shows up and fails the
        // comparison rather than vanishing from the map.
        QFile file(it.filePath());
        files[prefix + it.fileName()] =
            it.fileInfo().isDir()
                ? QByteArray("<dossier>")
                : (file.open(QIODevice::ReadOnly) ? TextFiles::decode(file.readAll()).toUtf8() : "?");
        // Only the top-level "journal" folder is descended into, with the prefix "journal/", and
        // never when it is a symlink. A link leading elsewhere is therefore recorded only as
        // "<dossier>", because isDir() follows the link, and its target's files stay out of the
        // snapshot.
        if (prefix.isEmpty() && it.fileName() == QStringLiteral("journal") && it.fileInfo().isDir() &&
            !it.fileInfo().isSymLink())
            files.insert(snapshot(it.filePath(), QStringLiteral("journal/")));
    }
    return files;
}

// The reverse of snapshot(): "<dossier>" becomes a folder, and any other value is UTF-8 text
// re-encoded by TextFiles::encode before being written.
void write(const QString &dir, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.value() == "<dossier>") {
            QVERIFY(QDir(dir).mkpath(it.key()));
            continue;
        }
        // Parent folders are made first, so a key such as "journal/Léa.csv" works even when the
        // table has no "journal" entry.
        QVERIFY(QDir(dir).mkpath(QFileInfo(QDir(dir).filePath(it.key())).path()));
        QFile file(QDir(dir).filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TextFiles::encode(QString::fromUtf8(it.value())));
    }
}

/// A folder that QFile::remove() cannot delete, even for root, standing under a file's name.
void block(const QString &dir, const QString &name)
{
    // The file is replaced by a non-empty folder of the same name. The "inside" subfolder keeps
    // the folder non-empty, so an empty-folder removal cannot take it away either. snapshot() then
    // records it as "<dossier>", which is why the blocked rows expect that value under the blocked
    // name.
    QFile::remove(QDir(dir).filePath(name));
    QVERIFY(QDir(dir).mkpath(name + QStringLiteral("/inside")));
}

// One deletion case: the folder before, an optional name to block, and the expected folder,
// outcome and kept-results notice after.
struct Row {
    QString name;
    QChar op; // 'A' one pupil, 'B' whole class
    QString pupil;
    QString klass;
    Files before;
    QString blocked; // a name that cannot be deleted, or empty
    Files after;
    // Rows list every field, so this default only applies where a Row is built without one.
    Outcome outcome = Outcome::Done;
    // Compared with startsWith(), so a row need only give the beginning of the notice.
    QString kept; // the start of what says that results were kept, or empty
};

/// The cases of a deletion: what the folder holds before, and after one pupil ('A') or a whole
/// class ('B') is deleted.
QList<Row> cascadeRows()
{
    // Each starting and expected folder is a copy of an earlier map with a few entries changed, so
    // each row reads as a difference from its own starting state.
    QList<Row> rows;
    // DEFAUT.txt also names CM1 and Tom, yet every expected state below keeps it unchanged, even
    // when the whole class CM1 goes.
    const Files twoClasses{{"CLASSES.txt", "CE1\r\nCM1\r\n"},
                           {"ELEVESCE1.txt", "Zoé\r\n"},
                           {"Zoé.txt", kRecord},
                           {"DEFAUT.txt", "CM1\r\nTom\r\n"}};
    Files leaTom = twoClasses;
    leaTom.insert({{"ELEVESCM1.txt", "Léa\r\nTom\r\n"}, {"Léa.txt", kRecord}, {"Tom.txt", kRecord}});

    // Deleting Léa: her results file goes and her line leaves the CM1 list; every other file stays
    // as it was.
    Files after = leaTom;
    after.remove("Léa.txt");
    after["ELEVESCM1.txt"] = "Tom\r\n";
    rows.append(
        {"A, class keeps other pupils", QChar('A'), "Léa", "CM1", leaTom, "", after, Outcome::Done, ""});

    // Tom is now the last pupil of CM1. The list and his file go, and CM1 leaves CLASSES.txt,
    // while CE1 and its files stay.
    Files tomAlone = after;
    Files afterTom = twoClasses;
    afterTom["CLASSES.txt"] = "CE1\r\n";
    rows.append({"A, last pupil of a class among others", QChar('A'), "Tom", "CM1", tomAlone, "", afterTom,
                 Outcome::ClassEmptied, ""});

    const Files onlyClass{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Tom\r\n"}, {"Tom.txt", kRecord}};
    // When the only class empties, even CLASSES.txt goes: the expected folder is empty.
    rows.append({"A, only pupil of the only class", QChar('A'), "Tom", "CM1", onlyClass, "", Files{},
                 Outcome::ClassEmptied, ""});

    // The results file here is named ".txt", and afterEmpty keeps it. An empty label removes only
    // the blank lines of the list and deletes no file.
    const Files withEmptyLines{
        {"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "\r\nLéa\r\n\r\nTom\r\n"}, {".txt", kRecord}};
    Files afterEmpty = withEmptyLines;
    afterEmpty["ELEVESCM1.txt"] = "Léa\r\nTom\r\n";
    rows.append({"A, empty pupil label drops empty lines only", QChar('A'), "", "CM1", withEmptyLines, "",
                 afterEmpty, Outcome::Done, ""});

    // Matching within the list is case-sensitive: both "Léa" lines and Léa.txt go, while the "léa"
    // line and léa.txt stay.
    const Files twice{{"CLASSES.txt", "CM1\r\n"},
                      {"ELEVESCM1.txt", "Léa\r\nléa\r\nLéa\r\n"},
                      {"Léa.txt", kRecord},
                      {"léa.txt", kRecord}};
    const Files afterTwice{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "léa\r\n"}, {"léa.txt", kRecord}};
    rows.append({"A, every equal line goes, case counts", QChar('A'), "Léa", "CM1", twice, "", afterTwice,
                 Outcome::Done, ""});

    // Both equal lines go and the list is left empty. The class then goes as if its last pupil had
    // been deleted, even though no Tom.txt existed.
    const Files onlyTwice{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Tom\r\nTom\r\n"}};
    rows.append({"A, list left empty goes with its class", QChar('A'), "Tom", "CM1", onlyTwice, "", Files{},
                 Outcome::ClassEmptied, ""});

    // With no ELEVESCM1.txt, the results file still goes, but the class stays in CLASSES.txt and
    // the outcome is Done, not ClassEmptied.
    const Files noList{{"CLASSES.txt", "CM1\r\n"}, {"Tom.txt", kRecord}};
    rows.append({"A, class without pupil list", QChar('A'), "Tom", "CM1", noList, "",
                 Files{{"CLASSES.txt", "CM1\r\n"}}, Outcome::Done, ""});

    // Only the list line goes. The Léa.txt that "../Léa" would reach lies in Folder's outer
    // directory, and cascade() checks it is untouched.
    const Files escaping{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "../Léa\r\nTom\r\n"}};
    Files afterEscaping = escaping;
    afterEscaping["ELEVESCM1.txt"] = "Tom\r\n";
    rows.append({"A, unsafe pupil name leaves the list only", QChar('A'), "../Léa", "CM1", escaping, "",
                 afterEscaping, Outcome::Done, ""});
    // With a class named "*", the pupil's results file goes, but ELEVES*.txt and CLASSES.txt keep
    // their bytes.
    const Files starClass{{"CLASSES.txt", "*\r\n"}, {"ELEVES*.txt", "Tom\r\n"}, {"Tom.txt", kRecord}};
    Files afterStar = starClass;
    afterStar.remove("Tom.txt");
    rows.append({"A, unsafe class name touches no list", QChar('A'), "Tom", "*", starClass, "", afterStar,
                 Outcome::Done, ""});
    rows.append({"B, unsafe class name touches nothing", QChar('B'), "", "*", starClass, "", starClass,
                 Outcome::NoList, ""});

    Files afterClass = twoClasses;
    afterClass["CLASSES.txt"] = "CE1\r\n";
    Files leaTomSam = leaTom;
    // Sam is listed with no results file; deleting the class still ends with ClassEmptied and the
    // same folder as without him.
    leaTomSam["ELEVESCM1.txt"] = "Léa\r\nSam\r\nTom\r\n"; // Sam has no results file
    rows.append({"B, a class among others", QChar('B'), "", "CM1", leaTomSam, "", afterClass,
                 Outcome::ClassEmptied, ""});
    rows.append(
        {"B, the only class", QChar('B'), "", "CM1", onlyClass, "", Files{}, Outcome::ClassEmptied, ""});
    // A class without a pupil list is not deleted: NoList, and even Tom.txt stays.
    rows.append(
        {"B, class without pupil list", QChar('B'), "", "CM1", noList, "", noList, Outcome::NoList, ""});

    // The list names the program's own files, a path leading out, an empty line and an unrelated
    // text file. All of them stay: only the list and CM1's line in CLASSES.txt go.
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
    rows.append({"B, lines naming no results file are skipped", QChar('B'), "", "CM1", handMade, "",
                 afterHandMade, Outcome::ClassEmptied, ""});

    // A file that cannot be deleted is found before anything changes.
    Files blockedLea = leaTom;
    blockedLea["Léa.txt"] = "<dossier>";
    rows.append({"A, results file cannot be deleted", QChar('A'), "Léa", "CM1", leaTom, "Léa.txt", blockedLea,
                 Outcome::Error, ""});
    // Léa.txt would be deleted before Tom.txt, yet it is still expected: every file is checked
    // before the first one goes.
    Files blockedTom = leaTom; // checked before the first file goes: Léa keeps hers
    blockedTom["Tom.txt"] = "<dossier>";
    rows.append({"B, second results file cannot be deleted", QChar('B'), "", "CM1", leaTom, "Tom.txt",
                 blockedTom, Outcome::Error, ""});

    // A name still listed in another class, whatever its case there, keeps its results file.
    Files shared = leaTom;
    // CE1 lists "tom" in lower case. Unlike the matching within one list, the search in other
    // classes ignores case, and the notice quotes the name as CE1 spells it.
    shared["ELEVESCE1.txt"] = "Zoé\r\ntom\r\n";
    Files afterShared = shared;
    afterShared["ELEVESCM1.txt"] = "Léa\r\n";
    rows.append({"A, name listed in another class keeps its results", QChar('A'), "Tom", "CM1", shared, "",
                 afterShared, Outcome::Done,
                 "Les résultats de Tom ont été gardés, car tom est aussi dans la liste des élèves de la "
                 "classe CE1. Seul son nom a été retiré de la liste des élèves de la classe CM1."});
    // Tom alone in CM1 but also listed in CE1: the list and the class go, while Tom.txt stays.
    Files sharedAlone = shared;
    sharedAlone["ELEVESCM1.txt"] = "Tom\r\n";
    sharedAlone.remove("Léa.txt");
    Files afterSharedAlone = sharedAlone;
    afterSharedAlone.remove("ELEVESCM1.txt");
    afterSharedAlone["CLASSES.txt"] = "CE1\r\n";
    rows.append({"A, last pupil of the class listed in another class keeps the results", QChar('A'), "Tom",
                 "CM1", sharedAlone, "", afterSharedAlone, Outcome::ClassEmptied,
                 "Les résultats de Tom ont été gardés"});
    // The whole class goes except Tom.txt. The notice lists each kept name with its class, as "-
    // tom (classe CE1)".
    Files afterSharedClass = shared;
    afterSharedClass.remove("ELEVESCM1.txt");
    afterSharedClass.remove("Léa.txt");
    afterSharedClass["CLASSES.txt"] = "CE1\r\n";
    rows.append({"B, pupils listed in another class keep their results", QChar('B'), "", "CM1", shared, "",
                 afterSharedClass, Outcome::ClassEmptied,
                 "Les résultats de ces élèves ont été gardés, car leur nom est aussi dans la liste des "
                 "élèves d'une autre classe :\n- tom (classe CE1)"});

    // A pupil's answer journal goes exactly when the results do, and stays when they stay.
    Files withJournals = leaTomSam;
    // Zoé's journal belongs to another class and must stay. Sam's journal must go with his class
    // even though he has no results file.
    withJournals.insert({{"journal", "<dossier>"},
                         {"journal/Léa.csv", "j\r\n"},
                         {"journal/Sam.csv", "j\r\n"}, // Sam has a journal but no results file
                         {"journal/Tom.csv", "j\r\n"},
                         {"journal/Zoé.csv", "j\r\n"}});
    Files afterLeaJournal = withJournals;
    afterLeaJournal.remove("Léa.txt");
    afterLeaJournal.remove("journal/Léa.csv");
    afterLeaJournal["ELEVESCM1.txt"] = "Sam\r\nTom\r\n";
    rows.append({"A, the journal goes with the results", QChar('A'), "Léa", "CM1", withJournals, "",
                 afterLeaJournal, Outcome::Done, ""});
    // The journal folder itself stays when it still holds another pupil's journal.
    Files afterClassJournals = afterClass;
    afterClassJournals.insert({{"journal", "<dossier>"}, {"journal/Zoé.csv", "j\r\n"}});
    rows.append({"B, the journals go with the class", QChar('B'), "", "CM1", withJournals, "",
                 afterClassJournals, Outcome::ClassEmptied, ""});
    Files blockedJournal = withJournals;
    blockedJournal["journal/Léa.csv"] = "<dossier>";
    rows.append({"A, journal cannot be deleted", QChar('A'), "Léa", "CM1", withJournals, "journal/Léa.csv",
                 blockedJournal, Outcome::Error, ""});
    // The expected map is built in place by a lambda, as the one-row case needs no named variable.
    rows.append({"B, a journal cannot be deleted", QChar('B'), "", "CM1", withJournals, "journal/Tom.csv",
                 [&] {
                     Files f = withJournals;
                     f["journal/Tom.csv"] = "<dossier>";
                     return f;
                 }(),
                 Outcome::Error, ""});
    // Tom keeps both his results and his journal; Léa loses both.
    Files sharedJournals = shared;
    sharedJournals.insert(
        {{"journal", "<dossier>"}, {"journal/Tom.csv", "j\r\n"}, {"journal/Léa.csv", "j\r\n"}});
    Files afterSharedJournals = sharedJournals;
    afterSharedJournals.remove("ELEVESCM1.txt");
    afterSharedJournals.remove("Léa.txt");
    afterSharedJournals.remove("journal/Léa.csv");
    afterSharedJournals["CLASSES.txt"] = "CE1\r\n";
    rows.append({"B, a name listed in another class keeps its journal", QChar('B'), "", "CM1", sharedJournals,
                 "", afterSharedJournals, Outcome::ClassEmptied,
                 "Les résultats de ces élèves ont été gardés"});
    return rows;
}

/// The folder a deletion works in, inside another one holding files a name like "../Léa" would
/// reach.
struct Folder {
    // The whole tree, including the outside files, goes away when the Folder is destroyed.
    QTemporaryDir root;
    QString dir;
    // One file that "../Léa" would reach from the working folder, and one named like a class list,
    // both one level above it.
    const Files outside{{"Léa.txt", kOutside}, {"ELEVESx.txt", kOutside}};

    // The outside files are written first and the working folder "travail" is made inside the same
    // root, so a name escaping by one level lands on them.
    explicit Folder(const Files &before)
    {
        write(root.path(), outside);
        QDir(root.path()).mkdir("travail");
        dir = root.filePath("travail");
        write(dir, before);
    }
    // A fresh TextFiles and ResultsDeletion are built on each call, so no state carries over from
    // one run to another.
    ResultsDeletion::Issue run(QChar op, const QString &pupil, const QString &klass) const
    {
        const TextFiles files(dir);
        const ResultsDeletion deletion(files);
        return op == QLatin1Char('A') ? deletion.deletePupil(pupil, klass) : deletion.deleteClass(klass);
    }
    bool outsideUntouched() const
    {
        // The root's snapshot is not recursive apart from "journal", so only the outside files and
        // the "travail" folder entry are compared.
        Files still = outside;
        still["travail"] = "<dossier>";
        return snapshot(root.path()) == still;
    }
};

// The four leading columns shared by the data-driven tests; each _data function then adds its own
// columns after them.
void addColumns()
{
    QTest::addColumn<QChar>("op");
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("klass");
    QTest::addColumn<Files>("before");
}

} // namespace

class TestResultsDeletion : public QObject {
    Q_OBJECT
  private slots:
    // The columns added here must follow the same order as the values streamed in newRow below.
    void cascade_data()
    {
        addColumns();
        QTest::addColumn<QString>("blocked"); // a name that cannot be deleted, or empty
        QTest::addColumn<Files>("after");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("kept");
        for (const Row &row : cascadeRows())
            QTest::newRow(qPrintable(row.name)) << row.op << row.pupil << row.klass << row.before
                                                << row.blocked << row.after << row.outcome << row.kept;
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
        QFETCH(QString, kept);

        const Folder folder(before);
        // The name is blocked after the folder is written and before the run, so the deletion
        // meets it as a folder in place of a file.
        if (!blocked.isEmpty())
            block(folder.dir, blocked);
        const ResultsDeletion::Issue issue = folder.run(op, pupil, klass);

        QCOMPARE(issue.outcome, outcome);
        QCOMPARE(snapshot(folder.dir), after);
        QVERIFY(folder.outsideUntouched());
        if (outcome == Outcome::Error)
            // The box's sentence starts with a capital, the name's first letter included.
            QVERIFY2(issue.message.contains(blocked, Qt::CaseInsensitive), qPrintable(issue.message));
        else
            QVERIFY(issue.message.isEmpty());
        // An empty expectation demands no notice at all; otherwise the notice must begin with the
        // row's text.
        QVERIFY2(kept.isEmpty() ? issue.kept.isEmpty() : issue.kept.startsWith(kept), qPrintable(issue.kept));
    }

    // Every case again, with each file it deletes or rewrites marked read-only in turn: the
    // deletion is refused before anything changes, and says which file stopped it.
    void cascadeWithAReadOnlyFile_data()
    {
        addColumns();
        QTest::addColumn<QString>("readOnly");
        for (const Row &row : cascadeRows()) {
            // Rows ending in Error or NoList change nothing, so they have no file to mark
            // read-only.
            if (row.outcome != Outcome::Done && row.outcome != Outcome::ClassEmptied)
                continue;
            for (auto it = row.before.cbegin(); it != row.before.cend(); ++it) {
                // A file missing from "after" reads as "<gone>", which differs from any content.
                // Both deleted and rewritten files therefore give a row, and unchanged ones are
                // skipped. For example, "A, class keeps other pupils" gives rows for ELEVESCM1.txt
                // and Léa.txt.
                if (row.after.value(it.key(), "<gone>") != it.value())
                    QTest::addRow("%s, %s read-only", qPrintable(row.name), qPrintable(it.key()))
                        << row.op << row.pupil << row.klass << row.before << it.key();
            }
        }
    }
    void cascadeWithAReadOnlyFile()
    {
        QFETCH(QChar, op);
        QFETCH(QString, pupil);
        QFETCH(QString, klass);
        QFETCH(Files, before);
        QFETCH(QString, readOnly);

        const Folder folder(before);
        // Declared outside the block so that the guard's lifetime ends right after the run, before
        // the checks below.
        ResultsDeletion::Issue issue;
        {
            ReadOnlyGuard guard(QDir(folder.dir).filePath(readOnly));
            issue = folder.run(op, pupil, klass);
        }
        QCOMPARE(issue.outcome, Outcome::Error);
        QCOMPARE(issue.message,
                 QStringLiteral("Le fichier %1 est en lecture seule : rien n'a été supprimé.").arg(readOnly));
        // A refusal reports neither a pupil nor a class as gone and keeps no results.
        QVERIFY(!issue.pupilGone && !issue.classGone && issue.kept.isEmpty());
        QCOMPARE(snapshot(folder.dir), before);
        QVERIFY(folder.outsideUntouched());
    }

    // A full disk (here, files may not grow beyond kFullDisk): the copy into the trash, made
    // before anything changes, fails first, so nothing is deleted and the box says why.
    void fullDiskStopsAtTheCopy_data()
    {
        addColumns();
        // Lists longer than the disk lets a file grow (kFullDisk), which the folder's lock is not.
        QByteArray classes = "CE1\r\nCM1\r\n", pupils = "Léa\r\nTom\r\n";
        // Each extra line adds 12 bytes to CLASSES.txt and 11 to ELEVESCM1.txt, with É and è
        // taking one byte each in Windows-1252. That gives about 730 and 670 bytes, both over
        // kFullDisk's 400.
        for (int i = 0; i < 60; ++i) {
            classes += QByteArray("Classe ") + QByteArray::number(100 + i) + "\r\n";
            pupils += QByteArray("Élève ") + QByteArray::number(100 + i) + "\r\n";
        }
        const Files leaTom{
            {"CLASSES.txt", classes}, {"ELEVESCM1.txt", pupils}, {"Léa.txt", kRecord}, {"Tom.txt", kRecord}};
        QTest::addRow("A, one pupil") << QChar('A') << "Léa"
                                      << "CM1" << leaTom;
        QTest::addRow("B, whole class") << QChar('B') << ""
                                        << "CM1" << leaTom;
    }
    void fullDiskStopsAtTheCopy()
    {
        QFETCH(QChar, op);
        QFETCH(QString, pupil);
        QFETCH(QString, klass);
        QFETCH(Files, before);

        const Folder folder(before);
        ResultsDeletion::Issue issue;
        {
            // The size limit covers only the run, so writing the folder beforehand and
            // snapshotting it afterwards are not affected.
            FileSizeLimitGuard fullDisk(kFullDisk);
            issue = folder.run(op, pupil, klass);
        }
        QCOMPARE(issue.outcome, Outcome::Error);
        QVERIFY2(issue.message.startsWith(QStringLiteral("La copie de ce qui allait être supprimé n'a pas pu "
                                                         "être mise dans la corbeille")),
                 qPrintable(issue.message));
        QVERIFY2(issue.message.endsWith(QStringLiteral("rien n'a été supprimé.")), qPrintable(issue.message));
        QVERIFY(!issue.pupilGone && !issue.classGone);
        QCOMPARE(snapshot(folder.dir), before);
        // Nothing is left of the copy begun.
        QVERIFY(Trash(TextFiles(folder.dir)).entries().isEmpty());
        QCOMPARE(QDir(QDir(folder.dir).filePath(Trash::folderName()))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Another computer holds the folder for longer than a deletion waits: nothing is deleted,
    // and the message says why.
    void busyFolderDeletesNothing_data()
    {
        QTest::addColumn<QChar>("op");
        QTest::addRow("one pupil") << QChar('A');
        QTest::addRow("whole class") << QChar('B');
    }
    void busyFolderDeletesNothing()
    {
        QFETCH(QChar, op);
        QTemporaryDir dir;
        TextFiles files(dir.path());
        files.setLockTiming({std::chrono::milliseconds(50), std::chrono::seconds(30)});
        write(dir.path(),
              {{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Léa\r\nTom\r\n"}, {"Tom.txt", kRecord}});
        const Files before = snapshot(dir.path());
        // A second lock on the same folder, taken first, stands for the other computer; it must
        // report Held before the deletion starts.
        FolderLock other(files);
        QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
        const ResultsDeletion deletion(files);
        const ResultsDeletion::Issue issue =
            op == 'A' ? deletion.deletePupil("Tom", "CM1") : deletion.deleteClass("CM1");
        QCOMPARE(issue.outcome, Outcome::Error);
        QCOMPARE(issue.message, QStringLiteral("Le dossier de travail est utilisé en ce moment par un autre "
                                               "ordinateur : rien n'a été supprimé."));
        QVERIFY(!issue.pupilGone);
        // Released before the comparison: after release, the folder must match the snapshot taken
        // before the lock was taken.
        other.release();
        QCOMPARE(snapshot(dir.path()), before);
    }

    // A journals' folder that is a link out of the working folder: the deletion is refused, and
    // nothing changes on either side.
    void aJournalsFolderLeadingOutIsRefused()
    {
        const Files before{
            {"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Léa\r\nTom\r\n"}, {"Léa.txt", kRecord}};
        const Folder folder(before);
        QVERIFY(QDir(folder.root.path()).mkdir("ailleurs"));
        write(folder.root.filePath("ailleurs"), {{"Léa.csv", kOutside}});
        // Replaces the journals' folder with a link to a folder beside the working one that holds
        // a Léa.csv.
        QVERIFY(QFile::link(folder.root.filePath("ailleurs"), QDir(folder.dir).filePath("journal")));
        const ResultsDeletion::Issue issue = folder.run(QChar('A'), "Léa", "CM1");
        QCOMPARE(issue.outcome, Outcome::Error);
        QVERIFY2(issue.message.endsWith(QStringLiteral("rien n'a été supprimé.")), qPrintable(issue.message));
        // The journal reached through the link must survive, since the refusal comes before any
        // deletion.
        QVERIFY(QFile::exists(folder.root.filePath("ailleurs/Léa.csv")));
        Files still = before;
        // snapshot() does not follow the link, so the link appears only as a folder entry.
        still["journal"] = "<dossier>";
        QCOMPARE(snapshot(folder.dir), still);
    }

    // Every deletion leaves in the trash the files it removed or rewrote, bytes unchanged; putting
    // the entry back gives the folder as it was, and empties the entry.
    void restoredByteForByte_data()
    {
        addColumns();
        const QByteArray journal = "date;calcul;question\r\n2024-03-12;7;3 + 4\r\n";
        // Tom's results and journal are doubled, so his copies differ from Léa's and a mixed-up
        // restore would show.
        const Files twoClasses{{"CLASSES.txt", "CE1\r\nCM1\r\n"},   {"ELEVESCE1.txt", "Zoé\r\n"},
                               {"ELEVESCM1.txt", "Léa\r\nTom\r\n"}, {"Léa.txt", kRecord},
                               {"Tom.txt", kRecord + kRecord},      {"journal", "<dossier>"},
                               {"journal/Léa.csv", journal},        {"journal/Tom.csv", journal + journal},
                               {"DEFAUT.txt", "CM1\r\nTom\r\n"}};
        QTest::addRow("one pupil among others") << QChar('A') << "Léa"
                                                << "CM1" << twoClasses;
        QTest::addRow("whole class") << QChar('B') << ""
                                     << "CM1" << twoClasses;
        Files tomAlone = twoClasses;
        tomAlone["ELEVESCM1.txt"] = "Tom\r\n";
        QTest::addRow("last pupil of a class") << QChar('A') << "Tom"
                                               << "CM1" << tomAlone;
        QTest::addRow("the only class")
            << QChar('B') << ""
            << "CM1" << Files{{"CLASSES.txt", "CM1\r\n"}, {"ELEVESCM1.txt", "Tom\r\n"}, {"Tom.txt", kRecord}};
    }
    void restoredByteForByte()
    {
        QFETCH(QChar, op);
        QFETCH(QString, pupil);
        QFETCH(QString, klass);
        QFETCH(Files, before);

        const Folder folder(before);
        // An empty message means the deletion went through; this test checks only what it left in
        // the trash.
        QVERIFY(folder.run(op, pupil, klass).message.isEmpty());
        const Files after = snapshot(folder.dir);
        const TextFiles files(folder.dir);
        const Trash trash(files);
        const QList<Trash::Entry> entries = trash.entries();
        QCOMPARE(entries.size(), 1);
        const Trash::Entry &entry = entries.first();
        // The copies: exactly what changed, as it was.
        Files changed;
        // Folders are left out, and a file counts as changed when it is missing afterwards or
        // holds other bytes.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.value() != "<dossier>" && after.value(it.key()) != it.value())
                changed[it.key()] = it.value();
        }
        // changed.keys() comes sorted, so the entry must list its files in the same sorted order.
        QCOMPARE(entry.files, QStringList(changed.keys()));
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            QCOMPARE(files.readBytes(entry.folder + "/fichiers/" + it.key()),
                     TextFiles::encode(QString::fromUtf8(it.value())));
        QVERIFY2(entry.description.contains(klass), qPrintable(entry.description));
        // The entry's folder name contains neither the class nor the pupil; for a class deletion
        // the pupil is empty, and that part of the check is skipped.
        QVERIFY(!entry.folder.contains(klass) && (pupil.isEmpty() || !entry.folder.contains(pupil)));
        const QString contents = files.readAll(entry.folder + "/contenu.txt").value_or(QString());
        QVERIFY2(contents.contains("Par : l'ordinateur ") && contents.contains("Depuis : le dossier "),
                 qPrintable(contents));

        // Restoring must bring back the starting folder exactly and remove the entry from the
        // trash.
        const Trash::Result restored = trash.restore(entry.folder);
        QVERIFY2(restored.ok(), qPrintable(restored.problem));
        QCOMPARE(snapshot(folder.dir), before);
        QVERIFY(trash.entries().isEmpty());
        QVERIFY(folder.outsideUntouched());
    }

    // What was done since the deletion makes putting it back wrong: refused with the reason, and
    // nothing changes, neither in the folder nor in the trash.
    void restoreRefused_data()
    {
        // "since" holds files written after the deletion. "readOnly" names a file marked read-only
        // during the restore, or is empty.
        QTest::addColumn<Files>("since");
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::addRow("the results file exists again")
            << Files{{"Léa.txt", kRecord}} << ""
            << "Le fichier Léa.txt existe maintenant (un élève de ce nom a joué depuis la suppression, ou a "
               "été remis)";
        // CE1 gains "léa" in lower case; the name counts as taken whatever its case.
        QTest::addRow("the name is taken in another class")
            << Files{{"ELEVESCE1.txt", "léa\r\nZoé\r\n"}} << ""
            << "Le nom Léa est maintenant pris par un élève de la classe CE1";
        QTest::addRow("a list to change is read-only") << Files{} << "ELEVESCM1.txt"
                                                       << "Le fichier ELEVESCM1.txt est en lecture seule";
    }
    void restoreRefused()
    {
        QFETCH(Files, since);
        QFETCH(QString, readOnly);
        QFETCH(QString, reason);

        const Folder folder({{"CLASSES.txt", "CE1\r\nCM1\r\n"},
                             {"ELEVESCE1.txt", "Zoé\r\n"},
                             {"ELEVESCM1.txt", "Léa\r\nTom\r\n"},
                             {"Léa.txt", kRecord}});
        // Léa is deleted first so that the trash holds exactly one entry to restore.
        QVERIFY(folder.run(QChar('A'), "Léa", "CM1").message.isEmpty());
        write(folder.dir, since);
        // Taken after the later changes, so the check below shows that the refused restore changed
        // nothing more.
        const Files now = snapshot(folder.dir);
        const TextFiles files(folder.dir);
        const Trash trash(files);
        const QList<Trash::Entry> entries = trash.entries();
        QCOMPARE(entries.size(), 1);
        Trash::Result result;
        {
            // Only the read-only row needs a guard; std::optional lets the other rows run without
            // one while keeping it scoped to the restore.
            std::optional<ReadOnlyGuard> guard;
            if (!readOnly.isEmpty())
                guard.emplace(QDir(folder.dir).filePath(readOnly));
            result = trash.restore(entries.first().folder);
        }
        QCOMPARE(result.problem, reason + QStringLiteral(" : rien n'a été remis."));
        QCOMPARE(snapshot(folder.dir), now);
        QCOMPARE(trash.entries().size(), 1);
    }

    // Two deletions in one second get two entries, the second numbered; the list shows the
    // newest first.
    void twoDeletionsInOneSecond()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        write(dir.path(), {{"Léa.txt", kRecord}, {"Tom.txt", kRecord}});
        const Trash trash(files);
        // A fixed time gives both entries the same second, and so the same folder name.
        const QDateTime now(QDate(2026, 12, 14), QTime(9, 30, 5));
        QCOMPARE(trash.keep({"Léa.txt"}, "Léa", now).folder, QStringLiteral("Corbeille/2026-12-14 09-30-05"));
        // The second entry in the same second gets " 2" added to the date-time name instead of
        // replacing the first.
        QCOMPARE(trash.keep({"Tom.txt"}, "Tom", now).folder,
                 QStringLiteral("Corbeille/2026-12-14 09-30-05 2"));
        const QList<Trash::Entry> entries = trash.entries();
        QCOMPARE(entries.size(), 2);
        // With equal times, the numbered entry, kept second, comes first.
        QCOMPARE(entries.at(0).description, QStringLiteral("Tom"));
        QCOMPARE(entries.at(0).files, QStringList{"Tom.txt"});
        QCOMPARE(entries.at(1).description, QStringLiteral("Léa"));
        QCOMPARE(entries.at(1).when, now);
    }

    // At start-up the entries older than 60 days go, and what a stopped copy left; the others stay.
    // "Vider la corbeille" removes them all.
    void sixtyDaysThenGone()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        write(dir.path(), {{"Léa.txt", kRecord}});
        const Trash trash(files);
        const QDateTime now(QDate(2026, 12, 14), QTime(8, 0, 0));
        // One second past 60 days is expired; exactly 60 days, on the next line, is kept.
        trash.keep({"Léa.txt"}, "old", now.addDays(-60).addSecs(-1));
        trash.keep({"Léa.txt"}, "just kept", now.addDays(-60));
        trash.keep({"Léa.txt"}, "recent", now.addDays(-3));
        // A dot-named folder under the trash, standing for a copy that stopped before it finished.
        QVERIFY(QDir(dir.path()).mkpath("Corbeille/.en-cours-abc/fichiers"));
        // The count covers expired entries only: 1, the "old" one, even though the unfinished copy
        // goes too.
        QCOMPARE(trash.purge(now), 1);
        QStringList left;
        for (const Trash::Entry &entry : trash.entries())
            left << entry.description;
        // Newest first: three days old, then sixty.
        QCOMPARE(left, (QStringList{"recent", "just kept"}));
        QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("Corbeille/.en-cours-abc")));

        // An empty string means every entry was removed.
        QCOMPARE(trash.emptyAll(), QString());
        QVERIFY(trash.entries().isEmpty());
        // keep() copies: Léa.txt stayed in the folder through three keeps and an emptied trash.
        QVERIFY(files.exists("Léa.txt"));
    }

    void noLimitOnListLengths()
    {
        QTemporaryDir dir;
        const TextFiles files(dir.path());
        QStringList pupils, classes;
        for (int i = 0; i < 60; ++i) {
            pupils << QStringLiteral("Élève %1").arg(i);
            classes << QStringLiteral("Classe %1").arg(i);
            // kRecord is plain ASCII, so reading it as Latin-1 gives the same text.
            QVERIFY(files.writeAll(pupils.last() + ".txt", QString::fromLatin1(kRecord)));
        }
        // Only "Classe 45" has a pupil list, holding all 60 pupils.
        QVERIFY(files.writeLines("ELEVESClasse 45.txt", pupils));
        QVERIFY(files.writeLines("CLASSES.txt", classes));
        const ResultsDeletion deletion(files);

        // Deleting a pupil near the end of a 60-line list changes only that line.
        QCOMPARE(deletion.deletePupil("Élève 55", "Classe 45").outcome, Outcome::Done);
        pupils.removeAll("Élève 55");
        QCOMPARE(files.readLines("ELEVESClasse 45.txt"), pupils);

        // Deleting the class removes the results file of each of the 59 pupils still listed.
        QCOMPARE(deletion.deleteClass("Classe 45").outcome, Outcome::ClassEmptied);
        for (const QString &pupil : pupils)
            QVERIFY2(!files.exists(pupil + ".txt"), qPrintable(pupil));
        classes.removeAll("Classe 45");
        QCOMPARE(files.readLines("CLASSES.txt"), classes);
    }
};

// The tests create no widgets, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestResultsDeletion)
#include "tst_results_deletion.moc"
