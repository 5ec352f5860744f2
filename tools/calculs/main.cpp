// SPDX-License-Identifier: GPL-3.0-or-later
// rapidomath-calculs: checks description files and previews the questions they give, for the
// people who write them. Messages are French, like the program's.
//
//   rapidomath-calculs verifier [DOSSIER]
//   rapidomath-calculs apercu FICHIER [--nombre K] [--graine S] [--tirages R1,R2,...]
//   rapidomath-calculs --aide | --version
//
// The preview prints one question a line, fields separated by one TAB: the calculation as the
// main window shows it, the five button captions in order, the right result. Other programs read
// that format: keep it stable.
#include "command_line.h"
#include "description.h"
#include "description_check.h"
#include "question_generator.h"
#include "random_source.h"
#include "text_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Runs the rapidomath-calculs command line: main parses the options, answers --aide or --version
// first, and otherwise hands the remaining words to runCommand, which picks verifier or apercu.
// Both commands go through inspect, which loads one description file and gathers its faults, which
// make it incorrect, and its warnings, which do not. verify runs inspect on the 77 numbered files
// and prints a summary, while preview refuses a faulty file and then prints drawn questions from a
// listed, seeded or unseeded random source. Every path ends in one of the exit statuses declared
// here, returned straight from main.
constexpr int ExitOk = 0;
constexpr int ExitInvalid = 1;
constexpr int ExitUsage = kExitUsage;

const QString Tool = QStringLiteral("rapidomath-calculs");

// qPrintable converts to the local 8-bit encoding; the newline is added before the conversion so
// each call writes exactly one line.
void out(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

void err(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stderr);
}

/// The tool's options; all but the help and the version go with apercu only.
struct ToolOptions {
    QCommandLineOption count{QStringLiteral("nombre"),
                             QStringLiteral("apercu : nombre de questions (10 sans cette option)."),
                             QStringLiteral("K")};
    QCommandLineOption seed{
        QStringLiteral("graine"),
        QStringLiteral("apercu : graine du hasard ; la même graine redonne les mêmes questions."),
        QStringLiteral("S")};
    QCommandLineOption draws{
        QStringLiteral("tirages"),
        QStringLiteral("apercu : les nombres aléatoires à utiliser, dans l'ordre, chacun dans "
                       "[0, 1) ; l'aperçu s'arrête quand ils sont épuisés."),
        QStringLiteral("R1,R2,...")};
    QCommandLineOption help = helpOption();
    QCommandLineOption version = versionOption();

    // all() is what the parser accepts and what the help lists; previewOnly() is what runCommand
    // refuses after verifier.
    QList<QCommandLineOption> all() const { return {count, seed, draws, help, version}; }
    QList<QCommandLineOption> previewOnly() const { return {count, seed, draws}; }
};

QString helpText(const ToolOptions &options)
{
    // Each HelpRow pairs a command's synopsis with its description, laid out by helpSection like
    // the option rows below.
    const QList<HelpRow> commands{
        {QStringLiteral("verifier [DOSSIER]"),
         QStringLiteral("Vérifie Fichier 1.txt à Fichier 77.txt dans DOSSIER (le dossier courant sans lui). "
                        "Statut 0 quand tous sont valides, 1 sinon. Les avertissements (une règle de "
                        "réponse fausse qui peut donner la bonne réponse, la proposition d'une autre règle "
                        "ou un nombre négatif) ne rendent pas un fichier incorrect.")},
        {QStringLiteral("apercu FICHIER"),
         QStringLiteral("Affiche des questions tirées du fichier de description FICHIER, une par ligne : le "
                        "calcul, les cinq propositions et le bon résultat, séparés par des tabulations. "
                        "Les avertissements de verifier s'affichent avant, sur la sortie d'erreur.")},
    };
    return QStringLiteral(
               "Utilisation :\n"
               "  rapidomath-calculs verifier [DOSSIER]\n"
               "  rapidomath-calculs apercu FICHIER [--nombre K] [--graine S] [--tirages R1,R2,...]\n"
               "Vérifie les fichiers de description des calculs et montre les questions qu'ils\n"
               "donnent.\n\n") +
           helpSection(QStringLiteral("Commandes"), commands) + u'\n' +
           helpSection(QStringLiteral("Options"), optionRows(options.all())) +
           QStringLiteral("\nStatut de sortie : 0 quand tout va bien, 1 pour un fichier incorrect ou\n"
                          "manquant, 2 pour une ligne de commande incorrecte ou des tirages épuisés.\n");
}

int usage(const QString &problem)
{
    // The value returned here becomes the exit status, so callers return usage(...) directly.
    return refuseCommandLine(Tool, problem);
}

/// A problem of a file on one line: « Fichier 12.txt, ligne 11 : ... ».
QString problemLine(const QString &fileName, const DescriptionProblem &problem, const QString &lead = {})
{
    const QString where = problem.line > 0 ? QStringLiteral(", ligne %1").arg(problem.line) : QString();
    return fileName + where + QStringLiteral(" : ") + lead + problem.text;
}

/// What the tool finds in one file: its faults, which make it incorrect, and its warnings, which
/// do not.
struct FileReport {
    DescriptionLoad load;
    QList<DescriptionProblem> problems;
    QList<DescriptionProblem> warnings;
};

/// The school year of a file named as a shipped one ("Fichier 44.txt"), for the range warning.
SchoolLevel schoolLevelOf(const QString &fileName)
{
    // Compiled once for all calls. Only the bare file name is matched, so a folder in the path is
    // ignored, and the case-insensitive match also takes "fichier 44.TXT". Any other name gives
    // SchoolLevel::Unknown.
    static const QRegularExpression shipped(QStringLiteral(R"(^Fichier (\d+)\.txt$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shipped.match(QFileInfo(fileName).fileName());
    return m.hasMatch() ? schoolLevelOfFile(m.captured(1).toInt()) : SchoolLevel::Unknown;
}

// Checks run from the most basic to the most detailed, and each stage that makes later ones
// meaningless returns early. A missing file returns with no problems at all, so callers must test
// the status themselves rather than the problem list.
FileReport inspect(const QString &path)
{
    FileReport report{loadDescriptionFile(path), {}, {}};
    const DescriptionLoad &load = report.load;
    if (load.status == LoadStatus::Missing)
        return report;
    // The file is opened again as raw bytes: the encoding and line-shift checks need the bytes,
    // not the parsed description.
    QFile file(path);
    if (load.status == LoadStatus::Unreadable || !file.open(QIODevice::ReadOnly)) {
        report.problems.append({0, QStringLiteral("le fichier ne peut pas être lu.")});
        return report;
    }
    const QByteArray bytes = file.readAll();
    // An encoding fault is recorded but does not stop the checks, so it can appear alongside later
    // faults.
    if (const auto problem = checkEncoding(bytes))
        report.problems.append(*problem);
    // A shifted file puts every later value on the wrong line: its other faults follow from it.
    if (const auto shift = checkLineShift(TextFiles::splitLines(TextFiles::decode(bytes)))) {
        report.problems.append(*shift);
        return report;
    }
    if (load.status == LoadStatus::TooShort) {
        // The first line that is missing gets the report: a file that stops after 8 lines is
        // reported at ligne 9.
        report.problems.append(
            {int(load.lineCount) + 1,
             QStringLiteral("le fichier s'arrête là, il lui faut %1 lignes.").arg(DescriptionLineCount)});
        return report;
    }
    const QList<DescriptionProblem> faults = checkDescription(load.description);
    report.problems += faults;
    // Warnings are computed only for a fault-free file, so a file with warnings always counts as
    // valid.
    if (faults.isEmpty())
        report.warnings = descriptionWarnings(load.description, schoolLevelOf(load.fileName));
    return report;
}

/// "1 fichier valide", "2 fichiers valides": in French 0 and 1 take the singular.
QString counted(int count, const QString &singular, const QString &plural)
{
    // Only a count above 1 takes the plural: counted(0, ...) gives "0 fichier valide" and
    // counted(2, ...) gives "2 fichiers valides".
    return QStringLiteral("%1 %2").arg(count).arg(count > 1 ? plural : singular);
}

int verify(const QString &folder)
{
    const QDir dir(folder);
    // warned is not a fourth outcome: it counts valid files that also had warnings, so valid +
    // invalid + missing is 77.
    int valid = 0, invalid = 0, missing = 0, warned = 0;
    for (int number = 1; number <= 77; ++number) {
        const FileReport report = inspect(dir.filePath(descriptionFileName(number)));
        const QString &name = report.load.fileName;
        if (report.load.status == LoadStatus::Missing) {
            out(name + QStringLiteral(" : fichier introuvable."));
            ++missing;
            continue;
        }
        for (const DescriptionProblem &problem : report.problems)
            out(problemLine(name, problem));
        for (const DescriptionProblem &warning : report.warnings)
            out(problemLine(name, warning, QStringLiteral("attention, ")));
        // Picks the counter by reference, so exactly one of valid and invalid grows for each file
        // that exists.
        ++(report.problems.isEmpty() ? valid : invalid);
        if (!report.warnings.isEmpty())
            ++warned;
    }
    QString summary =
        QStringLiteral("Bilan : %1 sur 77, %2, %3")
            .arg(counted(valid, QStringLiteral("fichier valide"), QStringLiteral("fichiers valides")),
                 counted(invalid, QStringLiteral("incorrect"), QStringLiteral("incorrects")),
                 counted(missing, QStringLiteral("manquant"), QStringLiteral("manquants")));
    if (warned > 0)
        summary += QStringLiteral(", %1 avec avertissement").arg(warned);
    out(summary + u'.');
    // Missing files also make the status 1; only 77 valid files give 0.
    return valid == 77 ? ExitOk : ExitInvalid;
}

// Thrown by ListedRandom and caught in preview's loop, where it ends the preview.
struct DrawsRunOut {};

/// The given draws in order; running out stops the preview rather than drawing 0 forever.
class ListedRandom final : public RandomSource {
  public:
    explicit ListedRandom(QList<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        // m_next is the index of the next value; once it reaches the size every call throws
        // instead of returning.
        if (m_next >= m_values.size())
            throw DrawsRunOut{};
        return m_values[m_next++];
    }

  private:
    QList<double> m_values;
    qsizetype m_next = 0;
};

// All options are validated before the file is read, so a bad command line gives the usage status
// even for a missing file.
int preview(const QString &path, const QCommandLineParser &parser, const ToolOptions &options)
{
    int count = 10;
    std::optional<quint64> seed;
    std::optional<QList<double>> listed;
    bool ok = false;
    if (parser.isSet(options.count)) {
        const QString value = parser.value(options.count);
        count = value.toInt(&ok);
        // 0 is accepted: the file is still checked and its warnings printed, but no question is
        // drawn.
        if (!ok || count < 0)
            return usage(QStringLiteral("le nombre de questions \"%1\" n'est pas valable.").arg(value));
    }
    if (parser.isSet(options.seed)) {
        const QString value = parser.value(options.seed);
        seed = value.toULongLong(&ok);
        if (!ok)
            return usage(QStringLiteral("la graine \"%1\" n'est pas un entier positif.").arg(value));
    }
    if (parser.isSet(options.draws)) {
        QList<double> values;
        for (const QString &item : parser.value(options.draws).split(u',')) {
            const double r = item.trimmed().toDouble(&ok);
            if (!ok || !(r >= 0.0 && r < 1.0))
                return usage(QStringLiteral("le tirage \"%1\" n'est pas un nombre de [0, 1).").arg(item));
            values.append(r);
        }
        listed = values;
    }
    // Listed draws replace the random source entirely, so a seed given with them would have no
    // effect.
    if (seed && listed)
        return usage(QStringLiteral("--graine et --tirages ne vont pas ensemble."));

    const FileReport report = inspect(path);
    const DescriptionLoad &load = report.load;
    // Only these two statuses have no problem list worth printing; every other failure arrives as
    // problems and is printed per line below.
    if (load.status == LoadStatus::Missing || load.status == LoadStatus::Unreadable) {
        err(loadFailureMessage(load));
        return ExitInvalid;
    }
    if (!report.problems.isEmpty()) {
        for (const DescriptionProblem &problem : report.problems)
            err(problemMessage(load.fileName, problem));
        return ExitInvalid;
    }
    // On standard error, so that the questions stay alone on standard output.
    for (const DescriptionProblem &warning : report.warnings)
        err(problemLine(load.fileName, warning, QStringLiteral("attention, ")));

    std::unique_ptr<RandomSource> random;
    // The source is built once and shared by every question, so listed draws run on from one
    // question into the next.
    if (listed)
        random = std::make_unique<ListedRandom>(*listed);
    else if (seed)
        random = std::make_unique<SeededRandom>(*seed);
    else
        random = std::make_unique<SeededRandom>();

    QuestionGenerator generator; // numbers in the system locale, as in the program
    for (int n = 1; n <= count; ++n) {
        try {
            // The given draws show what the formulas make of them, sound or not; otherwise the
            // questions are drawn as a series draws them, again while unfit.
            RandomDraws draws(*random);
            // drawOnce keeps the single attempt that the listed draws give. draw repeats as a
            // series would, and reports through drawn.draws how many draws it used.
            const DrawnQuestion drawn = listed ? generator.drawOnce(load.description, draws)
                                               : generator.draw(load.description, draws);
            const Question &q = drawn.question;
            // An unsound question is only reported on standard error; it is still printed below so
            // that the output keeps one line per question.
            if (!drawn.sound()) {
                err(listed
                        ? QStringLiteral("rapidomath-calculs : question %1, %2 : le programme tirerait une "
                                         "autre question.")
                              .arg(n)
                              .arg(faultText(drawn.fault))
                        : QStringLiteral("rapidomath-calculs : question %1, %2 après %3 tirages : le "
                                         "programme la montrerait telle quelle.")
                              .arg(n)
                              .arg(faultText(drawn.fault))
                              .arg(drawn.draws));
            }
            // Field order is the stable format: calculation, then each caption in order, then the
            // right result, joined by TAB.
            QStringList fields{q.calculation};
            for (const QString &caption : q.captions)
                fields.append(caption);
            fields.append(q.rightText);
            out(fields.join(u'\t'));
        } catch (const DrawsRunOut &) {
            err(QStringLiteral("rapidomath-calculs : les tirages donnés sont épuisés à la question %1.")
                    .arg(n));
            return ExitUsage;
        }
    }
    return ExitOk;
}

/// Runs the command named first among the positional arguments.
int runCommand(const QCommandLineParser &parser, const ToolOptions &options)
{
    // takeFirst below removes the command, leaving only that command's own arguments in args.
    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(QStringLiteral("il manque la commande : verifier ou apercu."));
    const QString command = args.takeFirst();
    if (command == QLatin1String("verifier")) {
        for (const QCommandLineOption &option : options.previewOnly()) {
            if (parser.isSet(option))
                return usage(
                    QStringLiteral("l'option --%1 ne va qu'avec apercu.").arg(option.names().first()));
        }
        if (args.size() > 1)
            return usage(QStringLiteral("verifier prend au plus un dossier."));
        // With no folder the current directory is checked.
        const QString folder = args.isEmpty() ? QDir::currentPath() : args.first();
        // An author who names one file would otherwise read that all 77 are missing.
        if (!QFileInfo(folder).isDir())
            return usage(QStringLiteral("\"%1\" n'est pas un dossier : verifier vérifie Fichier 1.txt à "
                                        "Fichier 77.txt dans un dossier ; pour un seul fichier, "
                                        "apercu le vérifie aussi.")
                             .arg(folder));
        return verify(folder);
    }
    if (command == QLatin1String("apercu")) {
        if (args.isEmpty())
            return usage(QStringLiteral("il manque le fichier à prévisualiser."));
        if (args.size() > 1)
            return usage(QStringLiteral("apercu prend un seul fichier ; \"%1\" est de trop.").arg(args[1]));
        return preview(args.first(), parser, options);
    }
    // Options were parsed before the command was known, so only the command word itself is left to
    // reject here.
    return usage(QStringLiteral("commande inconnue : %1").arg(command));
}

} // namespace

int main(int argc, char *argv[])
{
    // QCoreApplication must exist before arguments() is read.
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const ToolOptions options;
    QCommandLineParser parser;
    // "-xyz" is one unknown option, as in the program, not the letters x, y and z.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
    // Unknown options or missing option values end here, before help or any command runs.
    if (!parser.parse(arguments))
        return usage(parseProblem(parser, arguments, options.all()));
    // Help is tested before version and before any command, so --aide with anything else prints
    // only the help.
    if (parser.isSet(options.help)) {
        printToStdout(helpText(options));
        return ExitOk;
    }
    if (parser.isSet(options.version)) {
        printToStdout(versionLine(Tool) + u'\n');
        return ExitOk;
    }
    return runCommand(parser, options);
}
