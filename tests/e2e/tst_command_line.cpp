// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a separate program with no display at all: what needs no
// window must work without one, and what is refused is refused before any display is opened.
// Each run is a new process, so it reads the settings files afresh: the choice of the classroom
// folder is tested here, through the password command, which writes into the folder it enters.
#include "password_store.h"
#include "program_settings.h"
#include "text_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

/// Where a test's runs find the system-wide settings ($XDG_CONFIG_DIRS), inside its home folder
/// so that each test has its own.
const QString kSystemConfig = QStringLiteral("/xdg-system");

// What one run of the program left behind. exitCode stays -1 when the run did not finish within
// the time limit or ended by a crash, so it can never be mistaken for the codes 0, 1 and 2 that
// the tests expect. out and err hold standard output and standard error decoded as UTF-8.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program in workDir with no display, HOME set to home, input written to its stdin.
Run runProgram(const QStringList &args, const QString &workDir, const QString &home,
               const QByteArray &input = QByteArray(), const QStringList &extraEnv = {})
{
    // Starts from the test's own environment and strips the three variables through which Qt could
    // find a display. Any path that opens a window therefore fails in the child, which is what
    // refused() relies on to prove that refusals come first.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // The user's settings and data folders follow HOME; the machine's own settings are never read.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(name));
    // The system-wide settings are looked up inside the test's temporary home, so each row has its
    // own. systemFile() builds the path under this same folder, and setUp() writes the file there.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + kSystemConfig);
    // A fixed UTF-8 locale keeps the child's messages and file names independent of the machine,
    // which matches the fromUtf8 decoding of its output below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), home);
    // Each entry is "NAME=value" and is split at the first '='. "RAPIDO_QUIT_AFTER_FIRST_PAINT=1"
    // gives the name RAPIDO_QUIT_AFTER_FIRST_PAINT and the value "1", and a value that itself
    // holds '=' is kept whole.
    for (const QString &entry : extraEnv)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(RAPIDOMATH_PROGRAM), args);
    // All the input is written at once, and closing the channel then gives the child end-of-file.
    // A program that reads more lines than it was given sees the end instead of waiting until the
    // 60-second limit. The password tests pass "secret\nsecret\n", the new password and its
    // repeat.
    process.write(input);
    process.closeWriteChannel();
    Run run;
    // On timeout the child is killed and reaped, so no process outlives the test. The default Run
    // is then returned with exitCode -1 and empty output, and every comparison on it fails.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash is reported as -1 rather than whatever exitCode() holds after an abnormal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

/// A class "CM1" in the folder: Léa with two records of calculation 7 and one that cannot be
/// read, Théo without results.
void writeClass(const QString &folder)
{
    // mkpath creates missing parents. exportWithoutDisplay depends on this, because it writes the
    // class into home/Rapidomath before that folder exists.
    QDir().mkpath(folder);
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // One class per line, with the CR LF line ends that the program's text files use.
    write("CLASSES.txt", "CM1\r\n");
    // The pupils' names are written as single bytes, in the file's own encoding rather than UTF-8.
    // Léa comes before Théo, and that order is the class-list order the answers export follows.
    write("ELEVESCM1.txt", "L\xE9"
                           "a\r\nTh\xE9"
                           "o\r\n");
    // There are three records, each made of two lines and a blank line. The middle one has "xx"
    // where the calculation number belongs, and it is the "1 enregistrement illisible" the export
    // reports. The other two become the two rows of kClassCsv.
    write(QString::fromUtf8("Léa.txt"), " 7    Ajouter 9\r\n 18    88     95   05/03/2008\r\n\r\n"
                                        "xx    ?\r\n 18    88     95   05/03/2008\r\n\r\n"
                                        " 7    Ajouter 9\r\n  6   -3    400   06/03/2008\r\n\r\n");
}

// The class report as the export must write it: a UTF-8 byte order mark, a semicolon-separated
// header and CR LF line ends. The dates go from day/month/year to year-month-day (05/03/2008
// becomes 2008-03-05), and the values, including the negative -3, are copied as they are. Théo has
// no results, so he has no row.
const QByteArray kClassCsv = "\xEF\xBB\xBF"
                             "Classe;Élève;Calcul;Titre;Date;Réponses justes;Bilan;Secondes\r\n"
                             "CM1;Léa;7;Ajouter 9;2008-03-05;18;88;95\r\n"
                             "CM1;Léa;7;Ajouter 9;2008-03-06;6;-3;400\r\n";

/// The answer journals of CM1: Léa's two lines and a damaged one, Théo's review line whose
/// question a spreadsheet would take for a formula.
const QByteArray kJournalStart = "\xEF\xBB\xBF"
                                 "Date;Heure;Calcul;N° réponse;Question;Propositions;Bonne réponse;"
                                 "Réponse donnée;Juste;Erreur;Millisecondes;Type\r\n";
// Two answers of Léa to the same question, the first wrong and the second right. The wrong
// answer's rule "'+ 10" is stored with a leading apostrophe, and the export must copy it
// unchanged.
const QByteArray kLeaLines =
    "2026-03-05;10:00:01;7;1;41 + 9;50 | 51 | 40 | 60 | 59;50;60;non;'+ 10;1500;série\r\n"
    "2026-03-05;10:00:03;7;2;41 + 9;50 | 51 | 40 | 60 | 59;50;50;oui;;900;série\r\n";
// Théo's question is quoted because it holds a semicolon, and its text starts with an apostrophe
// before "=". Together with Léa's two lines this makes the "3 réponses" of the export.
const QByteArray kTheoLines =
    "2026-03-06;09:00:00;7;1;\"'=1;2\";a | b | c | d | e;a;b;non;'- 1;300;révision\r\n";

// Returns an empty array when the file cannot be opened, so comparing it with the expected bytes
// fails instead of stopping the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first. It is true only when every step succeeds and all the bytes
// were written, and the && chain stops at the first step that fails.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) &&
           f.write(bytes) == bytes.size();
}

/// Everything under the folder, hidden files included, as relative paths.
QStringList tree(const QString &root)
{
    // Hidden entries are included, so markers such as .rapidomath and the folder lock show up. The
    // sort makes two listings of the same tree compare equal whatever order the file system
    // returns them in, and an empty folder gives an empty list.
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

} // namespace

// Each slot with a _data companion runs once per row, and init() runs before every row. Every
// program run therefore starts from two new, empty folders.
class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    // Replacing the pointers destroys the previous row's QTemporaryDir objects, which remove their
    // folders with everything the program wrote in them.
    void init();
    void help_data();
    void help();
    void version_data();
    void version();
    void refused_data();
    void refused();
    void passwordInTheChosenFolder_data();
    void passwordInTheChosenFolder();
    void unavailableFolderStopsWritingNothing_data();
    void unavailableFolderStopsWritingNothing();
    void preparingAFolder();
    void roomPasswordHoldsWithoutTheSystemSettings();
    void settingsSlipsAreToldAndStopNothing();
    void windowStartsInTheChosenFolder_data();
    void windowStartsInTheChosenFolder();
    void exportWithoutDisplay_data();
    void exportWithoutDisplay();
    void exportRefused_data();
    void exportRefused();
    void exportAnswers_data();
    void exportAnswers();
    void importPupils();

  private:
    // Fresh for each row: the folder the program is started in, and its home folder.
    std::unique_ptr<QTemporaryDir> m_workDir;
    // HOME of every run. The user's settings, the system-wide settings (kSystemConfig) and
    // ~/Rapidomath all live under it, so nothing outside it is read or written.
    std::unique_ptr<QTemporaryDir> m_homeDir;
    QString workPath() const { return m_workDir->path(); }
    QString homePath() const { return m_homeDir->path(); }
    /// The folder as the program sees it once it has gone there.
    QString real(const QString &path) const { return QFileInfo(path).canonicalFilePath(); }
    // The system-wide settings file, under the folder that runProgram puts in XDG_CONFIG_DIRS.
    QString systemFile() const { return homePath() + kSystemConfig + "/rapidomath/rapidomath.conf"; }
    // With XDG_CONFIG_HOME removed, the user's configuration folder falls back to ~/.config under
    // the test's HOME.
    QString userFile() const { return homePath() + "/.config/rapidomath/rapidomath.conf"; }
    /// "@" in a table's text stands for the home folder.
    QString placed(QString text) const { return text.replace(u'@', homePath()); }
    /// Writes the settings files (a text of "" writes none) and marks the folders of a row ready.
    void setUp(const QString &user, const QString &system, const QStringList &prepared);
};

// An empty text writes no file at all, so the program finds no settings file rather than an empty
// one. The "@" in each text is replaced before writing, so the paths inside point into this row's
// home.
void TestCommandLine::setUp(const QString &user, const QString &system, const QStringList &prepared)
{
    if (!user.isEmpty())
        QVERIFY(writeFile(userFile(), placed(user).toUtf8()));
    if (!system.isEmpty())
        QVERIFY(writeFile(systemFile(), placed(system).toUtf8()));
    // As --preparer-dossier leaves them (preparingAFolder).
    for (const QString &folder : prepared)
        QVERIFY(writeFile(placed(folder) + "/.rapidomath", "Dossier de classe\r\n"));
}

void TestCommandLine::init()
{
    m_workDir = std::make_unique<QTemporaryDir>();
    m_homeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_workDir->isValid() && m_homeDir->isValid());
}

// --aide must win over every other option, even one, such as an export, that would otherwise write
// a file.
void TestCommandLine::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--aide") << QStringList{"--aide"};
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("with the other options")
        << QStringList{"--dossier-classe", "--changer-mot-de-passe", "--aide"};
    QTest::newRow("beside the export") << QStringList{"--exporter-csv", "CM1", "--aide"};
}

void TestCommandLine::help()
{
    QFETCH(QStringList, args);

    // Help is written to standard output only, and any message on standard error fails the row.
    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Utilisation : rapidomath [options]\n"), qPrintable(run.out));
    // Each name is matched with its two leading spaces and a trailing space or value. A substring
    // of another option therefore cannot satisfy the check: "  --dossier " does not match inside "
    // --dossier-classe ".
    for (const char *part : {"Options :", "  --dossier-classe ", "  --dossier <CHEMIN> ",
                             "  --preparer-dossier <CHEMIN> ", "  --changer-mot-de-passe ", "  --systeme ",
                             "  --exporter-csv <CLASSE> ", "  --exporter-tableur <CLASSE> ",
                             "  --exporter-reponses <CLASSE> ", "  --importer-eleves <FICHIER> ",
                             "  --classe <CLASSE> ", "  --oui ", "  -h, --aide, --help ", "  --version "})
        QVERIFY2(run.out.contains(QString::fromUtf8(part)), part);
    // Only what is asked: the classroom folder is not made for the help.
    QVERIFY(!QDir(homePath() + "/Rapidomath").exists());
}

void TestCommandLine::version_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("alone") << QStringList{"--version"};
    // Qt's own options are accepted, and ignored when no window is needed.
    QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "-reverse", "--version"};
}

// RAPIDO_VERSION is a string macro pasted into the literal at compile time. The output must be
// exactly that single line, with nothing on standard error.
void TestCommandLine::version()
{
    QFETCH(QStringList, args);

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("rapidomath " RAPIDO_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

// One reason per row, with the exact sentence the program must print after "rapidomath : ".
void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");

    QTest::newRow("unknown option") << QStringList{"--xyz"} << "option inconnue : --xyz";
    QTest::newRow("unknown single-dash word") << QStringList{"-xyz"} << "option inconnue : -xyz";
    // Refused even beside an option that needs no window.
    QTest::newRow("unknown beside the help") << QStringList{"--aide", "--xyz"} << "option inconnue : --xyz";
    QTest::newRow("stray argument") << QStringList{"classe.txt"} << "argument inattendu : classe.txt";
    QTest::newRow("value given to a flag")
        << QStringList{"--dossier-classe=oui"} << "l'option --dossier-classe ne prend pas de valeur.";
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << "l'option -platform attend une valeur.";
    QTest::newRow("export without its class")
        << QStringList{"--exporter-csv"} << "l'option --exporter-csv attend une valeur.";
    // An export takes a class and at most one file name, so a second file name is refused as a
    // stray argument.
    QTest::newRow("export with two files")
        << QStringList{"--exporter-csv", "CM1", "a.csv", "b.csv"} << "argument inattendu : b.csv";
    QTest::newRow("both exports") << QStringList{"--exporter-csv", "CM1", "--exporter-tableur", "CM1"}
                                  << "les options --exporter-csv et --exporter-tableur ne vont pas ensemble.";
    QTest::newRow("answers and a report")
        << QStringList{"--exporter-csv", "CM1", "--exporter-reponses", "CM1"}
        << "les options --exporter-csv et --exporter-reponses ne vont pas ensemble.";
    QTest::newRow("answers with two files")
        << QStringList{"--exporter-reponses", "CM1", "a.csv", "b.csv"} << "argument inattendu : b.csv";
    QTest::newRow("answers beside the password")
        << QStringList{"--exporter-reponses", "CM1", "--changer-mot-de-passe"}
        << "l'option --exporter-reponses ne va ni avec --changer-mot-de-passe ni avec --preparer-dossier.";
    QTest::newRow("workbook beside the folder's preparation")
        << QStringList{"--exporter-tableur", "CM1", "--preparer-dossier", "x"}
        << "l'option --exporter-tableur ne va ni avec --changer-mot-de-passe ni avec --preparer-dossier.";
    QTest::newRow("export beside the password")
        << QStringList{"--exporter-csv", "CM1", "--changer-mot-de-passe"}
        << "l'option --exporter-csv ne va ni avec --changer-mot-de-passe ni avec --preparer-dossier.";
    QTest::newRow("--oui alone") << QStringList{"--oui"} << "l'option --oui ne va qu'avec --importer-eleves.";
    QTest::newRow("import beside an export")
        << QStringList{"--importer-eleves", "a.csv", "--exporter-csv", "CM1"}
        << "les options --importer-eleves et --exporter-csv ne vont pas ensemble.";
    QTest::newRow("folder without its path")
        << QStringList{"--dossier"} << "l'option --dossier attend une valeur.";
    // The "=" form with nothing after it gets its own message ("attend un chemin"), different from
    // a missing value ("attend une valeur").
    QTest::newRow("empty folder") << QStringList{"--dossier="} << "l'option --dossier attend un chemin.";
    QTest::newRow("preparing without a path")
        << QStringList{"--preparer-dossier="} << "l'option --preparer-dossier attend un chemin.";
    QTest::newRow("--systeme alone") << QStringList{"--systeme"}
                                     << "l'option --systeme ne va qu'avec --changer-mot-de-passe.";
    QTest::newRow("preparing and changing the password")
        << QStringList{"--preparer-dossier", "x", "--changer-mot-de-passe"}
        << "les options --preparer-dossier et --changer-mot-de-passe ne vont pas ensemble.";
}

// Exit code 2 marks a refused command line, while later tests use 1 for a refusal at run time.
// Nothing goes to standard output, and standard error holds exactly two lines: the problem and the
// pointer to the help.
void TestCommandLine::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);

    // Without a display, a program that went on to its window would abort instead.
    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("rapidomath : %1\nPour l'aide : rapidomath --aide\n").arg(problem));
}

// In folder, "work" stands for the folder the program is started in, and "@" stands for the home
// folder. Each row gives the settings texts, the folders to mark as prepared, and the one place
// where MOTDEPASSE.txt must appear.
void TestCommandLine::passwordInTheChosenFolder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("user");         // the user's settings file
    QTest::addColumn<QString>("system");       // the system-wide one
    QTest::addColumn<QStringList>("prepared"); // folders made ready first
    QTest::addColumn<QString>("folder");       // where the password file must be written

    const QStringList command{"--changer-mot-de-passe"};
    const QStringList classroom{"--changer-mot-de-passe", "--dossier-classe"};
    const QString systemA = "dossier=@/srv/A\n";
    // Without --dossier-classe the settings are not consulted, even when they name a prepared
    // folder, and the current folder is used.
    QTest::newRow("no option: the current folder, whatever the settings")
        << command << "" << systemA << QStringList{"@/srv/A"} << "work";
    QTest::newRow("no setting: ~/Rapidomath") << classroom << ""
                                              << "" << QStringList{} << "@/Rapidomath";
    QTest::newRow("the system-wide setting")
        << classroom << "" << systemA << QStringList{"@/srv/A"} << "@/srv/A";
    // Both folders are prepared, so the choice of /srv/B shows that the user's file is preferred,
    // not that /srv/A was unavailable.
    QTest::newRow("the user's setting over the system's")
        << classroom << "dossier=@/srv/B\n"
        << systemA << QStringList{"@/srv/A", "@/srv/B"} << "@/srv/B";
    // (The form "--dossier=CHEMIN" is in unavailableFolderStopsWritingNothing.)
    QTest::newRow("--dossier over the settings")
        << QStringList{"--changer-mot-de-passe", "--dossier-classe", "--dossier", "@/srv/C"} << "" << systemA
        << QStringList{"@/srv/A", "@/srv/C"} << "@/srv/C";
}

// The settings files must exist before the run, because each run is a new process that reads them
// only at startup.
void TestCommandLine::passwordInTheChosenFolder()
{
    QFETCH(QStringList, args);
    QFETCH(QString, user);
    QFETCH(QString, system);
    QFETCH(QStringList, prepared);
    QFETCH(QString, folder);
    setUp(user, system, prepared);

    // Arguments may hold "@" too: "@/srv/C" becomes the row's home followed by "/srv/C".
    for (QString &arg : args)
        arg = placed(arg);
    const Run run = runProgram(args, workPath(), homePath(), "secret\nsecret\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Le mot de passe de l'enseignant a été changé"),
             qPrintable(run.out + run.err));
    const QString base = folder == "work" ? workPath() : placed(folder);
    QVERIFY(QFile::exists(base + "/MOTDEPASSE.txt"));
    // The password file lands in exactly one folder. It is in the start folder only for the "work"
    // row.
    QCOMPARE(QFile::exists(workPath() + "/MOTDEPASSE.txt"), folder == "work");
    // ~/Rapidomath is created only when it is the folder chosen, never as a side effect of
    // choosing another one.
    QCOMPARE(QFile::exists(homePath() + "/Rapidomath"), folder == "@/Rapidomath");
    // A folder the program creates for itself receives the same marker as one made ready with
    // --preparer-dossier.
    if (folder == "@/Rapidomath")
        QVERIFY(QFile::exists(homePath() + "/Rapidomath/.rapidomath"));
}

// The error column is a part of the standard error text, with "@" replaced by the home folder
// before the search.
void TestCommandLine::unavailableFolderStopsWritingNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("error"); // what standard error must say

    const QStringList classroom{"--changer-mot-de-passe", "--dossier-classe"};
    // /srv/A exists, because the test body creates it, but has no .rapidomath marker.
    QTest::newRow("the setting's folder without the marker")
        << classroom << "dossier=@/srv/A\npartage=true\n"
        << "Le dossier de la classe « @/srv/A » n'est pas disponible : le fichier .rapidomath";
    // /srv/absent is never created, so the message gives the other reason: the folder does not
    // exist.
    QTest::newRow("the setting's folder missing")
        << classroom << "dossier=@/srv/absent\n"
        << "Le dossier de la classe « @/srv/absent » n'est pas disponible : il n'existe pas.";
    QTest::newRow("--dossier without the marker")
        << QStringList{"--changer-mot-de-passe", "--dossier=@/srv/A"} << ""
        << "« @/srv/A » n'est pas disponible";
}

// The snapshot is taken after setUp and the mkpath, so the comparison after the run sees only what
// the program itself wrote. Exit code 1 marks a refusal at run time, and the two lines of input
// are never read.
void TestCommandLine::unavailableFolderStopsWritingNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, system);
    QFETCH(QString, error);
    setUp("", system, {});
    // An unmounted share: an empty folder anyone may write to.
    QVERIFY(QDir().mkpath(homePath() + "/srv/A"));
    const QStringList before = tree(homePath());

    for (QString &arg : args)
        arg = placed(arg);
    const Run run = runProgram(args, workPath(), homePath(), "secret\nsecret\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(placed(error)), qPrintable(run.err));
    QCOMPARE(run.out, QString()); // stopped before asking for anything
    QCOMPARE(tree(homePath()), before);
    QCOMPARE(tree(workPath()), QStringList());
}

// The folder's parents do not exist, and its name contains a space. Both must be handled by the
// program itself.
void TestCommandLine::preparingAFolder()
{
    const QString folder = homePath() + "/serveur/CM1 B";
    const Run made = runProgram({"--preparer-dossier", folder}, workPath(), homePath());
    QCOMPARE(made.exitCode, 0);
    // Then the group's line, and the accounts of this computer outside it, which vary.
    QVERIFY2(made.out.startsWith(QStringLiteral("Le dossier « %1 » est prêt : Rapidomath peut y ranger les "
                                                "fichiers de la classe.\nLes comptes du groupe « users » "
                                                "peuvent y écrire.\n")
                                     .arg(folder)),
             qPrintable(made.out));
    QVERIFY(QFile::exists(folder + "/.rapidomath"));

    // A file in the way: refused, and left alone.
    QVERIFY(writeFile(homePath() + "/fichier", "x"));
    const Run refused = runProgram({"--preparer-dossier=" + homePath() + "/fichier"}, workPath(), homePath());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err,
             QStringLiteral("« %1/fichier » existe déjà et n'est pas un dossier.\n").arg(homePath()));
}

void TestCommandLine::roomPasswordHoldsWithoutTheSystemSettings()
{
    if (QFile::exists(roomSettingsFile()))
        QSKIP("this computer has a room settings file, which the program always reads");
    // A folder prepared with the room's password, opened where $XDG_CONFIG_DIRS names settings
    // of the pupil's own making and the room's file is missing.
    const QString room = homePath() + "/salle";
    QVERIFY(QDir().mkpath(room));
    QVERIFY(writeFile(room + "/.rapidomath", "Dossier de classe\r\nmotdepasse=salle\r\n"));
    setUp("", "partage=true\nmotdepasse=\n", {});
    const Run run = runProgram({"--dossier=" + room, "--changer-mot-de-passe"}, workPath(), homePath(),
                               "pirate\npirate\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains("Technicien de l'école") && run.out.contains(roomSettingsFile()),
             qPrintable(run.out));
    QVERIFY2(
        run.err.contains(
            QStringLiteral("%1, ligne 2 : le mot de passe de la salle n'est lu que dans").arg(systemFile())),
        qPrintable(run.err));
    QVERIFY2(!run.err.contains("Nouveau mot de passe"), qPrintable(run.err)); // refused before asking
    // The room folder still holds only its marker, so no MOTDEPASSE.txt was written.
    QCOMPARE(tree(room), QStringList{".rapidomath"});
}

void TestCommandLine::settingsSlipsAreToldAndStopNothing()
{
    // A capital and a value not understood: both said, the rest of the settings holds.
    setUp("", "Dossier=@/srv/A\npartage=peut-être\n", {});
    const Run run = runProgram({"--dossier-classe", "--changer-mot-de-passe"}, workPath(), homePath(),
                               "secret\nsecret\n");
    QCOMPARE(run.exitCode, 0);
    // SkipEmptyParts drops the empty piece after the final newline. At least two messages are
    // expected, one for each slip, in the order of the lines.
    const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2, qPrintable(run.err));
    QVERIFY2(lines[0].startsWith(
                 QStringLiteral("Fichier de réglages %1, ligne 1 : « Dossier »").arg(systemFile())),
             qPrintable(run.err));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Fichier de réglages %1, ligne 2 :").arg(systemFile())),
             qPrintable(run.err));
    // Because "Dossier" was not taken as a setting, the default ~/Rapidomath is used, and the
    // password file goes there.
    QVERIFY(QFile::exists(homePath() + "/Rapidomath/MOTDEPASSE.txt"));
}

// localFolder is empty when no local folder is expected.
void TestCommandLine::windowStartsInTheChosenFolder_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("folder");      // the classroom folder it must use
    QTest::addColumn<QString>("localFolder"); // this computer's own, made when shared

    QTest::newRow("~/Rapidomath") << ""
                                  << "@/Rapidomath"
                                  << "";
    QTest::newRow("the setting's folder, shared") << "dossier=@/srv/A\npartage=true\n"
                                                  << "@/srv/A"
                                                  << "@/.local/share/rapidomath";
}

void TestCommandLine::windowStartsInTheChosenFolder()
{
    QFETCH(QString, system);
    QFETCH(QString, folder);
    QFETCH(QString, localFolder);
    // Only a folder named by a setting has to be prepared beforehand. ~/Rapidomath is created by
    // the program itself.
    setUp("", system, folder == "@/Rapidomath" ? QStringList{} : QStringList{folder});

    // Without a display the window opens only if QApplication receives "-platform offscreen";
    // the program quits once its window is painted.
    const Run run = runProgram({"-platform", "offscreen", "-style", "fusion", "--dossier-classe"}, workPath(),
                               homePath(), QByteArray(), {"RAPIDO_QUIT_AFTER_FIRST_PAINT=1"});
    QVERIFY2(run.err.contains("first-paint"), qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(placed(folder) + "/.rapidomath"));
    QCOMPARE(QFile::exists(homePath() + "/Rapidomath"), folder == "@/Rapidomath");
    // Opening the window writes nothing into the folder the program was started from.
    QCOMPARE(tree(workPath()), QStringList());
    // With a shared folder, the computer's own folder must exist under ~/.local/share, and the
    // shared folder gains nothing beyond its marker.
    if (!localFolder.isEmpty()) {
        QVERIFY(QFileInfo(placed(localFolder)).isDir());
        QCOMPARE(tree(placed(folder)), QStringList{".rapidomath"});
    }
}

// A path starting with "home/" is relative to the home folder, and any other path is relative to
// the start folder.
void TestCommandLine::exportWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("written"); // relative to the start folder, or home/ for the home folder

    QTest::newRow("in the current folder, named after the class")
        << QStringList{"--exporter-csv", "CM1"} << "Bilan CM1.csv";
    QTest::newRow("the file named") << QStringList{"--exporter-csv", "CM1", "sous/bilan.csv"}
                                    << "sous/bilan.csv";
    QTest::newRow("in the classroom folder, named after the class")
        << QStringList{"--dossier-classe", "--exporter-csv", "CM1"} << "home/Rapidomath/Bilan CM1.csv";
    // What the teacher types is taken from where the command was typed, not the classroom folder.
    QTest::newRow("from the classroom folder to the file named")
        << QStringList{"--dossier-classe", "--exporter-csv", "CM1", "bilan.csv"} << "bilan.csv";
    QTest::newRow("a workbook, named after the class")
        << QStringList{"--exporter-tableur", "CM1"} << "Bilan CM1.xlsx";
    QTest::newRow("a workbook, the file named")
        << QStringList{"--dossier-classe", "--exporter-tableur", "CM1", "sous/bilan.xlsx"}
        << "sous/bilan.xlsx";
}

// The class is written where the program will look for it: ~/Rapidomath with --dossier-classe, and
// the start folder otherwise. "sous" exists for the rows that name a file inside it.
void TestCommandLine::exportWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, written);
    const bool classroom = args.contains("--dossier-classe");
    writeClass(classroom ? homePath() + "/Rapidomath" : workPath());
    QDir(workPath()).mkdir("sous");

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // real() gives the resolved path that the program prints. For "home/Rapidomath/Bilan CM1.csv",
    // mid(4) keeps "/Rapidomath/Bilan CM1.csv", slash included, after the real home path.
    const QString path =
        written.startsWith("home/") ? real(homePath()) + written.mid(4) : real(workPath()) + u'/' + written;
    // "2 séries" counts Léa's two readable records, and the record with "xx" is the one left
    // aside.
    QCOMPARE(run.out,
             QString::fromUtf8("Bilan de la classe « CM1 » écrit dans %1 : 2 séries. 1 enregistrement "
                               "illisible a été laissé de côté.\n")
                 .arg(path));
    if (args.contains("--exporter-tableur"))
        QVERIFY(contents(path).startsWith("PK\x03\x04")); // a workbook is a zip archive
    else
        QCOMPARE(contents(path), kClassCsv);
}

// %1 is filled in with the resolved start folder.
void TestCommandLine::exportRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message"); // %1: the start folder

    QTest::newRow("unknown class")
        << QStringList{"--exporter-csv", "CE2"}
        << "La classe « CE2 » n'est pas dans la liste des classes (%1/CLASSES.txt) : "
           "aucun bilan n'a été écrit.";
    QTest::newRow("the file's folder is missing")
        << QStringList{"--exporter-csv", "CM1", "absent/bilan.csv"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : le dossier %1/absent n'existe pas.";
    QTest::newRow("a folder under the file's name")
        << QStringList{"--exporter-csv", "CM1", "sous"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : %1/sous n'est pas un fichier.";
    QTest::newRow("a read-only file")
        << QStringList{"--exporter-csv", "CM1", "lu.csv"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : le fichier %1/lu.csv est en lecture seule.";
    QTest::newRow("a link to the class list, under the export's name")
        << QStringList{"--exporter-csv", "CM1"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : %1/Bilan CM1.csv est un lien vers un autre "
           "fichier, qui ne sera pas remplacé.";
    QTest::newRow("a workbook over the folder's lock")
        << QStringList{"--exporter-tableur", "CM1", ".rapidomath.lock"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : %1/.rapidomath.lock est un fichier du "
           "programme dans le dossier de travail.";
    QTest::newRow("a file of the class's data")
        << QStringList{"--exporter-csv", "CM1", "ELEVESCM1.txt"}
        << "Le bilan de la classe « CM1 » n'a pas été écrit : %1/ELEVESCM1.txt serait un fichier .txt du "
           "dossier de travail, où sont rangées les listes et les résultats des élèves.";
}

// Every obstacle is set up for every row, and each row's arguments run into exactly one of them.
// The obstacles are a read-only file, a link carrying the default export name, a lock file, the
// class files and a folder named "sous".
void TestCommandLine::exportRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    writeClass(workPath());
    QDir(workPath()).mkdir("sous");
    QFile readOnly(workPath() + "/lu.csv");
    QVERIFY(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("ancien\r\n");
    readOnly.close();
    // Only read permissions are left, with no write bit for anyone.
    readOnly.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The link's target is relative, so it resolves inside the start folder. symLinkTarget returns
    // it as an absolute resolved path, which is what the later comparison expects.
    QVERIFY(QFile::link("CLASSES.txt", workPath() + "/Bilan CM1.csv"));
    QVERIFY(writeFile(workPath() + "/.rapidomath.lock", "verrou\r\n"));
    const QDir work(workPath());
    // Hidden entries are included, so any new file, even a hidden one, makes the listing differ
    // after the run.
    const QStringList before = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message.arg(real(workPath())) + u'\n');
    // No file left behind, none changed.
    QCOMPARE(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // A refused export writes nothing inside a folder that has the file's name.
    QVERIFY(QDir(workPath() + "/sous").isEmpty());
    QCOMPARE(contents(workPath() + "/lu.csv"), QByteArray("ancien\r\n"));
    QCOMPARE(contents(workPath() + "/CLASSES.txt"), QByteArray("CM1\r\n"));
    // The link is still a link to the class list and was not replaced by a file.
    QCOMPARE(QFileInfo(workPath() + "/Bilan CM1.csv").symLinkTarget(), real(workPath()) + "/CLASSES.txt");
    QCOMPARE(contents(workPath() + "/.rapidomath.lock"), QByteArray("verrou\r\n"));
    QCOMPARE(contents(workPath() + "/ELEVESCM1.txt"), QByteArray("L\xE9"
                                                                 "a\r\nTh\xE9"
                                                                 "o\r\n"));
}

// In out and err, an empty text means the stream must stay empty, and %1 is the resolved start
// folder.
void TestCommandLine::exportAnswers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // %1: the start folder
    QTest::addColumn<QString>("err");

    // Léa's two lines and Théo's one line make the three answers, and "coupée;là" is the line left
    // aside.
    QTest::newRow("named after the class")
        << QStringList{"--exporter-reponses", "CM1"} << 0
        << "Réponses de la classe « CM1 » écrites dans %1/Réponses CM1.csv : 3 réponses. 1 ligne illisible "
           "a été laissée de côté."
        << "";
    QTest::newRow("the file named")
        << QStringList{"--exporter-reponses", "CM1", "sous/r.csv"} << 0
        << "Réponses de la classe « CM1 » écrites dans %1/sous/r.csv : 3 réponses. "
           "1 ligne illisible a été laissée de côté."
        << "";
    QTest::newRow("unknown class")
        << QStringList{"--exporter-reponses", "CE2"} << 1 << ""
        << "La classe « CE2 » n'est pas dans la liste des classes (%1/CLASSES.txt) : "
           "aucune réponse n'a été exportée.";
    // A target inside the journal folder is refused, even the very journal being exported.
    QTest::newRow("over a journal")
        << QStringList{"--exporter-reponses", "CM1", "journal/Léa.csv"} << 1 << ""
        << "Les réponses de la classe « CM1 » n'ont pas été exportées : %1/journal/Léa.csv serait un fichier "
           "du dossier des journaux des réponses des élèves.";
}

// Every journal line of the class's pupils, in class-list order, after the class and the pupil,
// with the class export's rules; without a display.
void TestCommandLine::exportAnswers()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // writeClass provides CLASSES.txt and the class list, which decides the order Léa, then Théo.
    writeClass(workPath());
    QDir(workPath()).mkdir("sous");
    // Théo first in the folder, second in the class list.
    QVERIFY(writeFile(workPath() + "/journal/Théo.csv", kJournalStart + kTheoLines));
    // Léa's journal ends with a line of two fields instead of twelve, and the export must leave it
    // out.
    QVERIFY(writeFile(workPath() + "/journal/Léa.csv", kJournalStart + kLeaLines + "coupée;là\r\n"));

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, exitCode);
    // A non-empty message gets the start folder filled in and the newline the program adds.
    QCOMPARE(run.out, out.isEmpty() ? out : out.arg(real(workPath())) + u'\n');
    QCOMPARE(run.err, err.isEmpty() ? err : err.arg(real(workPath())) + u'\n');
    // Léa's journal must be left byte for byte as it was, and the refused rows check this too.
    QCOMPARE(contents(workPath() + "/journal/Léa.csv"), kJournalStart + kLeaLines + "coupée;là\r\n");
    if (exitCode != 0)
        return;
    // The journal header with two columns, Classe and Élève, put in front of it.
    QByteArray expected = "\xEF\xBB\xBF"
                          "Classe;Élève;Date;Heure;Calcul;N° réponse;Question;Propositions;Bonne réponse;"
                          "Réponse donnée;Juste;Erreur;Millisecondes;Type\r\n";
    // Splitting on '\n' leaves each line with its '\r' and ends with an empty piece, which is
    // skipped. Adding '\n' back gives "CM1;Léa;…\r\n" for both of Léa's lines, and the damaged
    // line does not appear.
    for (const QByteArray &line : kLeaLines.split('\n'))
        if (!line.isEmpty())
            expected += "CM1;Léa;" + line + '\n';
    // kTheoLines already ends in CR LF, and Théo comes after Léa, in class-list order.
    expected += "CM1;Théo;" + kTheoLines;
    // The third argument, when given, is the file named. Otherwise the default "Réponses CM1.csv"
    // is used, so "sous/r.csv" is read for the second row.
    QCOMPARE(contents(workPath() + u'/' + args.value(2, "Réponses CM1.csv")), expected);
}

// The import of a class list from the terminal, as the technician runs it: the preview, nothing
// written without --oui, exit 1 and a French sentence for a file it cannot read.
void TestCommandLine::importPupils()
{
    const QString folder = workPath();
    QVERIFY(TextFiles(folder).writeLines("CLASSES.txt", {"CM1"}));
    QFile list(folder + "/liste.txt");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A UTF-8 list with bare LF line ends, and its second name contains a slash.
    list.write("L\xC3\xA9"
               "a Martin\nCE1/CE2 Tom\n");
    list.close();

    // Without --oui, the import only prints what it would add.
    Run run = runProgram({"--importer-eleves", "liste.txt", "--classe", "CM1"}, folder, homePath());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Each line of the preview gives its line number, the name as it will be stored and its class.
    // The slash in "CE1/CE2 Tom" is replaced by a hyphen, and the original text is shown beside
    // the new one.
    QVERIFY2(run.out.contains(
                 QString::fromUtf8("Elèves à ajouter : 2\n  ligne 1 : Léa Martin (classe CM1)\n"
                                   "  ligne 2 : CE1-CE2 Tom (classe CM1) : remplace « CE1/CE2 Tom »\n")),
             qPrintable(run.out));
    QVERIFY(run.out.endsWith(QString::fromUtf8("Rien n'a été écrit : ajoutez --oui pour importer.\n")));
    QVERIFY(!QFile::exists(folder + "/ELEVESCM1.txt"));

    run = runProgram({"--importer-eleves", "liste.txt", "--classe", "CM1", "--oui"}, folder, homePath());
    QCOMPARE(run.exitCode, 0);
    // The class list is read back with "CE1-CE2 Tom" before "Léa Martin", which is not the order
    // of the imported file.
    QCOMPARE(TextFiles(folder).readLines("ELEVESCM1.txt"), (QStringList{"CE1-CE2 Tom", "Léa Martin"}));

    // The missing file is reported even without --classe, and nothing is written to standard
    // output.
    run = runProgram({"--importer-eleves", "absent.csv", "--oui"}, folder, homePath());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             QString::fromUtf8("Le fichier absent.csv n'a pas pu être lu. Aucun élève n'a été ajouté.\n"));
    QCOMPARE(run.out, QString());
}

// The test itself needs no display, since only the program it starts may open a window.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
