// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_pupil.h"
#include "folder_lock.h"
#include "name_choice.h"
#include "name_lists.h"
#include "name_rules.h"
#include "safe_names.h"
#include "sorted_names.h"
#include "test_env.h"
#include "write_guards.h"

#include <QDir>
#include <QTest>

#include <memory>

using registryFiles::DefaultPupil;

namespace {
// The three ways a data file can fail to be written.
enum class Blocker { ReadOnlyFolder, ReadOnlyFile, FullDisk };

// Builds the guard that matches the blocker and returns it owned by a unique_ptr<void>, so one
// return type can hold different guard classes; the guard lives exactly as long as the caller
// keeps the pointer, which lets each test scope one write attempt.
std::unique_ptr<void, void (*)(void *)> block(Blocker blocage, const TestEnv &env, const QString &fichier)
{
    // The deleter is a captureless lambda, so it converts to the plain function pointer the
    // unique_ptr type asks for; decltype(guard) recovers the real guard type, so delete runs that
    // class's destructor rather than deleting through void*.
    auto fin = [](auto *guard) {
        return std::unique_ptr<void, void (*)(void *)>(
            guard, [](void *p) { delete static_cast<std::remove_pointer_t<decltype(guard)> *>(p); });
    };
    switch (blocage) {
    case Blocker::ReadOnlyFolder:
        return fin(new ReadOnlyGuard(env.dir.path()));
    case Blocker::ReadOnlyFile:
        return fin(new ReadOnlyGuard(env.files.path(fichier)));
    case Blocker::FullDisk:
        // The full-disk case limits file size rather than touching any path, so it ignores fichier
        // and blocks every write made while it lives.
        return fin(new FileSizeLimitGuard(4));
    }
    // Reached only for a value outside the three enumerators; the no-op deleter keeps the returned
    // pointer valid to destroy.
    return {nullptr, [](void *) {}};
}

// Shared data columns for failedWriteKeepsTheOldFile: one row per Blocker, so each writer is
// checked against every way a write can fail.
void addBlockers()
{
    QTest::addColumn<Blocker>("blocage");
    QTest::addRow("read-only folder") << Blocker::ReadOnlyFolder;
    QTest::addRow("read-only file") << Blocker::ReadOnlyFile;
    QTest::addRow("full disk") << Blocker::FullDisk;
}

/// The choice of the class dialog, or of the pupil dialog of CM1, over the folder of env.
NameChoice choiceIn(const TestEnv &env, bool eleves, const QStringList &noms)
{
    // Pupil rules are built for class CM1, so reserved names and other classes' pupils are judged
    // from that class's point of view.
    if (eleves)
        return NameChoice(kTextesEleve, noms, nameRules::pupils(env.files, QStringLiteral("CM1")));
    return NameChoice(kTextesClasse, noms, nameRules::classes(env.files));
}

// Builds the same list through repeated add calls, so the tests can check that inserting names one
// at a time gives the same order as sorting them all at once.
QStringList addedOneByOne(const QStringList &noms)
{
    SortedNames liste;
    for (const QString &nom : noms)
        liste.add(nom);
    return liste.names();
}
} // namespace

class TestRegistryFiles : public QObject {
    Q_OBJECT
  private slots:
    // Rows give raw file bytes and the names expected from them, in file order, with no sorting,
    // trimming or removal of duplicates.
    void listFileReadsLineByLine_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QStringList>("noms");
        QTest::addRow("empty file") << QByteArray("") << QStringList();
        QTest::addRow("one line") << QByteArray("CM1\r\n") << QStringList{"CM1"};
        QTest::addRow("file order kept")
            << QByteArray("CM2\r\nCE1\r\nCM1\r\n") << QStringList{"CM2", "CE1", "CM1"};
        QTest::addRow("no final line end") << QByteArray("CM2\r\nCE1") << QStringList{"CM2", "CE1"};
        QTest::addRow("line feeds only") << QByteArray("CM2\nCE1\n") << QStringList{"CM2", "CE1"};
        // An empty line between CRLFs becomes an empty name, not a skipped line.
        QTest::addRow("empty line is an empty name")
            << QByteArray("CM2\r\n\r\nCE1\r\n") << QStringList{"CM2", "", "CE1"};
        QTest::addRow("duplicates and blanks stay")
            << QByteArray(" CM1\r\nCM1\r\nCM1\r\n") << QStringList{" CM1", "CM1", "CM1"};
        // The bytes are read as Windows-1252: 0xC9 gives É and 0x80 gives €, which shows the
        // reader does not decode them as UTF-8.
        QTest::addRow("Windows-1252") << QByteArray("\xC9lodie \x80\r\n") << QStringList{"Élodie €"};
    }
    // First checks that a missing file reads as an empty list, then writes the same bytes to the
    // class list and to the pupil list of class "CM 1"; the file name is "ELEVES" plus the class
    // name as given, space included.
    void listFileReadsLineByLine()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QStringList, noms);
        TestEnv env;
        QCOMPARE(registryFiles::LireClasses(env.files).noms, QStringList());
        QCOMPARE(registryFiles::LireEleves(env.files, "CM 1").noms, QStringList());
        env.writeBytes("CLASSES.txt", contenu);
        env.writeBytes("ELEVESCM 1.txt", contenu);
        QCOMPARE(registryFiles::LireClasses(env.files).noms, noms);
        QCOMPARE(registryFiles::LireEleves(env.files, "CM 1").noms, noms);
        // The illisible flag must stay false for every row, including the empty file.
        QVERIFY(!registryFiles::LireClasses(env.files).illisible);
    }

    void listFileEndsEveryLineWithCrLf()
    {
        TestEnv env;
        // The old content is longer than the new one, so the comparison proves the file is
        // replaced whole and no old bytes are left at its end.
        env.writeBytes("CLASSES.txt", "old\r\nlonger content\r\n");
        const QStringList noms{"CE1", "", "Élodie", "cm1"};
        QVERIFY(registryFiles::EcrireClasses(env.files, noms));
        QVERIFY(registryFiles::EcrireEleves(env.files, "CM 1", noms));
        // Each name keeps the given order, including "cm1" after "Élodie". Each line ends with
        // CRLF, the empty name and the last line included, and É is written as the single byte
        // 0xC9.
        const QByteArray attendu("CE1\r\n\r\n\xC9lodie\r\ncm1\r\n");
        QCOMPARE(env.bytes("CLASSES.txt"), attendu);
        QCOMPARE(env.bytes("ELEVESCM 1.txt"), attendu);
    }

    // What a dialog added goes to the list as the file holds it when "OK" is clicked: another
    // computer may have added or removed names since the dialog read it.
    void additionsApplyToTheListAsItIsNow_data()
    {
        // "-" is a marker here: the row starts with no file at all.
        QTest::addColumn<QByteArray>("fichier"); // the file when "OK" is clicked; "-" for none
        QTest::addColumn<QStringList>("ajouts");
        QTest::addColumn<QByteArray>("apres"); // "-" for no file
        QTest::addRow("added in its sorted place")
            << QByteArray("CE1\r\nCM1\r\n") << QStringList{"CE2"} << QByteArray("CE1\r\nCE2\r\nCM1\r\n");
        // The file holds CE2 and CM1 and the dialog adds CM2 and CE1, so the result is the sorted
        // union CE1, CE2, CM1, CM2; nothing the file lacks is brought back.
        QTest::addRow("another computer's names stay, its removals stand")
            << QByteArray("CE2\r\nCM1\r\n") << QStringList{"CM2", "CE1"}
            << QByteArray("CE1\r\nCE2\r\nCM1\r\nCM2\r\n");
        QTest::addRow("a name another computer added meanwhile is not doubled")
            << QByteArray("CM1\r\nCM2\r\n") << QStringList{"CM2"} << QByteArray("CM1\r\nCM2\r\n");
        // Even with no additions the list is written back, sorted.
        QTest::addRow("nothing added: sorted anew")
            << QByteArray("CM2\r\nCE1\r\n") << QStringList() << QByteArray("CE1\r\nCM2\r\n");
        QTest::addRow("first name of a missing file")
            << QByteArray("-") << QStringList{"CM1"} << QByteArray("CM1\r\n");
        // With no file and nothing to add, no file is created.
        QTest::addRow("nothing added to a list deleted meanwhile: no empty file")
            << QByteArray("-") << QStringList() << QByteArray("-");
    }
    void additionsApplyToTheListAsItIsNow()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QStringList, ajouts);
        QFETCH(QByteArray, apres);
        TestEnv env;
        // The class list and one pupil list go through the same addToList path, so each row is
        // checked on both.
        for (const QString &liste : {QStringLiteral("CLASSES.txt"), QStringLiteral("ELEVESCM1.txt")}) {
            if (fichier != "-")
                env.writeBytes(liste, fichier);
            // Every row expects success; the differences show up only in the file bytes
            // afterwards.
            QCOMPARE(registryFiles::addToList(env.files, liste, ajouts), FileProblem::None);
            QCOMPARE(env.files.present(liste), apres != "-");
            if (apres != "-")
                QCOMPARE(env.bytes(liste), apres);
        }
    }

    // Another computer holds the folder for longer than the wait: nothing is read nor written,
    // and the caller is told why; once it lets go, the same call goes through.
    void busyFolderWritesNothing()
    {
        TestEnv env;
        // The timing is set before any lock is taken, so the blocked calls below give up after
        // that wait instead of hanging the test.
        env.files.setLockTiming({std::chrono::milliseconds(50), std::chrono::seconds(30)});
        env.writeBytes("CLASSES.txt", "CM1\r\n");
        // A second FolderLock on the same folder holds the lock the way another computer would.
        FolderLock autre(env.files);
        // If this lock were not held, the busy checks below would test nothing.
        QCOMPARE(autre.acquire(), FolderLock::Outcome::Held);
        QCOMPARE(registryFiles::addToList(env.files, "CLASSES.txt", {"CM2"}), FileProblem::FolderBusy);
        // The full rewrite is refused the same way as the addition.
        QVERIFY(!registryFiles::EcrireClasses(env.files, {"CE1"}));
        // Neither blocked call changed the file.
        QCOMPARE(env.bytes("CLASSES.txt"), QByteArray("CM1\r\n"));
        autre.release();
        // After release the same call succeeds and CM2 lands in its sorted place.
        QCOMPARE(registryFiles::addToList(env.files, "CLASSES.txt", {"CM2"}), FileProblem::None);
        QCOMPARE(env.bytes("CLASSES.txt"), QByteArray("CM1\r\nCM2\r\n"));
    }

    void pupilListOfAnUnsafeClassIsNeverTouched()
    {
        // "ELEVES" + "/../CLASSES" + ".txt" leads to the class list once a folder ELEVES exists.
        TestEnv env;
        QVERIFY(QDir(env.dir.path()).mkdir("ELEVES"));
        env.writeBytes("CLASSES.txt", "CM1\r\n");
        // The class name contains a separator and "..", which would lead the pupil path out of
        // ELEVES.
        const QString classe = "/../CLASSES";
        // Reading gives an empty list, not the class list's "CM1", so the name is not followed to
        // the other file.
        QCOMPARE(registryFiles::LireEleves(env.files, classe).noms, QStringList());
        QVERIFY(!registryFiles::EcrireEleves(env.files, classe, {"Paul"}));
        QCOMPARE(env.bytes("CLASSES.txt"), QByteArray("CM1\r\n"));
    }

    // Rows pair an arrival order with the expected sort: letters are compared without regard to
    // case, and names that compare equal keep their arrival order.
    void listSortsAlphabeticallyIgnoringCaseStably_data()
    {
        QTest::addColumn<QStringList>("arrivee");
        QTest::addColumn<QStringList>("triee");
        QTest::addRow("file order CM2 CE1 CM1")
            << QStringList{"CM2", "CE1", "CM1"} << QStringList{"CE1", "CM1", "CM2"};
        QTest::addRow("case ignored") << QStringList{"b", "A", "c"} << QStringList{"A", "b", "c"};
        // CM1 and cm1 compare equal, so stability alone decides their order, as the next row shows
        // in reverse.
        QTest::addRow("upper case first when it came first")
            << QStringList{"CM1", "cm1"} << QStringList{"CM1", "cm1"};
        QTest::addRow("lower case first when it came first")
            << QStringList{"cm1", "CM1"} << QStringList{"cm1", "CM1"};
        QTest::addRow("duplicates kept")
            << QStringList{"CM1", "CE1", "CM1"} << QStringList{"CE1", "CM1", "CM1"};
        // É sorts with E: Emma comes before Éric, and both come before Fanny.
        QTest::addRow("accented letters with their letter")
            << QStringList{"Zoé", "Éric", "Emma", "Fanny"} << QStringList{"Emma", "Éric", "Fanny", "Zoé"};
        // The empty name sorts before every other name.
        QTest::addRow("empty name first") << QStringList{"B", "", "a"} << QStringList{"", "a", "B"};
        // Digits compare one character at a time, so '1' before '2' puts CM10 ahead of CM2; there
        // is no numeric ordering.
        QTest::addRow("digits by character") << QStringList{"CM2", "CM10"} << QStringList{"CM10", "CM2"};
    }
    void listSortsAlphabeticallyIgnoringCaseStably()
    {
        QFETCH(QStringList, arrivee);
        QFETCH(QStringList, triee);
        // Both ways of filling a SortedNames must agree with the expected order.
        QCOMPARE(SortedNames(arrivee).names(), triee);
        QCOMPARE(addedOneByOne(arrivee), triee);
    }

    // An empty refus means the entry is accepted; apres is the dialog list afterwards, unchanged
    // on refusal.
    void addSearchesThenRefusesThenAdds_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("refus");
        QTest::addColumn<QStringList>("apres");
        const QStringList cm{"CE1", "CM1"};
        QTest::addRow("class added in its place") << false << cm << "CE2"
                                                  << "" << QStringList{"CE1", "CE2", "CM1"};
        QTest::addRow("class already there") << false << cm << "CM1" << kTextesClasse.dejaDansListe << cm;
        // The duplicate check is case-sensitive, so cm1 is added beside CM1 and placed after it.
        QTest::addRow("class differing in case") << false << cm << "cm1"
                                                 << "" << QStringList{"CE1", "CM1", "cm1"};
        QTest::addRow("class empty") << false << cm << "" << kTextesClasse.pasTape << cm;
        // The list already holds an empty name, so typing nothing reports "already in the list"
        // rather than "not typed": the search runs before the empty check.
        QTest::addRow("empty entry found before the empty name is refused")
            << false << QStringList{"", "CM1"} << "" << kTextesClasse.dejaDansListe << QStringList{"", "CM1"};
        QTest::addRow("pupil added") << true << QStringList() << "Paul"
                                     << "" << QStringList{"Paul"};
        QTest::addRow("pupil already there")
            << true << QStringList{"Paul"} << "Paul" << kTextesEleve.dejaDansListe << QStringList{"Paul"};
        QTest::addRow("pupil empty") << true << QStringList{"Paul"} << "" << kTextesEleve.pasTape
                                     << QStringList{"Paul"};
        // Unsafe names are refused with the safeNames message and leave the list as it was.
        QTest::addRow("unsafe pupil")
            << true << QStringList() << "../Paul"
            << safeNames::refusalMessage(safeNames::Verdict::ForbiddenCharacter) << QStringList();
        // For a pupil, "Classes" is reserved.
        QTest::addRow("pupil named like the class list")
            << true << QStringList() << "Classes" << safeNames::refusalMessage(safeNames::Verdict::Reserved)
            << QStringList();
        QTest::addRow("unsafe class")
            << false << cm << "CM/2" << safeNames::refusalMessage(safeNames::Verdict::ForbiddenCharacter)
            << cm;
    }
    // add returns an Addition whose refus is empty on success and whose ligne is the new name's
    // index in the sorted list.
    void addSearchesThenRefusesThenAdds()
    {
        QFETCH(bool, eleves);
        QFETCH(QStringList, liste);
        QFETCH(QString, saisie);
        QFETCH(QString, refus);
        QFETCH(QStringList, apres);
        const TestEnv env;
        NameChoice choix = choiceIn(env, eleves, liste);
        const NameChoice::Addition ajout = choix.add(saisie);
        QCOMPARE(ajout.refus.value_or(QString()), refus);
        QCOMPARE(choix.list().names(), apres);
        // ligne is checked only when the name was added, since a refusal gives no line.
        if (refus.isEmpty())
            QCOMPARE(apres.at(ajout.ligne), saisie);
    }

    // validate checks the entry when OK is clicked; an empty refus means OK is accepted.
    void okAcceptsOnlyAnExactEntry_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("refus");
        // Typing a name that is in the list counts, even without clicking it.
        QTest::addRow("class typed exactly, not clicked") << false << "CM1"
                                                          << "";
        QTest::addRow("class empty") << false << "" << kTextesClasse.pasClique;
        QTest::addRow("class not added") << false << "CE2" << kTextesClasse.pasAjoute;
        // The match is exact: a difference in case or an extra blank makes the entry "not added".
        QTest::addRow("class differing in case") << false << "cm1" << kTextesClasse.pasAjoute;
        QTest::addRow("class with a blank more") << false << "CM1 " << kTextesClasse.pasAjoute;
        QTest::addRow("pupil empty") << true << "" << kTextesEleve.pasClique;
        QTest::addRow("pupil not added") << true << "Zoé" << kTextesEleve.pasAjoute;
        // DEFAUT is in the list but still refused for a pupil as reserved, while the last row
        // accepts it as a class.
        QTest::addRow("hand-made unsafe entry")
            << true << "DEFAUT" << safeNames::refusalMessage(safeNames::Verdict::Reserved);
        // A pupil list's name is reserved whatever its case.
        QTest::addRow("hand-made pupil named like a pupil list")
            << true << "elevescm1" << safeNames::refusalMessage(safeNames::Verdict::Reserved);
        QTest::addRow("class named like the default pupil file") << false << "DEFAUT"
                                                                 << "";
    }
    void okAcceptsOnlyAnExactEntry()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, saisie);
        QFETCH(QString, refus);
        const TestEnv env;
        // The list holds "", "DEFAUT" and "elevescm1", so these rows check entries that are
        // present but still judged; an empty entry gives pasClique even though "" is listed.
        const NameChoice choix = choiceIn(env, eleves, {"CM1", "", "DEFAUT", "elevescm1"});
        QCOMPARE(choix.validate(saisie).value_or(QString()), refus);
    }

    // "Ajouter" in a folder where CM1 lists Paul Dupont and a pupil once named ELEVESCE1, and CE2
    // lists Zoé: each name is judged by the file it would name, and a pupil another class lists
    // is added only after the question.
    void addJudgesTheNameAgainstTheFolder_data()
    {
        QTest::addColumn<QString>("dialogue"); // the pupil dialog's class, "" for the class dialog
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("refus");
        QTest::addColumn<QString>("question");
        const QString reserve = safeNames::refusalMessage(safeNames::Verdict::Reserved);
        const QString resultats = safeNames::refusalMessage(safeNames::Verdict::PupilResults);
        // Every name in this loop is accepted in the class dialog, including device-like names,
        // DEFAUT and ELEVESCM1.
        for (const char *classe :
             {"Fichiers", "Classes A", "Eleves CM2", "CON", "NUL", "DEFAUT", "ELEVESCM1"})
            QTest::addRow("class %s", classe) << "" << classe << ""
                                              << "";
        // The class CE1 is refused because its list would be ELEVESCE1, the name of a pupil listed
        // in CM1, whose results file it would name; the next row shows that case does not matter.
        QTest::addRow("class whose list is a pupil's results") << ""
                                                               << "CE1" << resultats << "";
        QTest::addRow("class whose list is a pupil's results, other case") << ""
                                                                           << "ce1" << resultats << "";
        // The "Eleves" prefix alone does not make a pupil name reserved.
        QTest::addRow("pupil whose surname begins with Eleves") << "CE2"
                                                                << "Eleves Martin"
                                                                << ""
                                                                << "";
        // ELEVESCM1 is reserved because CM1 is in CLASSES.txt.
        QTest::addRow("pupil named like a listed class's list") << "CE2"
                                                                << "ELEVESCM1" << reserve << "";
        QTest::addRow("pupil named like the own class's list") << "CE2"
                                                               << "elevesce2" << reserve << "";
        // ELEVESCE3 is accepted because no class CE3 is listed.
        QTest::addRow("pupil named like a list of no class") << "CE2"
                                                             << "ELEVESCE3"
                                                             << ""
                                                             << "";
        QTest::addRow("pupil named like the class list") << "CE2"
                                                         << "Classes" << reserve << "";
        QTest::addRow("pupil named like a description") << "CE2"
                                                        << "Fichier 3" << reserve << "";
        QTest::addRow("pupil named like a device") << "CE2"
                                                   << "con" << reserve << "";
        // The question starts with the name as typed and names the other class that lists it.
        const QString ailleurs =
            QStringLiteral(" est déjà élève de la classe CM1 : ses résultats seront "
                           "communs aux deux classes. Voulez-vous l'ajouter quand même ?");
        QTest::addRow("pupil of another class") << "CE2"
                                                << "Paul Dupont"
                                                << ""
                                                << "Paul Dupont" + ailleurs;
        // The match against another class's pupils ignores case, and the question echoes the typed
        // spelling.
        QTest::addRow("pupil of another class, other case") << "CE2"
                                                            << "paul dupont"
                                                            << ""
                                                            << "paul dupont" + ailleurs;
        // A trailing blank is not ignored, so no other pupil matches and no question is asked.
        QTest::addRow("pupil of another class, a blank more") << "CE2"
                                                              << "Paul Dupont "
                                                              << ""
                                                              << "";
    }
    void addJudgesTheNameAgainstTheFolder()
    {
        QFETCH(QString, dialogue);
        QFETCH(QString, saisie);
        QFETCH(QString, refus);
        QFETCH(QString, question);
        TestEnv env;
        // The folder lists CM1 and CE2; CM1's pupils include ELEVESCE1 and Paul Dupont, and CE2
        // lists Zoé, written as the Windows-1252 byte 0xE9.
        env.writeBytes("CLASSES.txt", "CM1\r\nCE2\r\n");
        env.writeBytes("ELEVESCM1.txt", "ELEVESCE1\r\nPaul Dupont\r\n");
        env.writeBytes("ELEVESCE2.txt", "Zo\xE9\r\n");
        // The dialog's own list, kept apart from the files, so the tests can see what add changes.
        const QStringList liste = dialogue.isEmpty() ? QStringList{"CE2", "CM1"} : QStringList{"Zoé"};
        NameChoice choix = dialogue.isEmpty()
                               ? NameChoice(kTextesClasse, liste, nameRules::classes(env.files))
                               : NameChoice(kTextesEleve, liste, nameRules::pupils(env.files, dialogue));

        NameChoice::Addition ajout = choix.add(saisie);
        QCOMPARE(ajout.refus.value_or(QString()), refus);
        QCOMPARE(ajout.question.value_or(QString()), question);
        // On a refusal or a pending question the list is untouched, so validate still has a
        // message to give.
        if (ajout.refus || ajout.question) {
            QCOMPARE(choix.list().names(), liste); // nothing added, before the answer either
            QVERIFY(choix.validate(saisie));
        }
        // Calling add again with true stands for the answer "Oui".
        if (ajout.question) // "Oui"
            ajout = choix.add(saisie, true);
        // Once accepted, the name sits at ligne and OK passes for it.
        if (!ajout.refus) {
            QVERIFY(!ajout.question);
            QCOMPARE(choix.list().names().value(ajout.ligne), saisie);
            QCOMPARE(choix.validate(saisie), std::nullopt);
        }
    }

    // Pins the exact wording of each dialog message.
    void messagesAreTheProgramsOwn()
    {
        QCOMPARE(kTextesClasse.dejaDansListe, "Le nom de ta classe est déjà dans la liste !");
        QCOMPARE(kTextesClasse.pasTape,
                 "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !");
        QCOMPARE(kTextesClasse.pasClique, "Tu n'as pas cliqué sur le nom de ta classe !");
        QCOMPARE(kTextesClasse.pasAjoute,
                 "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !");
        QCOMPARE(kTextesEleve.dejaDansListe, "Ton nom est déjà dans la liste !");
        QCOMPARE(kTextesEleve.pasTape, "Tu n'as pas tapé ton nom dans la case Nouveau !");
        QCOMPARE(kTextesEleve.pasClique, "Tu n'as pas cliqué sur ton nom !");
        QCOMPARE(kTextesEleve.pasAjoute,
                 "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !");
    }

    void defaultPupilReads_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("restaure");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("eleve");
        QTest::addRow("class and pupil") << QByteArray("CM1\r\nPaul Dupont\r\n") << true << "CM1"
                                         << "Paul Dupont";
        QTest::addRow("class, empty pupil") << QByteArray("CM1\r\n\r\n") << true << "CM1"
                                            << "";
        QTest::addRow("one line") << QByteArray("CM1\r\n") << true << "CM1"
                                  << "";
        QTest::addRow("one line without its end") << QByteArray("CM1") << true << "CM1"
                                                  << "";
        // An empty file still gives a default with an empty class and pupil, unlike a missing
        // file, which gives none.
        QTest::addRow("empty file") << QByteArray() << true << ""
                                    << "";
        // Only the first two lines count.
        QTest::addRow("lines after the second ignored")
            << QByteArray("CM1\r\nPaul\r\nZoé\r\n") << true << "CM1"
            << "Paul";
        // If either line is unsafe, the whole default is dropped, not just that line.
        QTest::addRow("unsafe pupil") << QByteArray("CM1\r\nCLASSES\r\n") << false << ""
                                      << "";
        QTest::addRow("unsafe class") << QByteArray("../x\r\nPaul\r\n") << false << ""
                                      << "";
    }
    void defaultPupilReads()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, restaure);
        QFETCH(QString, classe);
        QFETCH(QString, eleve);
        TestEnv env;
        // No DEFAUT.txt yet, so nothing is restored.
        QCOMPARE(registryFiles::LireEleveDefaut(env.files), std::nullopt);
        env.writeBytes("DEFAUT.txt", contenu);
        const std::optional<DefaultPupil> defaut = registryFiles::LireEleveDefaut(env.files);
        QCOMPARE(defaut.has_value(), restaure);
        if (restaure)
            QCOMPARE(*defaut, (DefaultPupil{classe, eleve}));
    }

    void defaultPupilWritesTwoLinesAndIsErased()
    {
        TestEnv env;
        // Writes the class and pupil as two CRLF lines, with É as byte 0xC9.
        QVERIFY(registryFiles::EcrireEleveDefaut(env.files, {"CM1", "Élodie"}));
        QCOMPARE(env.bytes("DEFAUT.txt"), QByteArray("CM1\r\n\xC9lodie\r\n"));
        // A second write replaces the first; an empty pupil becomes an empty second line, and it
        // reads back as such.
        QVERIFY(registryFiles::EcrireEleveDefaut(env.files, {"CE2", ""}));
        QCOMPARE(env.bytes("DEFAUT.txt"), QByteArray("CE2\r\n\r\n"));
        QCOMPARE(registryFiles::LireEleveDefaut(env.files), (DefaultPupil{"CE2", ""}));
        QCOMPARE(registryFiles::EffacerEleveDefaut(env.files), FileProblem::None);
        QVERIFY(!env.files.exists("DEFAUT.txt"));
        // Erasing a file that is already gone still reports no problem.
        QCOMPARE(registryFiles::EffacerEleveDefaut(env.files), FileProblem::None);
    }

    void failedWriteKeepsTheOldFile_data() { addBlockers(); }
    // Each writer runs under one blocker inside its own braces, so the guard is released before
    // the next write and before the bytes are compared.
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Blocker, blocage);
        TestEnv env;
        const QByteArray ancien("CM1\r\n");
        for (const char *fichier : {"CLASSES.txt", "ELEVESCM1.txt", "DEFAUT.txt"})
            env.writeBytes(fichier, ancien);
        const QStringList nouveaux{"CE1", "CM1", "CM2"};
        {
            auto classes = block(blocage, env, "CLASSES.txt");
            QVERIFY(!registryFiles::EcrireClasses(env.files, nouveaux));
        }
        {
            auto eleves = block(blocage, env, "ELEVESCM1.txt");
            QVERIFY(!registryFiles::EcrireEleves(env.files, "CM1", nouveaux));
        }
        {
            auto defaut = block(blocage, env, "DEFAUT.txt");
            QVERIFY(!registryFiles::EcrireEleveDefaut(env.files, {"CM2", "Paul"}));
        }
        for (const char *fichier : {"CLASSES.txt", "ELEVESCM1.txt", "DEFAUT.txt"})
            QCOMPARE(env.bytes(fichier), ancien);
        // Only the three written files remain, hidden ones counted, so a failed write leaves no
        // temporary file behind.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary left
    }

    void defaultPupilInAReadOnlyFolderStays()
    {
        TestEnv env;
        env.writeBytes("DEFAUT.txt", "CM1\r\nPaul\r\n");
        {
            // The read-only folder lasts only for this block, so the removal fails but the later
            // read still works.
            ReadOnlyGuard dossier(env.dir.path());
            QCOMPARE(registryFiles::EffacerEleveDefaut(env.files), FileProblem::RemoveFailed);
        }
        // The failed removal left the default pupil's bytes as they were.
        QCOMPARE(env.bytes("DEFAUT.txt"), QByteArray("CM1\r\nPaul\r\n"));
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include after it is needed
// because this Q_OBJECT class is declared in the .cpp.
QTEST_GUILESS_MAIN(TestRegistryFiles)
#include "tst_registry_files.moc"
