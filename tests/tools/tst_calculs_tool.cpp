// SPDX-License-Identifier: GPL-3.0-or-later
// The description-file tool, run as a separate program on small description files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one run of the tool. exitCode stays -1 when the program did not finish within the
// wait or crashed, so a test that compares it with 0, 1 or 2 then fails instead of passing by
// chance.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    // Splits standard output on newlines and drops empty pieces, so the final newline adds no
    // empty last element; a blank line inside the output is dropped too.
    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

// Starts the tool at CALCULS_TOOL with the given arguments, in the given locale and, when workDir
// is not empty, in that working directory, then waits for it to end and collects both output
// streams.
Run runTool(const QStringList &args, const QString &locale = QStringLiteral("C.UTF-8"),
            const QString &workDir = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks every other locale variable inherited from the test's environment, so the
    // row's locale alone decides, for example, whether decimals print as "6,8" or "6.8".
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(CALCULS_TOOL), args);
    Run run;
    // After 60 seconds the default Run comes back with exitCode -1 and empty output; the QProcess
    // destructor then ends the program that is still running.
    if (!process.waitForFinished(60000))
        return run;
    // After a crash exitCode() means nothing, so -1 is stored instead.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are decoded as UTF-8 because the expected messages hold accented letters such
    // as "é".
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Joins the fixture folder and the name with "/"; the name is read as Latin-1, so names with plain
// ASCII letters come out unchanged.
QString fixture(const char *name)
{
    return QStringLiteral(CALCULS_FIXTURES "/") + QLatin1String(name);
}

/// A folder with the 77 description files, every one a copy of a valid fixture.
void fillFolder(const QString &folder)
{
    // Fills "Fichier 1.txt" to "Fichier 77.txt". The copy results are not checked, and QFile::copy
    // does not overwrite a file that already exists.
    for (int n = 1; n <= 77; ++n)
        QFile::copy(fixture("complement.txt"), folder + QStringLiteral("/Fichier %1.txt").arg(n));
}

} // namespace

// Each private slot is a test, and each _data slot supplies the rows for the slot with the same
// name without the suffix.
class TestCalculsTool : public QObject {
    Q_OBJECT

  private slots:
    void previewLines_data();
    void previewLines();
    void seedRepeatsARun();
    void refusals_data();
    void refusals();
    void verifyAllValid();
    void verifyReportsEachProblem();
    void help_data();
    void help();
    void version();
    void usageErrors_data();
    void usageErrors();
};

void TestCalculsTool::previewLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QStringList>("lines");

    // Draws: N, d1, s, p, d2, d3, then five placement draws; 0 keeps the proposal order and
    // 0.99 takes the last proposal left each time.
    QTest::newRow("lettered kind, two questions")
        << "complement.txt"
        << "fr_FR.UTF-8"
        << "0.27,0.5,0,0,0,0,0,0,0,0,0,"
           "0.27,0.5,0,0,0,0,0.99,0.99,0.99,0.99,0.99"
        << QStringList{" 27 +  3 +  5\t35\t30\t32\t36\t34\t35", " 27 +  3 +  5\t34\t36\t32\t30\t35\t35"};
    // With one question only 11 draws are given, six for the numbers and five for the placement.
    // This row and the next differ only in locale, so together they show that the decimal
    // separator follows LC_ALL.
    QTest::newRow("decimal kind, French separator")
        << "doubles_decimaux.txt"
        << "fr_FR.UTF-8"
        << "0,0.3,0,0,0.4,0,0,0,0,0,0" << QStringList{"3,4 + 3,4\t6,8\t6,4\t7,8\t16,8\t6,9\t6,8"};
    QTest::newRow("decimal kind, English separator")
        << "doubles_decimaux.txt"
        << "en_US.UTF-8"
        << "0,0.3,0,0,0.4,0,0,0,0,0,0" << QStringList{"3.4 + 3.4\t6.8\t6.4\t7.8\t16.8\t6.9\t6.8"};
    QTest::newRow("generic kind with compound rules")
        << "ajout_fixe.txt"
        << "fr_FR.UTF-8"
        << "0.45,0,0,0,0,0,0,0,0,0,0" << QStringList{" 45 + 9\t54\t55\t53\t55\t44\t54"};
}

// --nombre asks for exactly as many questions as there are expected lines. Standard error must
// stay empty, so any warning fails the row. Each output line holds the question, then the five
// buttons, then the right answer: in the first row the buttons read 35 30 32 36 34 with placement
// draws of 0, their reverse 34 36 32 30 35 with 0.99, and the answer is 35 both times.
void TestCalculsTool::previewLines()
{
    QFETCH(QString, file);
    QFETCH(QString, locale);
    QFETCH(QString, draws);
    QFETCH(QStringList, lines);

    const Run run = runTool(
        {"apercu", fixture(file.toLatin1()), "--nombre", QString::number(lines.size()), "--tirages", draws},
        locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines(), lines);
}

// Two runs with seed 42 must print the same text, and seed 43 must print something else. Each line
// holds six tabs, so it has seven columns: the question, five buttons and the answer.
void TestCalculsTool::seedRepeatsARun()
{
    const QStringList args{"apercu", fixture("complement.txt"), "--graine", "42"};
    const Run first = runTool(args);
    const Run second = runTool(args);
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.lines().size(), 10); // ten questions unless told
    QCOMPARE(second.out, first.out);
    for (const QString &line : first.lines())
        QCOMPARE(line.count(u'\t'), 6);
    const Run other = runTool({"apercu", fixture("complement.txt"), "--graine", "43"});
    QVERIFY(other.out != first.out);
}

// Exit code 2 marks a refused command line or draw list, and 1 a description file that cannot be
// used. "0.27,0.5,0" supplies only 3 of the 11 draws question 1 needs. The 12-value list covers
// question 1 and gives question 2 just one draw, so the draws run out at question 2.
void TestCalculsTool::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString ok = fixture("complement.txt");
    QTest::newRow("draws run out") << QStringList{"apercu", ok, "--tirages", "0.27,0.5,0"} << 2
                                   << "épuisés à la question 1";
    QTest::newRow("draws run out later")
        << QStringList{"apercu", ok, "--nombre", "2", "--tirages", "0.27,0.5,0,0,0,0,0,0,0,0,0,0.3"} << 2
        << "épuisés à la question 2";
    // Draws must lie in [0, 1): 1 and -0.1 are refused like "x", and the message quotes the value
    // it refused.
    QTest::newRow("draw of 1") << QStringList{"apercu", ok, "--tirages", "0.5,1"} << 2 << "\"1\"";
    QTest::newRow("negative draw") << QStringList{"apercu", ok, "--tirages", "-0.1"} << 2 << "\"-0.1\"";
    QTest::newRow("draw not a number") << QStringList{"apercu", ok, "--tirages", "0.5,x"} << 2 << "\"x\"";
    QTest::newRow("unknown option") << QStringList{"apercu", ok, "--vite", "1"} << 2 << "option inconnue";
    QTest::newRow("unknown command") << QStringList{"tracer"} << 2 << "commande inconnue";
    QTest::newRow("invalid description") << QStringList{"apercu", fixture("code_inconnu.txt")} << 1
                                         << "Le fichier \"code_inconnu.txt\" est incorrect (ligne 11) : le "
                                            "code de calcul \"+ A\" n'est pas reconnu";
    QTest::newRow("missing file") << QStringList{"apercu", fixture("absent.txt")} << 1
                                  << "Le fichier \"absent.txt\" est introuvable !";
}

// Only checks that the message appears in standard error, so the text around it may change; the
// whole standard error is printed when the check fails.
void TestCalculsTool::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const Run run = runTool(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// Every file is a valid copy, so the summary is the only line and the exit code is 0.
void TestCalculsTool::verifyAllValid()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    // Without a folder the tool checks the working directory.
    const Run run = runTool({"verifier"}, QStringLiteral("C.UTF-8"), dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines(), QStringList{"Bilan : 77 fichiers valides sur 77, 0 incorrects, 0 manquants."});
}

// Sets up three problems in one folder: file 5 removed, file 12 replaced by an invalid fixture,
// and file 30 cut to two lines. Both errors in file 12 are listed, in file order. The summary
// counts 77 − 3 = 74 valid files, and the exit code is 1.
void TestCalculsTool::verifyReportsEachProblem()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    QFile::remove(dir.filePath("Fichier 5.txt"));
    // The removal is needed first because QFile::copy would not overwrite the valid copy.
    QFile::remove(dir.filePath("Fichier 12.txt"));
    QFile::copy(fixture("code_inconnu.txt"), dir.filePath("Fichier 12.txt"));
    QFile shortFile(dir.filePath("Fichier 30.txt"));
    QVERIFY(shortFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    shortFile.write("Titre\r\nCourt\r\n");
    shortFile.close();

    const Run run = runTool({"verifier", dir.path()});
    QCOMPARE(run.exitCode, 1);
    const QStringList expected{
        "Fichier 5.txt : fichier introuvable.",
        "Fichier 12.txt, ligne 11 : le code de calcul \"+ A\" n'est pas reconnu : il faut un des codes à "
        "lettre "
        "ou un opérateur, un séparateur et un nombre (\"+ 9\").",
        "Fichier 12.txt, ligne 20 : aucun nombre ne peut être tiré entre la borne inférieure \"30\" (ligne "
        "20) "
        "et la borne supérieure \"20\" (ligne 23).",
        "Fichier 30.txt, ligne 3 : le fichier s'arrête là, il lui faut 23 lignes.",
        "Bilan : 74 fichiers valides sur 77, 2 incorrects, 1 manquants.",
    };
    // Joining the lines compares them all at once, order included, and shows the whole text when
    // they differ.
    QCOMPARE(run.lines().join(u'\n'), expected.join(u'\n'));
}

void TestCalculsTool::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--aide") << QStringList{"--aide"};
    QTest::newRow("--help") << QStringList{"--help"};
    // The last row puts the help after a command, to show that the help is printed instead of a
    // refusal.
    QTest::newRow("-h") << QStringList{"-h"};
    // The help wins over the rest of the line, even a line that would be refused.
    QTest::newRow("after a command") << QStringList{"apercu", "--aide"};
}

// The help goes to standard output with exit code 0. Each listed part begins with its indentation
// and ends in a space, so each command or option must appear at its place in the help, followed on
// its line by more text.
void TestCalculsTool::help()
{
    QFETCH(QStringList, args);

    const Run run = runTool(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Utilisation :\n"), qPrintable(run.out));
    for (const char *part :
         {"Commandes :", "  verifier [DOSSIER] ", "  apercu FICHIER ", "Options :", "  --nombre <K> ",
          "  --graine <S> ", "  --tirages <R1,R2,...> ", "  -h, --aide, --help ", "  --version "})
        QVERIFY2(run.out.contains(QString::fromUtf8(part)), part);
}

void TestCalculsTool::version()
{
    // Standard output must be exactly the program name, RAPIDO_VERSION and one newline.
    const Run run = runTool({"--version"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("rapidomath-calculs " RAPIDO_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

void TestCalculsTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString ok = fixture("complement.txt");
    // Every row here is refused on the command line alone; the second file reuses the same message
    // texts.
    QTest::newRow("no command") << QStringList{} << "il manque la commande : verifier ou apercu.";
    QTest::newRow("unknown option, no command") << QStringList{"--xyz"} << "option inconnue : --xyz";
    QTest::newRow("unknown single-dash word") << QStringList{"verifier", "-xyz"} << "option inconnue : -xyz";
    QTest::newRow("value missing at the end")
        << QStringList{"apercu", ok, "--nombre"} << "l'option --nombre attend une valeur.";
    QTest::newRow("value given to the help")
        << QStringList{"--aide=oui"} << "l'option --aide ne prend pas de valeur.";
    QTest::newRow("preview option with verifier")
        << QStringList{"verifier", "--graine", "3"} << "l'option --graine ne va qu'avec apercu.";
    QTest::newRow("two folders") << QStringList{"verifier", "a", "b"} << "verifier prend au plus un dossier.";
    QTest::newRow("no file to preview") << QStringList{"apercu"} << "il manque le fichier à prévisualiser.";
    QTest::newRow("two files") << QStringList{"apercu", ok, "autre.txt"}
                               << "apercu prend un seul fichier ; \"autre.txt\" est de trop.";
    QTest::newRow("bad count") << QStringList{"apercu", ok, "--nombre", "-1"}
                               << "le nombre de questions \"-1\" n'est pas valable.";
    QTest::newRow("seed and draws") << QStringList{"apercu", ok, "--graine", "1", "--tirages", "0.5"}
                                    << "--graine et --tirages ne vont pas ensemble.";
}

// A usage error gives exit code 2, nothing on standard output, and exactly two lines on standard
// error: the problem, then where to find the help.
void TestCalculsTool::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    // Refused before anything is read or printed: the problem, then where the help is.
    const Run run = runTool(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(
        run.err,
        QStringLiteral("rapidomath-calculs : %1\nPour l'aide : rapidomath-calculs --aide\n").arg(message));
}

// Builds main() around a QCoreApplication with no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCalculsTool)
#include "tst_calculs_tool.moc"
