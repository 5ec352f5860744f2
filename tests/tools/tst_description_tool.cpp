// SPDX-License-Identifier: GPL-3.0-or-later
// The description-file tool, run as a separate program on small description files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode stays -1 unless the program finished normally within the wait, so a hung or crashed run
// never matches an expected code.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    // Empty pieces are dropped, so the trailing newline and any blank lines add no elements.
    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

Run runTool(const QStringList &args, const QString &locale = QStringLiteral("C.UTF-8"),
            const QString &workDir = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forcing LC_ALL makes the row's locale decide number formatting, whatever locale the test
    // itself runs in.
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(CALCULS_TOOL), args);
    Run run;
    // The wait is 60 seconds. On timeout the empty Run is returned, and destroying the QProcess
    // ends the program.
    if (!process.waitForFinished(60000))
        return run;
    // A crash leaves exitCode() meaningless, so -1 takes its place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString fixture(const char *name)
{
    // The name is read as Latin-1 after the fixture folder and "/", so fixture names are kept to
    // plain ASCII.
    return QStringLiteral(CALCULS_FIXTURES "/") + QLatin1String(name);
}

/// A folder with the 77 description files, every one a copy of a valid fixture.
/// The warnings about the draws of every kind (shares of questions drawn again, right answers
/// beyond the year's range, bounds not used): their own tests look at them; the others leave
/// them out.
bool isDrawWarning(const QString &line)
{
    // A line counts as a draw warning when it contains any of these fixed French phrases as a
    // substring. The "Bilan" summary contains none of them, so it is always kept.
    for (const char *marker : {"tirées de nouveau", "aucune question tirée", "même après", "dépassent",
                               "tire ses nombres lui-même"})
        if (line.contains(QString::fromUtf8(marker)))
            return true;
    return false;
}

// Keeps the remaining lines in their original order.
QStringList withoutDrawWarnings(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines)
        if (!isDrawWarning(line))
            kept << line;
    return kept;
}

// Returns an empty string when no line is left, and otherwise the kept lines with a newline after
// each. The result can then be compared with raw standard error such as the warnings column, which
// ends in "\n". Blank lines are lost in the split.
QString withoutDrawWarnings(const QString &text)
{
    const QStringList kept = withoutDrawWarnings(text.split(u'\n', Qt::SkipEmptyParts));
    return kept.isEmpty() ? QString() : kept.join(u'\n') + u'\n';
}

void fillFolder(const QString &folder)
{
    // "plus_dix.txt" is the shipped file 3: N + 10 for N from 10 to 90, without a warning at any
    // school year.
    for (int n = 1; n <= 77; ++n)
        QFile::copy(fixture("plus_dix.txt"), folder + QStringLiteral("/Fichier %1.txt").arg(n));
}

/// The lines of a fixture. Its accents are Latin-1 letters, the same bytes in Windows-1252.
QStringList fixtureLines(const char *name)
{
    // An unreadable fixture gives an empty list rather than a failure, so the row using it fails
    // later on its comparison.
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Decoding as Latin-1 maps each byte to one character, so accented letters survive the round
    // trip through windows1252().
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // Splitting on CRLF leaves an empty piece after the final line end, and this removes it. The
    // fixture must therefore end with CRLF, or its real last line is lost.
    lines.removeLast(); // after the last line end
    return lines;
}

/// A fixture with some lines (numbered from 1) replaced.
QStringList edited(const char *name, const QList<std::pair<int, QString>> &changes)
{
    // Line numbers count from 1 and must fall within the fixture's lines. Later changes to the
    // same line win.
    QStringList lines = fixtureLines(name);
    for (const auto &[line, text] : changes)
        lines[line - 1] = text;
    return lines;
}

// A failed QVERIFY or QCOMPARE here returns from this helper only: the failure is recorded, but
// the calling test carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray windows1252(const QStringList &lines)
{
    // Joins with CRLF and adds a final CRLF, matching the layout fixtureLines() expects. A
    // character outside Latin-1 becomes "?".
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

/// What verifier prints about "Fichier 7.txt" in a folder of valid files, and its summary.
struct Verdict {
    // Exit code of the verifier run.
    int exitCode = -1;
    // Lines of the run with draw warnings removed and, once verifyWithFile7 takes it off, without
    // the summary.
    QStringList aboutFile;
    // The last kept line, expected to be the "Bilan" summary. It stays empty if nothing was
    // printed.
    QString summary;
    bool drawWarned = false; // warnings about the draws were left out of aboutFile
};

// Writes the bytes over the copy of file 7 in a folder of 77 plus_dix copies, since writeBytes
// truncates. It runs verifier on that folder and splits the output into file 7's lines and the
// summary.
Verdict verifyWithFile7(const QByteArray &bytes)
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    writeBytes(dir.filePath("Fichier 7.txt"), bytes);
    const Run run = runTool({"verifier", dir.path()});
    Verdict verdict{run.exitCode, withoutDrawWarnings(run.lines()), QString()};
    // Any line removed by the filter means the run printed a draw warning, which still counts in
    // the summary's "avec avertissement".
    verdict.drawWarned = verdict.aboutFile.size() != run.lines().size();
    if (!verdict.aboutFile.isEmpty())
        verdict.summary = verdict.aboutFile.takeLast();
    return verdict;
}

} // namespace

class TestDescriptionTool : public QObject {
    Q_OBJECT

  private slots:
    void previewLines_data();
    void previewLines();
    void seedRepeatsARun();
    void refusals_data();
    void refusals();
    void verifyAllValid();
    void verifyShippedFiles();
    void verifyWarnsOfRedrawsWithTheirShare();
    void previewSaysWhenTheProgramWouldDrawAgain();
    void verifyReportsEachProblem();
    void summaryAgreement_data();
    void summaryAgreement();
    void warnings_data();
    void warnings();
    void encoding_data();
    void encoding();
    void shiftedLines_data();
    void shiftedLines();
    void help_data();
    void help();
    void version();
    void usageErrors_data();
    void usageErrors();
};

void TestDescriptionTool::previewLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QStringList>("lines");
    // Expected standard error once draw warnings are removed. An empty QString means nothing else
    // may be printed.
    QTest::addColumn<QString>("warnings"); // on standard error, the preview going on

    // Draws: N, d1, s, p, d2, d3, then five placement draws; 0 keeps the proposal order and
    // 0.99 takes the last proposal left each time.
    QTest::newRow("lettered kind, two questions")
        << "complement.txt"
        << "fr_FR.UTF-8"
        << "0.27,0.5,0,0,0,0,0,0,0,0,0,"
           "0.27,0.5,0,0,0,0,0.99,0.99,0.99,0.99,0.99"
        << QStringList{" 27 +  3 +  5\t35\t30\t32\t36\t34\t35", " 27 +  3 +  5\t34\t36\t32\t30\t35\t35"}
        << QString();
    QTest::newRow("decimal kind, French separator")
        << "doubles_decimaux.txt"
        << "fr_FR.UTF-8"
        << "0,0.3,0,0,0.4,0,0,0,0,0,0" << QStringList{"3,4 + 3,4\t6,8\t6,4\t7,8\t16,8\t6,9\t6,8"}
        << QString();
    QTest::newRow("decimal kind, English separator")
        << "doubles_decimaux.txt"
        << "en_US.UTF-8"
        << "0,0.3,0,0,0.4,0,0,0,0,0,0" << QStringList{"3.4 + 3.4\t6.8\t6.4\t7.8\t16.8\t6.9\t6.8"}
        << QString();
    // N = 0.45 gives 45, and the buttons read 54 55 53 55 44: rules "+ 10" and "+ 9 + 1" both give
    // 55. Standard error therefore carries the file's warning about those rules and the note that
    // this question would be drawn again, while the answer is still 54.
    QTest::newRow("generic kind with compound rules")
        << "ajout_fixe.txt"
        << "fr_FR.UTF-8"
        << "0.45,0,0,0,0,0,0,0,0,0,0" << QStringList{" 45 + 9\t54\t55\t53\t55\t44\t54"}
        << "ajout_fixe.txt, ligne 16 : attention, la règle 3 \"+ 9 + 1\" peut donner le même nombre que la "
           "règle 1 \"+ 10\" : 11 pour « 1 + 9 », qui serait alors sur deux boutons.\n"
           "rapidomath-calculs : question 1, deux boutons montrent le même nombre : le programme tirerait "
           "une "
           "autre question.\n";
}

// Same checks as for the preview in general, except that standard error is compared after the draw
// warnings are filtered out. The lines still print, with exit code 0, even when a question would
// be drawn again.
void TestDescriptionTool::previewLines()
{
    QFETCH(QString, file);
    QFETCH(QString, locale);
    QFETCH(QString, draws);
    QFETCH(QStringList, lines);
    QFETCH(QString, warnings);

    const Run run = runTool(
        {"apercu", fixture(file.toLatin1()), "--nombre", QString::number(lines.size()), "--tirages", draws},
        locale);
    QCOMPARE(withoutDrawWarnings(run.err), warnings);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines(), lines);
}

void TestDescriptionTool::seedRepeatsARun()
{
    // A repeated seed must repeat the output byte for byte, while seed 43 must differ. Each line
    // holds seven tab-separated columns.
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

void TestDescriptionTool::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString ok = fixture("complement.txt");
    // Exit code 2 is for bad arguments or draws, and 1 for an unusable or missing description
    // file. The first list has 3 of question 1's 11 draws. The second has 11 for question 1 and
    // one for question 2.
    QTest::newRow("draws run out") << QStringList{"apercu", ok, "--tirages", "0.27,0.5,0"} << 2
                                   << "épuisés à la question 1";
    QTest::newRow("draws run out later")
        << QStringList{"apercu", ok, "--nombre", "2", "--tirages", "0.27,0.5,0,0,0,0,0,0,0,0,0,0.3"} << 2
        << "épuisés à la question 2";
    QTest::newRow("draw of 1") << QStringList{"apercu", ok, "--tirages", "0.5,1"} << 2 << "\"1\"";
    QTest::newRow("negative draw") << QStringList{"apercu", ok, "--tirages", "-0.1"} << 2 << "\"-0.1\"";
    QTest::newRow("draw not a number") << QStringList{"apercu", ok, "--tirages", "0.5,x"} << 2 << "\"x\"";
    QTest::newRow("unknown option") << QStringList{"apercu", ok, "--vite", "1"} << 2 << "option inconnue";
    QTest::newRow("unknown command") << QStringList{"tracer"} << 2 << "commande inconnue";
    QTest::newRow("invalid description") << QStringList{"apercu", fixture("code_inconnu.txt")} << 1
                                         << "Le fichier \"code_inconnu.txt\" est incorrect (ligne 11) : le "
                                            "code de calcul \"+ A\" n'est pas reconnu";
    QTest::newRow("shifted lines") << QStringList{"apercu", fixture("regle_sur_deux_lignes.txt")} << 1
                                   << "Le fichier \"regle_sur_deux_lignes.txt\" est incorrect : les lignes "
                                      "sont décalées : le code de calcul, attendu à la ligne 11, est à la "
                                      "ligne 12";
    QTest::newRow("missing file") << QStringList{"apercu", fixture("absent.txt")} << 1
                                  << "Le fichier \"absent.txt\" est introuvable !";
}

void TestDescriptionTool::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // Matches the message as a substring of standard error only, and shows the full standard error
    // when it is missing.
    const Run run = runTool(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestDescriptionTool::verifyAllValid()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    // Without a folder the tool checks the working directory.
    const Run run = runTool({"verifier"}, QStringLiteral("C.UTF-8"), dir.path());
    QCOMPARE(run.exitCode, 0);
    // French agreement: 0 takes the singular, hence "0 incorrect, 0 manquant".
    QCOMPARE(run.lines(), QStringList{"Bilan : 77 fichiers valides sur 77, 0 incorrect, 0 manquant."});
}

// The files shipped with the program pass; their only warnings are the draws of their kinds
// (questions drawn again, bounds not used), none of right answers beyond the school year's
// range nor of running out of draws.
void TestDescriptionTool::verifyShippedFiles()
{
    // CALCULS_SHIPPED is the folder of the shipped files.
    const Run run = runTool({"verifier", QStringLiteral(CALCULS_SHIPPED)});
    QStringList lines = run.lines();
    // takeLast removes the summary, so only warning lines remain. 13 redraw lines plus 5
    // self-drawing lines make 18 warning lines from 16 warned files.
    QCOMPARE(lines.takeLast(), QStringLiteral("Bilan : 77 fichiers valides sur 77, 0 incorrect, 0 manquant, "
                                              "16 avec avertissement."));
    // Every remaining line must be a draw warning; any other line fails the test.
    QCOMPARE(withoutDrawWarnings(lines), QStringList());
    QCOMPARE(lines.filter(QStringLiteral("tirées de nouveau")).size(),
             13); // 9 15 17 18 25 33 35 39 44 57 59 71 72
    QCOMPARE(lines.filter(QStringLiteral("tire ses nombres lui-même")).size(), 5);
    QCOMPARE(lines.filter(QStringLiteral("dépassent")), QStringList());
    QCOMPARE(lines.filter(QStringLiteral("même après")), QStringList());
    QCOMPARE(run.exitCode, 0);
}

// File 44 as shipped before ("- k", 1 to 9): the share of its questions drawn again, the file
// still valid.
void TestDescriptionTool::verifyWarnsOfRedrawsWithTheirShare()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    // The removal comes first, because QFile::copy refuses to replace an existing file and the
    // QVERIFY would fail.
    QFile::remove(dir.filePath("Fichier 44.txt"));
    QVERIFY(QFile::copy(QStringLiteral(CALCULS_SHIPPED "/Fichier 44.txt"), dir.filePath("Fichier 44.txt")));
    const Run run = runTool({"verifier", dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 2);
    QVERIFY2(run.lines().first().startsWith(QStringLiteral(
                 "Fichier 44.txt, ligne 11 : attention, 38 % des questions tirées sont tirées de "
                 "nouveau par le programme, car un bouton montre un nombre négatif, par exemple "
                 "« 1,1 - 1,0 » : ")),
             qPrintable(run.lines().first()));
    QVERIFY(run.lines().first().endsWith(QStringLiteral("cela fait 1,61 tirages par question en moyenne.")));
    QCOMPARE(
        run.lines().last(),
        QStringLiteral("Bilan : 77 fichiers valides sur 77, 0 incorrect, 0 manquant, 1 avec avertissement."));
}

// With the given draws, the preview shows what the formulas make of them and says when the
// program would draw the question again.
void TestDescriptionTool::previewSaysWhenTheProgramWouldDrawAgain()
{
    // N = 1: rules 1 and 3 both give 11 for « 1 + 9 ».
    const Run run =
        runTool({"apercu", fixture("ajout_fixe.txt"), "--nombre", "1", "--tirages", "0,0,0,0,0,0,0,0,0,0,0"},
                QStringLiteral("fr_FR.UTF-8"));
    QCOMPARE(run.exitCode, 0);
    // All draws 0 give N = 1. The buttons read 10 11 9 11 0 and the answer 10, so 11 appears
    // twice, yet the line is printed and the exit code is 0.
    QCOMPARE(run.lines(), QStringList{" 1 + 9\t10\t11\t9\t11\t0\t10"});
    QVERIFY2(run.err.contains(QStringLiteral("rapidomath-calculs : question 1, deux boutons montrent le même "
                                             "nombre : le programme tirerait une autre question.\n")),
             qPrintable(run.err));
}

// File 5 is removed, file 12 is invalid with two reported errors, and file 30 is only two lines
// long. That gives 74 valid, 2 invalid and 1 missing, with exit code 1.
void TestDescriptionTool::verifyReportsEachProblem()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    QFile::remove(dir.filePath("Fichier 5.txt"));
    QFile::remove(dir.filePath("Fichier 12.txt"));
    // File 12 was removed just before, since QFile::copy does not overwrite.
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
        "Bilan : 74 fichiers valides sur 77, 2 incorrects, 1 manquant.",
    };
    QCOMPARE(run.lines().join(u'\n'), expected.join(u'\n'));
}

void TestDescriptionTool::summaryAgreement_data()
{
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<QString>("summary");

    // French puts 0 and 1 in the singular.
    QTest::newRow("none valid") << 0 << 0 << "Bilan : 0 fichier valide sur 77, 0 incorrect, 77 manquants.";
    QTest::newRow("one of each") << 1 << 1 << "Bilan : 1 fichier valide sur 77, 1 incorrect, 75 manquants.";
    QTest::newRow("plurals") << 2 << 2 << "Bilan : 2 fichiers valides sur 77, 2 incorrects, 73 manquants.";
}

// The exit code is 1 in every row, including the one with no invalid file, because missing files
// also fail the run.
void TestDescriptionTool::summaryAgreement()
{
    QFETCH(int, valid);
    QFETCH(int, invalid);
    QFETCH(QString, summary);

    QTemporaryDir dir;
    // Files 1 to valid get the valid fixture and the next invalid files get the invalid one. An
    // empty folder in the first row leaves all 77 files missing.
    for (int n = 1; n <= valid + invalid; ++n)
        QFile::copy(fixture(n <= valid ? "plus_dix.txt" : "code_inconnu.txt"),
                    dir.filePath(QStringLiteral("Fichier %1.txt").arg(n)));
    const Run run = runTool({"verifier", dir.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines().last(), summary);
}

void TestDescriptionTool::warnings_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("warnings");

    // "ajouter_neuf.txt" adds 9 to 10 to 99 and proposes N + 10, N + 8, N + 19 and N + 11.
    const char *base = "ajouter_neuf.txt";
    QTest::newRow("rule giving the right answer")
        << edited(base, {{15, "+ 9 + 0"}, {20, "87"}})
        << QStringList{"Fichier 7.txt, ligne 15 : attention, la règle 2 \"+ 9 + 0\" peut donner la bonne "
                       "réponse : 96 pour « 87 + 9 », qui serait alors sur deux boutons."};
    // Kind "x 2", bounds 1 to 10. Rule "+ 2" meets the answer at N = 2 (2 + 2 = 2 x 2 = 4), and
    // rule "+ 8" meets it at N = 8 (16). Each warning names its own rule line.
    QTest::newRow("rules giving the right answer for one operand each")
        << edited(base, {{11, "x 2"}, {14, "+ 2"}, {20, "1"}, {23, "10"}})
        << QStringList{"Fichier 7.txt, ligne 14 : attention, la règle 1 \"+ 2\" peut donner la bonne "
                       "réponse : 4 pour « 2 x 2 », qui serait alors sur deux boutons.",
                       "Fichier 7.txt, ligne 15 : attention, la règle 2 \"+ 8\" peut donner la bonne "
                       "réponse : 16 pour « 8 x 2 », qui serait alors sur deux boutons."};
    // With the lower bound N = 10, rule "+ 9 + 1" gives 20, the same as rule "+ 10". The warning
    // names both rules by number and text.
    QTest::newRow("rule giving another rule's proposal")
        << edited(base, {{16, "+ 9 + 1"}})
        << QStringList{"Fichier 7.txt, ligne 16 : attention, la règle 3 \"+ 9 + 1\" peut donner le même "
                       "nombre que la règle 1 \"+ 10\" : 20 pour « 10 + 9 », qui serait alors sur deux "
                       "boutons."};
    QTest::newRow("negative proposal")
        << edited(base, {{17, "- 12"}})
        << QStringList{"Fichier 7.txt, ligne 17 : attention, la règle 4 \"- 12\" peut donner un nombre "
                       "négatif : -2 pour « 10 + 9 »."};
    QTest::newRow("negative result")
        << edited(base, {{11, "- 19"}})
        << QStringList{"Fichier 7.txt, ligne 20 : attention, le résultat peut être négatif : -9 pour "
                       "« 10 - 19 » ; relevez la borne inférieure."};
    QTest::newRow("sound rules") << fixtureLines(base) << QStringList{};
}

// A warning names the rule and its first example, and leaves the file valid.
void TestDescriptionTool::warnings()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, warnings);

    const Verdict verdict = verifyWithFile7(windows1252(file));
    QCOMPARE(verdict.aboutFile.join(u'\n'), warnings.join(u'\n'));
    QCOMPARE(verdict.exitCode, 0);
    QCOMPARE(verdict.summary,
             QStringLiteral("Bilan : 77 fichiers valides sur 77, 0 incorrect, 0 manquant%1.")
                 .arg(warnings.isEmpty() && !verdict.drawWarned ? "" : ", 1 avec avertissement"));
}

void TestDescriptionTool::encoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty when the file is valid

    // Four encodings of the same content: UTF-8, a UTF-8 byte-order mark before plain letters,
    // Latin-1/Windows-1252 accents, and plain ASCII.
    const QStringList lines = fixtureLines("complement.txt");
    const QByteArray utf8 = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QStringList ascii = lines;
    // Replaces three accented letters with plain ones, so the line is pure ASCII; the exact bytes
    // are what the rows below compare.
    for (QString &line : ascii)
        line = QString::fromLatin1(
            line.toLatin1().replace("\xE9", "e").replace("\xE8", "e").replace("\xE0", "a"));
    const QByteArray asciiBytes = windows1252(ascii);

    const QString advice = QStringLiteral(
        "Enregistrez-le en Windows-1252 : dans la fenêtre « Enregistrer sous » de l'éditeur, choisissez le "
        "codage « Occidental (Windows-1252) » ou « ANSI ».");
    // UTF-8 with accents is refused at the line where they show. The message quotes the
    // mis-decoded form the program would display, then the advice.
    QTest::newRow("UTF-8 with accents") << utf8
                                        << "Fichier 7.txt, ligne 2 : le fichier est enregistré en UTF-8, or "
                                           "le programme lit le Windows-1252 et "
                                           "montrerait « Ã© » pour « é ». " +
                                               advice;
    QTest::newRow("UTF-8 byte-order mark before plain letters")
        << QByteArray("\xEF\xBB\xBF") + asciiBytes
        << "Fichier 7.txt, ligne 1 : le fichier est enregistré en UTF-8, or le programme lit le "
           "Windows-1252. " +
               advice;
    QTest::newRow("Windows-1252 accents") << windows1252(lines) << QString();
    QTest::newRow("plain ASCII") << asciiBytes << QString();
}

void TestDescriptionTool::encoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);

    // An empty refusal means the file must pass with exit code 0. Any refusal must be the only
    // line about file 7, with exit code 1.
    const Verdict verdict = verifyWithFile7(bytes);
    QCOMPARE(verdict.aboutFile.join(u'\n'), refusal);
    QCOMPARE(verdict.exitCode, refusal.isEmpty() ? 0 : 1);
}

void TestDescriptionTool::shiftedLines_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("problem");

    // Laid out as the shipped files are: a caption ending in ":", the value, a blank line.
    const QStringList lines = fixtureLines("ajouter_neuf.txt");
    // %1 is where the calculation code was found, and %2 explains how many lines are in excess or
    // missing, and where.
    const QString shifted = QStringLiteral("Fichier 7.txt : les lignes sont décalées : le code de calcul, "
                                           "attendu à la ligne 11, est à la ligne %1 (\"+ 9\") ; %2. Chaque "
                                           "valeur tient sur une seule ligne, à sa place.");

    QStringList ruleOnTwoLines = lines;
    ruleOnTwoLines.insert(5, "puis enlève 1.");
    QTest::newRow("rule on two lines")
        << ruleOnTwoLines
        << shifted.arg(12).arg("il y a 1 ligne de trop avant lui, sans doute la ligne 5 ou la ligne 6 (une "
                               "valeur écrite sur plusieurs lignes ?)");
    QStringList titleOnThreeLines = lines;
    titleOnThreeLines.insert(2, "de deux");
    titleOnThreeLines.insert(3, "chiffres");
    QTest::newRow("title on three lines")
        << titleOnThreeLines
        << shifted.arg(13).arg("il y a 2 lignes de trop avant lui, sans doute parmi les lignes 2 à 4 (une "
                               "valeur écrite sur plusieurs lignes ?)");
    QStringList blankLineDeleted = lines; // the file is then too short as well
    blankLineDeleted.removeAt(8);
    QTest::newRow("blank line deleted")
        << blankLineDeleted
        << shifted.arg(10).arg("il manque 1 ligne avant lui, sans doute entre la ligne 8 et la ligne 9");
    // A rule looks like a kind code, but the lines around line 11 are in their places.
    QTest::newRow("kind code erased, nothing shifted")
        << edited("ajouter_neuf.txt", {{11, ""}}) << "Fichier 7.txt, ligne 11 : le code de calcul est vide.";
}

// The lines after a shift are all out of place: the shift is the one problem told.
void TestDescriptionTool::shiftedLines()
{
    QFETCH(QStringList, file);
    QFETCH(QString, problem);

    // Exactly one line about file 7 must appear, with exit code 1: the shift or the empty code,
    // never a list of every line out of place.
    const Verdict verdict = verifyWithFile7(windows1252(file));
    QCOMPARE(verdict.aboutFile.join(u'\n'), problem);
    QCOMPARE(verdict.exitCode, 1);
}

void TestDescriptionTool::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--aide") << QStringList{"--aide"};
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    // The help wins over the rest of the line, even a line that would be refused.
    QTest::newRow("after a command") << QStringList{"apercu", "--aide"};
}

// Help goes to standard output with exit code 0 and nothing on standard error. Each listed part,
// trailing space included, must occur in the text.
void TestDescriptionTool::help()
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

void TestDescriptionTool::version()
{
    // Standard output must be exactly "rapidomath-calculs", RAPIDO_VERSION and a newline.
    const Run run = runTool({"--version"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("rapidomath-calculs " RAPIDO_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

void TestDescriptionTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString ok = fixture("complement.txt");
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
    // An existing file given as the folder gets the same refusal as a name that does not exist.
    // The message names the path exactly as it was passed.
    QTest::newRow("a file for the folder")
        << QStringList{"verifier", ok}
        << QStringLiteral(
               "\"%1\" n'est pas un dossier : verifier vérifie Fichier 1.txt à Fichier 77.txt dans "
               "un dossier ; pour un seul fichier, apercu le vérifie aussi.")
               .arg(ok);
    QTest::newRow("no such folder")
        << QStringList{"verifier", "introuvable"}
        << "\"introuvable\" n'est pas un dossier : verifier vérifie Fichier 1.txt à "
           "Fichier 77.txt dans un dossier ; pour un seul fichier, apercu le vérifie "
           "aussi.";
    QTest::newRow("no file to preview") << QStringList{"apercu"} << "il manque le fichier à prévisualiser.";
    QTest::newRow("two files") << QStringList{"apercu", ok, "autre.txt"}
                               << "apercu prend un seul fichier ; \"autre.txt\" est de trop.";
    QTest::newRow("bad count") << QStringList{"apercu", ok, "--nombre", "-1"}
                               << "le nombre de questions \"-1\" n'est pas valable.";
    QTest::newRow("seed and draws") << QStringList{"apercu", ok, "--graine", "1", "--tirages", "0.5"}
                                    << "--graine et --tirages ne vont pas ensemble.";
}

// Exit code 2, empty standard output, and standard error exactly equal to the message line
// followed by the help pointer. Extra text anywhere fails the row.
void TestDescriptionTool::usageErrors()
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

// Builds main() around a QCoreApplication without a GUI. The .moc file is included because the
// Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestDescriptionTool)
#include "tst_description_tool.moc"
