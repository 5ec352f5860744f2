// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_journal.h"
#include "class_settings.h"
#include "class_settings_file.h"
#include "file_problem.h"
#include "pending_records.h"
#include "pupil_management.h"
#include "pupil_management_window.h"
#include "recording_messages.h"
#include "rename_log.h"
#include "results_merge.h"
#include "results_recorder.h"
#include "text_files.h"
#include "write_guards.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Files = QMap<QString, QByteArray>;
using Kind = PupilManagement::Outcome::Kind;

// Registers the outcome kind with Qt's meta-type system, which QTest::addColumn<Kind> and QFETCH
// need before a data column can hold it.
Q_DECLARE_METATYPE(Kind)

namespace {

/// The files of a folder, its journals' folder included: the lists and results (Windows-1252)
/// shown as UTF-8 so that the tables read naturally, the journals and "reglages.ini" (UTF-8) as
/// they are.
Files snapshot(const QString &dir)
{
    Files files;
    // Walks the folder recursively and takes hidden files too, so the journals' subfolder is
    // captured; keys are paths relative to the folder, such as "journal/Léa.csv".
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(dir).relativeFilePath(it.filePath());
        // The folder's lock file is left out, so a comparison covers the pupils' data whether or
        // not a lock file is present.
        if (name == QStringLiteral(".rapidomath.lock"))
            continue;
        QFile file(it.filePath());
        // An unreadable file is recorded as "?" instead of stopping the snapshot, so the
        // comparison still shows which file differs.
        if (!file.open(QIODevice::ReadOnly)) {
            files[name] = "?";
            continue;
        }
        const QByteArray bytes = file.readAll();
        // Only ".txt" files go through TextFiles::decode and come back as UTF-8; ".csv" journals
        // and "reglages.ini" keep their bytes.
        files[name] = name.endsWith(QStringLiteral(".txt")) ? TextFiles::decode(bytes).toUtf8() : bytes;
    }
    return files;
}

// The inverse of snapshot: ".txt" contents given in UTF-8 are re-encoded with TextFiles::encode,
// and other files are written byte for byte. Parent folders such as "journal" are created first. A
// failed QVERIFY returns from this helper, not from the calling test.
void write(const QString &dir, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = QDir(dir).filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.key().endsWith(QStringLiteral(".txt"))
                       ? TextFiles::encode(QString::fromUtf8(it.value()))
                       : it.value());
    }
}

// Builds one results record ending in a blank line, with the calculation number right-aligned on
// two characters. For example, record(7, 80, "02/03/2026") gives " 7    Ajouter 9", then "  18
// 80   62  02/03/2026", then an empty line. The merge expectations below order records by this
// date.
QByteArray record(int calculation, int score, const char *date)
{
    return QStringLiteral("%1    Ajouter 9\r\n  18   %2   62  %3\r\n\r\n")
        .arg(calculation, 2)
        .arg(score)
        .arg(QLatin1String(date))
        .toUtf8();
}

// A right answer to "3 + 4" at the given ISO time. Only the time and the calculation number vary
// between lines, so merged journals can be checked on their order alone.
JournalLine journalLine(const char *when, int calculation)
{
    JournalLine line;
    line.when = QDateTime::fromString(QLatin1String(when), Qt::ISODate);
    line.numCalcul = calculation;
    line.nbRep = 1;
    line.question = QStringLiteral("3 + 4");
    line.captions = {"5", "6", "7", "8", "9"};
    line.rightCaption = "7";
    line.clicked = "7";
    line.right = true;
    line.millis = 1200;
    line.type = answerJournal::kSeries;
    return line;
}

// A whole journal file: the file start written by answerJournal followed by the lines' text, as a
// journal is stored on disk.
QByteArray journal(const QList<JournalLine> &lines)
{
    return answerJournal::fileStart() + answerJournal::text(lines);
}

/// "reglages.ini" for CM1: a group with Léa and Tom, Léa's and Tom's own settings.
ClassroomSettings settingsOf(const QString &lea, const QString &tom, const QString &className = "CM1")
{
    // The group always lists both names. When tom is empty, only Tom's own settings entry is left
    // out, so callers that drop Tom also overwrite the group's pupils.
    ClassroomSettings settings;
    ClassSetup &setup = settings.edit(className);
    setup.groups.append({"Groupe 1", {lea, tom}, {{12, 90, 1, QDate(2026, 12, 1)}}});
    setup.pupils.append({lea, {std::nullopt, 90, std::nullopt, std::nullopt}});
    if (!tom.isEmpty())
        setup.pupils.append({tom, {false, std::nullopt, std::nullopt, std::nullopt}});
    return settings;
}

// Expected settings bytes come from the same writer the program uses, so the comparisons check
// content rather than formatting.
QByteArray ini(const ClassroomSettings &settings)
{
    return classSettingsFile::text(settings);
}

// Léa's records use calculation 7 and Tom's use 12. Tom's first date, 05/03, falls between Léa's
// two, and both second records share 10/03, which gives the merge a tie to settle.
const QByteArray kLea1 = record(7, 80, "02/03/2026");
const QByteArray kLea2 = record(7, 95, "10/03/2026");
const QByteArray kTom1 = record(12, 70, "05/03/2026");
const QByteArray kTom2 = record(12, 75, "10/03/2026");

/// Two classes, a default pupil, settings, a journal: what every case starts from.
Files baseFolder()
{
    // CLASSES.txt lists CE2 then CM1, and DEFAUT.txt holds a class then a pupil. Only Léa has a
    // journal, so a rename of Tom touches no ".csv" file.
    return {{"CLASSES.txt", "CE2\r\nCM1\r\n"},
            {"ELEVESCM1.txt", "Léa\r\nTom\r\n"},
            {"ELEVESCE2.txt", "Zoé\r\n"},
            {"Léa.txt", kLea1 + kLea2},
            {"Tom.txt", kTom1 + kTom2},
            {"journal/Léa.csv", journal({journalLine("2026-03-02T10:00:00", 7)})},
            {"DEFAUT.txt", "CM1\r\nLéa\r\n"},
            {"reglages.ini", ini(settingsOf("Léa", "Tom"))}};
}

// Works on a copy: it removes names first, then overlays the changed ones. A name that is both
// removed and changed therefore ends with its changed value.
Files with(Files files, const Files &changed, const QStringList &removed = {})
{
    for (const QString &name : removed)
        files.remove(name);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        files[it.key()] = it.value();
    return files;
}

} // namespace

// Each slot is run by QTest; the "_data" slots fill tables whose rows the slot of the same name
// runs one by one.
class TestPupilManagement : public QObject {
    Q_OBJECT

  private slots:
    // Every change over one folder: the files' bytes after, or the refusal and the folder as it was.
    void changes_data()
    {
        // op names the PupilManagement call. A ":suffix" after it makes changes() alter the
        // starting folder and is stripped before the call. confirmed is passed as the teacher's
        // answer to a confirmation. after is used only for rows that expect Done with no message;
        // the others are checked against the folder as written.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Files>("after");

        const Files base = baseFolder();
        // A plain rename moves the results file and journal to the new name, and rewrites the
        // class list, DEFAUT.txt and the settings. It also adds the log line "élève", "Léa",
        // "Léna" separated by tabs to RENOMMAGES.txt.
        QTest::addRow("rename: every file follows")
            << "renamePupil" << QStringList{"Léa", "Léna"} << false << Kind::Done << QString()
            << with(base,
                    {{"ELEVESCM1.txt", "Léna\r\nTom\r\n"},
                     {"Léna.txt", kLea1 + kLea2},
                     {"journal/Léna.csv", journal({journalLine("2026-03-02T10:00:00", 7)})},
                     {"DEFAUT.txt", "CM1\r\nLéna\r\n"},
                     {"RENOMMAGES.txt", "élève\tLéa\tLéna\r\n"},
                     {"reglages.ini", ini(settingsOf("Léna", "Tom"))}},
                    {"Léa.txt", "journal/Léa.csv"});
        // A change of case alone is still a rename. Tom.txt is removed and TOM.txt appears with
        // the same records. Tom has no journal, so no ".csv" file changes.
        QTest::addRow("rename: case alone")
            << "renamePupil" << QStringList{"Tom", "TOM"} << false << Kind::Done << QString()
            << with(base,
                    {{"ELEVESCM1.txt", "Léa\r\nTOM\r\n"},
                     {"TOM.txt", kTom1 + kTom2},
                     {"RENOMMAGES.txt", "élève\tTom\tTOM\r\n"},
                     {"reglages.ini", ini(settingsOf("Léa", "TOM"))}},
                    {"Tom.txt"});
        QTest::addRow("rename: unsafe name")
            << "renamePupil" << QStringList{"Léa", "Lé/a"} << false << Kind::Refused
            << "Ce nom ne peut pas être enregistré : il contient un des signes / \\ : * ? \" < > | ou un "
               "caractère invisible !"
            << base;
        // The lower-case "classes" is refused as a program file, so this check ignores case.
        QTest::addRow("rename: a program's file")
            << "renamePupil" << QStringList{"Léa", "classes"} << false << Kind::Refused
            << "Ce nom ne peut pas être enregistré : il est réservé aux fichiers du programme !" << base;
        // "elevesCE2" matches the list file of class CE2 apart from case, and is refused the same
        // way.
        QTest::addRow("rename: the pupil list of a class")
            << "renamePupil" << QStringList{"Léa", "elevesCE2"} << false << Kind::Refused
            << "Ce nom ne peut pas être enregistré : il est réservé aux fichiers du programme !" << base;
        QTest::addRow("rename: same name")
            << "renamePupil" << QStringList{"Léa", "Léa"} << false << Kind::Refused
            << "Le nouveau nom est le même que l'ancien !" << base;
        // A pupil no longer in any class list is refused, with a message that names him.
        QTest::addRow("rename: gone meanwhile")
            << "renamePupil" << QStringList{"Paul", "Paulo"} << false << Kind::Refused
            << "L'élève Paul n'a pas été renommé : il n'est plus dans aucune liste d'élèves." << base;
        // "zoé" matches the CE2 pupil Zoé despite its case. With confirmed false, the call only
        // asks and leaves the folder as it was.
        QTest::addRow("rename: a name in use asks first")
            << "renamePupil" << QStringList{"Tom", "zoé"} << false << Kind::NeedsConfirmation
            << "Le nom zoé est déjà utilisé : zoé est élève de la classe CE2.\n\nVoulez-vous réunir les "
               "résultats de Tom et ceux de zoé ? Ils seront rangés ensemble dans l'ordre des dates, sous le "
               "nom zoé, et le nom Tom disparaîtra des listes."
            << base;

        // Tom merged into Léa: records and journals interleaved by date, Léa's first on a tie;
        // Léa's own group place and settings win over Tom's.
        ClassroomSettings merged = settingsOf("Léa", QString());
        merged.edit("CM1").groups[0].pupils = QStringList{"Léa"};
        // The same Tom journal that the ":tom-journal" suffix adds in changes(). Its lines of
        // 01/03 and 05/03 surround Léa's line of 02/03.
        const Files withTomJournal =
            with(base, {{"journal/Tom.csv", journal({journalLine("2026-03-01T09:00:00", 12),
                                                     journalLine("2026-03-05T09:00:00", 12)})}});
        // Trace of the expected results: kLea1 (02/03), kTom1 (05/03), kLea2 (10/03), kTom2
        // (10/03). The 10/03 tie puts Léa's record first. The journal comes out as 01/03, 02/03,
        // 05/03, and Tom's files disappear.
        QTest::addRow("merge: records and journals in date order")
            << "renamePupil:tom-journal" << QStringList{"Tom", "Léa"} << true << Kind::Done << QString()
            << with(withTomJournal,
                    {{"ELEVESCM1.txt", "Léa\r\n"},
                     {"Léa.txt", kLea1 + kTom1 + kLea2 + kTom2},
                     {"journal/Léa.csv",
                      journal({journalLine("2026-03-01T09:00:00", 12), journalLine("2026-03-02T10:00:00", 7),
                               journalLine("2026-03-05T09:00:00", 12)})},
                     {"RENOMMAGES.txt", "élève\tTom\tLéa\r\n"},
                     {"reglages.ini", ini(merged)}},
                    {"Tom.txt", "journal/Tom.csv"});

        // Tom leaves CM1's group, and his own setting (false) now sits under CE2.
        ClassroomSettings moved = settingsOf("Léa", QString());
        moved.edit("CM1").groups[0].pupils = QStringList{"Léa"};
        moved.edit("CE2").pupils.append({"Tom", {false, std::nullopt, std::nullopt, std::nullopt}});
        // A move rewrites both class lists and the settings only. Tom.txt stays, and nothing is
        // added to RENOMMAGES.txt.
        QTest::addRow("move: lists and own settings follow, results stay")
            << "movePupil" << QStringList{"Tom", "CM1", "CE2"} << false << Kind::Done << QString()
            << with(base, {{"ELEVESCM1.txt", "Léa\r\n"},
                           {"ELEVESCE2.txt", "Tom\r\nZoé\r\n"},
                           {"reglages.ini", ini(moved)}});
        // settingsOf("Tom", "") starts from a group holding Tom. Its pupils are then reset so that
        // only Tom's own entry remains in CM1, while Léa's entry moves to the new CM2.
        ClassroomSettings movedNew = settingsOf("Tom", QString());
        movedNew.edit("CM1").groups[0].pupils = QStringList{"Tom"};
        movedNew.edit("CM1").pupils.clear();
        movedNew.edit("CM1").pupils.append({"Tom", {false, std::nullopt, std::nullopt, std::nullopt}});
        movedNew.edit("CM2").pupils.append({"Léa", {std::nullopt, 90, std::nullopt, std::nullopt}});
        // Moving to a class that does not exist adds CM2 to CLASSES.txt and creates its list.
        // DEFAUT.txt follows because it pointed at Léa of CM1.
        QTest::addRow("move: to a new class, the default follows")
            << "movePupil" << QStringList{"Léa", "CM1", "CM2"} << false << Kind::Done << QString()
            << with(base, {{"CLASSES.txt", "CE2\r\nCM1\r\nCM2\r\n"},
                           {"ELEVESCM1.txt", "Tom\r\n"},
                           {"ELEVESCM2.txt", "Léa\r\n"},
                           {"DEFAUT.txt", "CM2\r\nLéa\r\n"},
                           {"reglages.ini", ini(movedNew)}});
        // "cm1" is taken as CM1, so class names compare without case. The message repeats the name
        // as typed.
        QTest::addRow("move: already there") << "movePupil" << QStringList{"Tom", "CM1", "cm1"} << false
                                             << Kind::Refused << "Tom est déjà dans la classe cm1 !" << base;
        QTest::addRow("move: a class name unsafe")
            << "movePupil" << QStringList{"Tom", "CM1", "CM1/CM2"} << false << Kind::Refused
            << "Ce nom ne peut pas être enregistré : il contient un des signes / \\ : * ? \" < > | ou un "
               "caractère invisible !"
            << base;
        // Tom is listed in CE2 as well as CM1, as changes() prepares for the ":shared" suffix.
        const Files shared = with(base, {{"ELEVESCE2.txt", "Tom\r\nZoé\r\n"}});
        // Moving a pupil whom another class also lists asks first, because his results file is
        // shared by both classes.
        QTest::addRow("move: a name another class lists asks first")
            << "movePupil:shared" << QStringList{"Tom", "CM1", "CM2"} << false << Kind::NeedsConfirmation
            << "Tom est déjà élève de la classe CE2 : ses résultats seront communs aux deux classes. "
               "Voulez-vous "
               "le changer de classe quand même ?"
            << shared;

        // The same settings, now under the class name CM1-A.
        ClassroomSettings renamedClass = settingsOf("Léa", "Tom", "CM1-A");
        // The class list file is renamed, and CLASSES.txt, DEFAUT.txt and the settings follow. The
        // log line begins with "classe" instead of "élève".
        QTest::addRow("class rename: list, class list, default and settings follow")
            << "renameClass" << QStringList{"CM1", "CM1-A"} << false << Kind::Done << QString()
            << with(base,
                    {{"CLASSES.txt", "CE2\r\nCM1-A\r\n"},
                     {"ELEVESCM1-A.txt", "Léa\r\nTom\r\n"},
                     {"DEFAUT.txt", "CM1-A\r\nLéa\r\n"},
                     {"RENOMMAGES.txt", "classe\tCM1\tCM1-A\r\n"},
                     {"reglages.ini", ini(renamedClass)}},
                    {"ELEVESCM1.txt"});
        // "ce2" collides with CE2 despite its case, and the message uses the existing spelling.
        QTest::addRow("class rename: taken") << "renameClass" << QStringList{"CM1", "ce2"} << false
                                             << Kind::Refused << "La classe CE2 existe déjà !" << base;
        // With ":pupil-x", CE2 lists a pupil named "ELEVESx", whose results file would carry the
        // same name as the list file of a class named "x". No such results file exists in the
        // folder, so the refusal comes from the listed name alone.
        QTest::addRow("class rename: its list would be a pupil's results")
            << "renameClass:pupil-x" << QStringList{"CM1", "x"} << false << Kind::Refused
            << "Ce nom ne peut pas être enregistré : la liste des élèves de cette classe porterait le nom du "
               "fichier "
               "de résultats d'un élève !"
            << base;

        // CE2 moves on to CM1, CM1 to a new CM2; CM1's own setup stays with the class.
        ClassroomSettings passage;
        ClassSetup &cm1 = passage.edit("CM1");
        cm1.groups.append({"Groupe 1", {}, {{12, 90, 1, QDate(2026, 12, 1)}}});
        passage.edit("CM2").pupils = {{"Léa", {std::nullopt, 90, std::nullopt, std::nullopt}},
                                      {"Tom", {false, std::nullopt, std::nullopt, std::nullopt}}};
        // Arguments come in (from, to) pairs: CE2 to CM1, then CM1 to CM2. CM1 ends with Zoé
        // alone, not with all three pupils, and CE2's list stays as an empty file. DEFAUT.txt
        // follows Léa to CM2, and no results file moves.
        QTest::addRow("passage: every class to the next")
            << "passage" << QStringList{"CE2", "CM1", "CM1", "CM2"} << false << Kind::Done << QString()
            << with(base, {{"CLASSES.txt", "CE2\r\nCM1\r\nCM2\r\n"},
                           {"ELEVESCE2.txt", ""},
                           {"ELEVESCM1.txt", "Zoé\r\n"},
                           {"ELEVESCM2.txt", "Léa\r\nTom\r\n"},
                           {"DEFAUT.txt", "CM2\r\nLéa\r\n"},
                           {"reglages.ini", ini(passage)}});
        // Pupils who leave take their own settings away; the class keeps its empty group.
        ClassroomSettings left;
        left.edit("CM1").groups.append({"Groupe 1", {}, {{12, 90, 1, QDate(2026, 12, 1)}}});
        // An empty destination means leaving the school. CM1's list is emptied, while Léa.txt,
        // Tom.txt and DEFAUT.txt stay as they were.
        QTest::addRow("passage: leaving the school, results kept")
            << "passage" << QStringList{"CM1", ""} << false << Kind::Done << QString()
            << with(base, {{"ELEVESCM1.txt", ""}, {"reglages.ini", ini(left)}});
    }
    void changes()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        QFETCH(bool, confirmed);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(Files, after);

        QTemporaryDir dir;
        Files before = baseFolder();
        // These suffixes prepare the starting folder that their rows in changes_data describe.
        if (op.endsWith(":tom-journal"))
            before["journal/Tom.csv"] =
                journal({journalLine("2026-03-01T09:00:00", 12), journalLine("2026-03-05T09:00:00", 12)});
        if (op.endsWith(":shared"))
            before["ELEVESCE2.txt"] = "Tom\r\nZoé\r\n";
        if (op.endsWith(":pupil-x"))
            before["ELEVESCE2.txt"] = "ELEVESx\r\nZoé\r\n";
        write(dir.path(), before);
        // Refusals, confirmation questions and rows with a message must leave the folder
        // untouched. The expected state is therefore the snapshot taken just before the call,
        // replacing the after column.
        if (!message.isEmpty() || kind != Kind::Done)
            after = snapshot(dir.path());
        const TextFiles files(dir.path());
        // section(':', 0, 0) keeps the text before the first colon, so "renamePupil:tom-journal"
        // calls renamePupil.
        const PupilManagement::Outcome outcome = run(files, op.section(':', 0, 0), args, confirmed);
        QCOMPARE(outcome.kind, kind);
        // The message is checked exactly when the row gives one. Otherwise, a refusal must still
        // carry some reason.
        if (!message.isEmpty())
            QCOMPARE(outcome.message, message);
        else if (kind == Kind::Refused)
            QVERIFY(!outcome.message.isEmpty());
        // The whole folder is compared byte for byte, journals and settings included.
        QCOMPARE(snapshot(dir.path()), after);
    }

    // A file that may not change, found before anything changes: nothing does, and the box says
    // which file and why.
    void refusedFile_data()
    {
        // guarded is the relative path that refusedFile makes read-only or replaces with a link to
        // a file outside the folder.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("guarded");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("message");
        QTest::addRow("rename, read-only list")
            << "renamePupil" << QStringList{"Léa", "Léna"} << "ELEVESCM1.txt" << false
            << "L'élève Léa n'a pas été renommé : le fichier ELEVESCM1.txt est en lecture seule.";
        QTest::addRow("rename, results a link out of the folder")
            << "renamePupil" << QStringList{"Léa", "Léna"} << "Léa.txt" << true
            << "L'élève Léa n'a pas été renommé : le fichier Léa.txt est un lien vers un fichier hors du "
               "dossier "
               "de travail.";
        QTest::addRow("rename, read-only settings")
            << "renamePupil" << QStringList{"Léa", "Léna"} << "reglages.ini" << false
            << "L'élève Léa n'a pas été renommé : le fichier reglages.ini est en lecture seule.";
        QTest::addRow("rename, read-only journal")
            << "renamePupil" << QStringList{"Léa", "Léna"} << "journal/Léa.csv" << false
            << "L'élève Léa n'a pas été renommé : le fichier journal/Léa.csv est en lecture seule.";
        // The merge reaches its file checks only because refusedFile always passes confirmed as
        // true.
        QTest::addRow("merge, read-only results of the kept pupil")
            << "renamePupil" << QStringList{"Tom", "Léa"} << "Léa.txt" << false
            << "L'élève Tom n'a pas été renommé : le fichier Léa.txt est en lecture seule.";
        QTest::addRow("move, read-only list of the new class")
            << "movePupil" << QStringList{"Tom", "CM1", "CE2"} << "ELEVESCE2.txt" << false
            << "Tom n'a pas changé de classe : le fichier ELEVESCE2.txt est en lecture seule.";
        QTest::addRow("class rename, class list a link out")
            << "renameClass" << QStringList{"CM1", "CM1-A"} << "CLASSES.txt" << true
            << "La classe CM1 n'a pas été renommée : le fichier CLASSES.txt est un lien vers un fichier hors "
               "du "
               "dossier de travail.";
        QTest::addRow("passage, read-only default")
            << "passage" << QStringList{"CM1", "CM2"} << "DEFAUT.txt" << false
            << "Le passage de classe n'a pas été fait : le fichier DEFAUT.txt est en lecture seule.";
    }
    void refusedFile()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        QFETCH(QString, guarded);
        QFETCH(bool, link);
        QFETCH(QString, message);

        // outside receives the link targets, so the test can check that nothing outside the
        // working folder was written.
        QTemporaryDir outside;
        QTemporaryDir dir;
        write(dir.path(), baseFolder());
        const QString path = QDir(dir.path()).filePath(guarded);
        // The real file moves out under the name "cible" and a symbolic link takes its place, so
        // its contents stay readable through the link.
        if (link) {
            const QString target = QDir(outside.path()).filePath("cible");
            QVERIFY(QFile::rename(path, target));
            QVERIFY(QFile::link(target, path));
        }
        // Both folders are captured, so a write that went through the link would show up in
        // outside's snapshot.
        const Files before = snapshot(dir.path());
        const Files outsideBefore = snapshot(outside.path());
        const TextFiles files(dir.path());
        PupilManagement::Outcome outcome;
        {
            // The read-only guard lives only inside this block, which ends before the snapshots
            // are compared. Link rows use no guard.
            std::optional<ReadOnlyGuard> readOnly;
            if (!link)
                readOnly.emplace(path);
            // Confirmed is true so that rows which would first ask a question go on to the file
            // check instead.
            outcome = run(files, op, args, true);
        }
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(snapshot(dir.path()), before);
        QCOMPARE(snapshot(outside.path()), outsideBefore);
    }

    // A failure met midway (the journals' folder refuses the new journal after the list and the
    // results file were changed): what was changed is put back, byte for byte.
    void failureMidwayPutsBack()
    {
        QTemporaryDir dir;
        write(dir.path(), baseFolder());
        const Files before = snapshot(dir.path());
        const TextFiles files(dir.path());
        PupilManagement::Outcome outcome;
        {
            // Only the journals' folder is guarded, so the list and the results file can be
            // changed before the journal write fails.
            ReadOnlyGuard journals(QDir(dir.path()).filePath("journal"));
            // Called directly with the default answer. Léa's rename needs no confirmation.
            outcome = PupilManagement(files, files).renamePupil("Léa", "Léna");
        }
        QCOMPARE(outcome.kind, Kind::Refused);
        QVERIFY2(outcome.message.startsWith("L'élève Léa n'a pas été renommé : "),
                 qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains("journal"), qPrintable(outcome.message));
        // The list, Léa.txt and the journal must all be back to their earlier bytes.
        QCOMPARE(snapshot(dir.path()), before);
    }

    // Another process holds the folder's lock for longer than a change waits: nothing changes.
    void anotherProcessHoldsTheFolder()
    {
        QTemporaryDir dir;
        QTemporaryDir computer;
        write(dir.path(), baseFolder());
        const Files before = snapshot(dir.path());
        QProcess holder;
        // FOLDER_WORKER is a helper program path given at build time. The test waits until it
        // prints "held" before trying any change.
        holder.start(QStringLiteral(FOLDER_WORKER), {"hold", dir.path(), computer.path(), "30000"});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        TextFiles files(dir.path());
        // The lock timing is set on this TextFiles before the management object that uses it is
        // built.
        files.setLockTiming({std::chrono::milliseconds(100), std::chrono::seconds(30)});
        PupilManagement management(files, files);
        // Each operation puts its own wording before this shared reason.
        const QString busy =
            QStringLiteral("le dossier de travail est utilisé en ce moment par un autre ordinateur.");
        const PupilManagement::Outcome rename = management.renamePupil("Léa", "Léna");
        QCOMPARE(rename.message, "L'élève Léa n'a pas été renommé : " + busy);
        // CM2 does not exist yet, so the busy folder is the only reason this class rename can be
        // refused.
        QCOMPARE(management.renameClass("CM1", "CM2").message,
                 "La classe CM1 n'a pas été renommée : " + busy);
        QCOMPARE(management.movePupil("Tom", "CM1", "CE2").message, "Tom n'a pas changé de classe : " + busy);
        QCOMPARE(snapshot(dir.path()), before);
        // Once the helper has ended, the same management object succeeds, which shows that the
        // earlier refusals came from the held lock.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));

        QVERIFY(management.renamePupil("Léa", "Léna").done());
    }

    // A merge hands what it will remove or rewrite to the keeper first; a keeper that fails stops it.
    void mergeKeepsCopiesFirst()
    {
        QTemporaryDir dir;
        write(dir.path(), baseFolder());
        const Files before = snapshot(dir.path());
        const TextFiles files(dir.path());
        PupilManagement management(files, files);
        QStringList kept;
        QString description;
        // The keeper receives the file names and a description, and always returns false here, so
        // the merge must stop before any change.
        management.setKeepBeforeRemoval([&](const QStringList &names, const QString &what) {
            kept = names;
            description = what;
            // Nothing is changed yet when the copies are made.
            return snapshot(dir.path()) == before && false;
        });
        const PupilManagement::Outcome refused = management.renamePupil("Tom", "Léa", true);
        QCOMPARE(refused.kind, Kind::Refused);
        QCOMPARE(refused.message, "L'élève Tom n'a pas été renommé : ses fichiers n'ont pas pu être mis de "
                                  "côté avant la réunion.");
        // Tom's file to be removed comes first, then Léa's file to be rewritten. Tom has no
        // journal in this folder, and no journal is listed.
        QCOMPARE(kept, QStringList({"Tom.txt", "Léa.txt"}));
        QCOMPARE(description, "Résultats de Tom réunis avec ceux de Léa");
        QCOMPARE(snapshot(dir.path()), before);

        // A keeper that accepts lets the same object finish the merge, and Tom.txt is then gone.
        management.setKeepBeforeRemoval([](const QStringList &, const QString &) { return true; });
        QVERIFY(management.renamePupil("Tom", "Léa", true).done());
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath("Tom.txt")));
    }

    // Damaged lines and records keep their place after the one before them in their file.
    void mergeKeepsDamagedRecordsInPlace()
    {
        // The middle record has "  abîmé" where its numbers and date belong.
        const QString kept = QString::fromUtf8(kLea1 + " 7    Ajouter 9\r\n  abîmé\r\n\r\n" + kLea2);
        const QString added = QString::fromUtf8(kTom1);
        // kTom1 (05/03) lands after the damaged record and before kLea2 (10/03), so the damaged
        // record stays right after kLea1, the record it followed.
        QCOMPARE(resultsMerge::records(kept, added),
                 QString::fromUtf8(kLea1 + " 7    Ajouter 9\r\n  abîmé\r\n\r\n" + kTom1 + kLea2));
        // With no records to keep, the added text comes back unchanged.
        QCOMPARE(resultsMerge::records(QString(), added), added);
        // A journal with nothing yet gets its first line.
        QCOMPARE(resultsMerge::journals({}, journal({journalLine("2026-03-01T09:00:00", 12)})),
                 journal({journalLine("2026-03-01T09:00:00", 12)}));
    }

    // Where a name of the log leads: chains, a rename undone, a new pupil given an old name, a
    // rename onto a pupil deleted since.
    void followTheLog_data()
    {
        // Each log line is a kind, an old name and a new name separated by tabs. listed holds the
        // pupil names currently in the lists, name is where following starts, and reached is the
        // expected end.
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reached");
        const QString kA = "élève\tA\tB";
        const QString kB = "élève\tB\tC";
        QTest::addRow("one rename") << QStringList{kA} << QStringList{"B"} << "A"
                                    << "B";
        QTest::addRow("a chain") << QStringList{kA, kB} << QStringList{"C"} << "A"
                                 << "C";
        // Case is ignored when linking entries. The result is "C", the log's spelling, not the
        // listed "c".
        QTest::addRow("a chain, case aside")
            << QStringList{"élève\ta\tB", "élève\tb\tC"} << QStringList{"c"} << "A"
            << "C";
        QTest::addRow("from the middle") << QStringList{kA, kB} << QStringList{"C"} << "B"
                                         << "C";
        // After A became B and B became A again, following A ends on the listed A.
        QTest::addRow("renamed back") << QStringList{kA, "élève\tB\tA"} << QStringList{"A"} << "A"
                                      << "A";
        QTest::addRow("renamed back, from the middle")
            << QStringList{kA, "élève\tB\tA"} << QStringList{"A"} << "B"
            << "A";
        // A is still listed, so another pupil holds that name now and following stops there.
        QTest::addRow("a new pupil with the old name keeps it")
            << QStringList{kA} << QStringList{"A", "B"} << "A"
            << "A";
        // When the end of the chain is not listed, following falls back to the starting name.
        QTest::addRow("the new name deleted since") << QStringList{kA} << QStringList{"Zoé"} << "A"
                                                    << "A";
        // The fallback goes to the start "A", not to the middle name "B".
        QTest::addRow("a chain whose end was deleted") << QStringList{kA, kB} << QStringList{"Zoé"} << "A"
                                                       << "A";
        // Entries of kind "classe" are ignored when following a pupil.
        QTest::addRow("classes are apart") << QStringList{"classe\tA\tB"} << QStringList{"B"} << "A"
                                           << "A";
        // A line missing a field, one with an empty old name, and one of the unknown kind
        // "personne" are skipped. The valid kA line still applies.
        QTest::addRow("damaged lines skipped")
            << QStringList{"élève\tA", "élève\t\tB", "personne\tA\tB", kA} << QStringList{"B"} << "A"
            << "B";
    }
    void followTheLog()
    {
        QFETCH(QStringList, log);
        QFETCH(QStringList, listed);
        QFETCH(QString, name);
        QFETCH(QString, reached);
        // follow takes the parsed log, the kind to follow, the start name, and a predicate that
        // tells whether a name is listed; here renameLog::holds checks the row's list.
        QCOMPARE(renameLog::follow(renameLog::parse(log), renameLog::Kind::Pupil, name,
                                   [&listed](const QString &n) { return renameLog::holds(listed, n); }),
                 reached);
    }

    // A second computer of the room, its own "DEFAUT.txt" and its waiting records made under the
    // old names: the default follows the log when restored, and the records go to the new results
    // file when appended.
    void secondComputerFollowsTheLog()
    {
        // room is the shared working folder and first and second are the two computers' own
        // folders. secondLocal holds the second computer's waiting records.
        QTemporaryDir room;
        QTemporaryDir first;
        QTemporaryDir second;
        QTemporaryDir secondLocal;
        write(room.path(), baseFolder());
        const TextFiles roomFiles(room.path());
        const TextFiles firstFiles(first.path());
        const TextFiles secondFiles(second.path());
        const TextFiles secondLocalFiles(secondLocal.path());
        write(second.path(), {{"DEFAUT.txt", "CM1\r\nLéa\r\n"}});

        // The second computer kept a record of Léa while the folder was busy.
        PendingRecords pending(secondLocalFiles);
        const QString waitingRecord = QString::fromUtf8(record(9, 100, "11/03/2026"));
        // The record and journal line are kept under Léa's old name and file names, before any
        // rename.
        QVERIFY(!pending.keep(roomFiles, "Léa", "Léa.txt", waitingRecord).isEmpty());
        QVERIFY(!pending
                     .keepJournal(roomFiles, "Léa", "journal/Léa.csv",
                                  answerJournal::text({journalLine("2026-03-11T09:00:00", 9)}))
                     .isEmpty());

        // The first computer makes both renames. Its own folder is the second argument here, while
        // other tests pass the room twice.
        PupilManagement management(roomFiles, firstFiles);
        QVERIFY(management.renamePupil("Léa", "Léna").done());
        QVERIFY(management.renameClass("CM1", "CM1-A").done());

        // The old pair (CM1, Léa) follows both log entries, so CM1 becomes CM1-A and Léa becomes
        // Léna.
        const renameLog::Choice followed =
            renameLog::followChoice(roomFiles, renameLog::read(roomFiles), {"CM1", "Léa"});
        QCOMPARE(followed, (renameLog::Choice{"CM1-A", "Léna"}));

        ResultsRecorder recorder(roomFiles, secondLocalFiles);
        // The waiting record goes to the end of Léna.txt, and the journal line goes after Léna's
        // existing line.
        recorder.appendWaiting();
        const Files after = snapshot(room.path());
        QCOMPARE(after.value("Léna.txt"), kLea1 + kLea2 + waitingRecord.toUtf8());
        QCOMPARE(after.value("journal/Léna.csv"),
                 journal({journalLine("2026-03-02T10:00:00", 7), journalLine("2026-03-11T09:00:00", 9)}));
        // Appending under the new names recreates neither of Léa's old files, and nothing stays
        // waiting afterwards.
        QVERIFY(!after.contains("Léa.txt"));
        QVERIFY(!after.contains("journal/Léa.csv"));
        QVERIFY(pending.waitingFor(roomFiles).isEmpty());
        QVERIFY(pending.journalsFor(roomFiles).isEmpty());
    }

    // The window: a rename through "Renommer…" shows in its list and leaves as a signal; a refusal
    // is an "Erreur" box with its reason; a merge is asked first, and "Non" changes nothing.
    void windowRenames()
    {
        QTemporaryDir dir;
        write(dir.path(), baseFolder());
        const TextFiles files(dir.path());
        PupilManagement management(files, files);
        // RecordingMessages collects the boxes the window shows and hands back the queued answers
        // to confirmations.
        RecordingMessages messages;
        frmGestionEleves window("CM1", management, files, messages);
        QString answer;
        // The name question is replaced by one that returns the current value of answer without
        // showing a dialog.
        window.setNameQuestion([&answer](QWidget *, const QString &, const QString &, const QStringList &,
                                         const QString &) { return std::optional<QString>(answer); });
        // The import button stays hidden until setImport gives the window a handler.
        QVERIFY(!window.findChild<QPushButton *>("cmdImporter")->isVisibleTo(&window));
        window.setImport([](QWidget *) {});
        QVERIFY(window.findChild<QPushButton *>("cmdImporter")->isVisibleTo(&window));
        auto *list = window.findChild<QListWidget *>("lstEleves");
        auto *renameButton = window.findChild<QPushButton *>("cmdRenommer");
        QSignalSpy renamed(&window, &frmGestionEleves::pupilRenamed);

        // With no row selected, the window shows an error and renames nothing.
        renameButton->click();
        QCOMPARE(messages.errors(), QStringList{"Vous n'avez pas choisi d'élève dans la liste !"});
        messages.clear();

        // Row 0 is Léa, the first name in ELEVESCM1.txt.
        list->setCurrentRow(0);
        answer = "Lé:a";
        renameButton->click();
        QCOMPARE(messages.errors(),
                 QStringList{"Ce nom ne peut pas être enregistré : il contient un des signes / "
                             "\\ : * ? \" < > | ou un caractère invisible !"});
        messages.clear();

        // Tom is taken, so one confirmation box is shown. Answering No leaves Léa.txt in place.
        answer = "Tom";
        messages.confirmAnswers = {false};
        renameButton->click();
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY(messages.boxes[0].text.startsWith("Le nom Tom est déjà utilisé"));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("Léa.txt")));
        messages.clear();

        // A successful rename shows no box and emits the signal once with the old and new names.
        // The list keeps its two rows and selects the new name.
        answer = "Léna";
        renameButton->click();
        QVERIFY(messages.boxes.isEmpty());
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed[0], (QVariantList{"Léa", "Léna"}));
        QCOMPARE(list->currentItem()->text(), "Léna");
        QCOMPARE(list->count(), 2);
    }

    // The passage's window: next classes picked in the table, "Aperçu", then "Appliquer" once the
    // teacher says yes.
    void passageWindowApplies()
    {
        QTemporaryDir dir;
        write(dir.path(), baseFolder());
        const TextFiles files(dir.path());
        PupilManagement management(files, files);
        RecordingMessages messages;
        // The combo boxes cboPasseEn0 and cboPasseEn1 follow the order of the classes given here:
        // CE2 first, then CM1.
        frmPassageClasse window(management, {"CE2", "CM1"}, messages);
        QSignalSpy made(&window, &frmPassageClasse::passageMade);
        window.findChild<QComboBox *>("cboPasseEn0")->setCurrentText("CM1");
        window.findChild<QComboBox *>("cboPasseEn1")->setCurrentText(leavesSchoolCaption());
        window.findChild<QPushButton *>("cmdApercu")->click();
        QCOMPARE(window.findChild<QPlainTextEdit *>("txtApercu")->toPlainText(),
                 "CE2 → CM1 :\n    Zoé\n\nCM1 → quitte l'école :\n    Léa\n    Tom");
        // Answering No to the confirmation emits nothing and leaves the lists as they were.
        // Answering Yes applies the passage once.
        messages.confirmAnswers = {false};
        window.findChild<QPushButton *>("cmdAppliquer")->click();
        QCOMPARE(made.size(), 0);
        QCOMPARE(snapshot(dir.path()).value("ELEVESCM1.txt"), "Léa\r\nTom\r\n");
        messages.confirmAnswers = {true};
        window.findChild<QPushButton *>("cmdAppliquer")->click();
        QCOMPARE(made.size(), 1);
        QCOMPARE(snapshot(dir.path()).value("ELEVESCM1.txt"), "Zoé\r\n");
        QCOMPARE(snapshot(dir.path()).value("ELEVESCE2.txt"), "");
        QCOMPARE(messages.errors(), QStringList());
    }

    // Settings a person damaged: no change can carry them, so none is made, and the box says why.
    void damagedSettingsRefuseTheChange()
    {
        QTemporaryDir dir;
        // An unknown key, "inconnu", under "[classe]" is enough for the settings to be refused.
        write(dir.path(), with(baseFolder(), {{"reglages.ini", "[classe]\nnom=CM1\ninconnu=1\n"}}));
        const Files before = snapshot(dir.path());
        const TextFiles files(dir.path());
        const PupilManagement::Outcome outcome = PupilManagement(files, files).renamePupil("Léa", "Léna");
        QCOMPARE(outcome.kind, Kind::Refused);
        // The reason must name reglages.ini, and nothing in the folder may change.
        QVERIFY2(outcome.message.startsWith("L'élève Léa n'a pas été renommé : ") &&
                     outcome.message.contains("reglages.ini"),
                 qPrintable(outcome.message));
        QCOMPARE(snapshot(dir.path()), before);
    }

    // The passage's preview, as the window writes it.
    void passagePreviewText()
    {
        // The preview groups moves by origin and destination in the order given and indents each
        // pupil by four spaces. An empty destination reads "quitte l'école", and new classes are
        // listed last.
        PupilManagement::PassagePreview preview;
        preview.moves = {{"Léa", "CM1", "CM2"}, {"Tom", "CM1", "CM2"}, {"Zoé", "CM2", ""}};
        preview.newClasses = {"CM2"};
        QCOMPARE(
            frmPassageClasse::previewText(preview),
            "CM1 → CM2 :\n    Léa\n    Tom\n\nCM2 → quitte l'école :\n    Zoé\n\nNouvelles classes : CM2");
        // When the preview carries a reason, the text becomes "Impossible : " followed by the
        // reason and a full stop.
        QCOMPARE(frmPassageClasse::previewText({"la classe CP n'est plus dans la liste des classes", {}, {}}),
                 "Impossible : la classe CP n'est plus dans la liste des classes.");
    }

  private:
    // Runs one operation on a fresh PupilManagement whose two folders are the same. renameClass
    // takes no confirmation.
    static PupilManagement::Outcome run(const TextFiles &files, const QString &op, const QStringList &args,
                                        bool confirmed)
    {
        PupilManagement management(files, files);
        if (op == "renamePupil")
            return management.renamePupil(args[0], args[1], confirmed);
        if (op == "movePupil")
            return management.movePupil(args[0], args[1], args[2], confirmed);
        if (op == "renameClass")
            return management.renameClass(args[0], args[1]);
        // Any other op is a passage, with args read as (from, to) pairs. {"CM1", ""} gives one
        // step in which CM1 leaves the school, and an odd last argument is dropped by the loop
        // condition.
        QList<PupilManagement::ClassStep> steps;
        for (qsizetype i = 0; i + 1 < args.size(); i += 2)
            steps.append({args[i], args[i + 1]});
        return management.applyPassage(steps);
    }
};

// QTEST_MAIN supplies main() for these slots. The moc include is needed because the Q_OBJECT class
// is declared in this ".cpp" file.
QTEST_MAIN(TestPupilManagement)
#include "tst_pupil_management.moc"
