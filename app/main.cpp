// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "chart_module.h"
#include "classroom_folder.h"
#include "command_line.h"
#include "deferred_sound_service.h"
#include "export_command.h"
#include "first_frame.h"
#include "first_paint_probe.h"
#include "main_window.h"
#include "message_service.h"
#include "password_command.h"
#include "qt_translations.h"
#include "random_source.h"
#include "text_files.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

const QString Program = QStringLiteral("rapidomath");

/// The program's own options.
struct ProgramOptions {
    QCommandLineOption dossierClasse{
        QString::fromLatin1(kOptionDossierClasse),
        QStringLiteral("Travaille dans le dossier de la classe, ~/Rapidomath, créé au besoin (le menu du "
                       "bureau lance le programme ainsi). Sans cette option, le programme travaille dans le "
                       "dossier courant.")};
    QCommandLineOption changerMotDePasse{
        QString::fromLatin1(kOptionChangerMotDePasse),
        QStringLiteral("Change le mot de passe de l'enseignant (fichier MOTDEPASSE.txt du dossier de "
                       "travail), sans ouvrir de fenêtre.")};
    QCommandLineOption exporterCsv{
        QString::fromLatin1(kOptionExporterCsv),
        QStringLiteral("Écrit le bilan de la classe CLASSE en fichier de tableur (CSV) : dans FICHIER s'il "
                       "suit, relatif au dossier courant, sinon dans « Bilan CLASSE.csv » du dossier de "
                       "travail ; sans ouvrir de fenêtre."),
        QStringLiteral("CLASSE")};
    QCommandLineOption help = helpOption();
    QCommandLineOption version = versionOption();

    QList<QCommandLineOption> all() const
    {
        return {dossierClasse, changerMotDePasse, exporterCsv, help, version};
    }
};

/// Qt's options for the window (-platform offscreen, -style fusion, ...). QApplication takes
/// them out of the command line itself, but only once it has opened the display; they are
/// declared here, hidden, so that the whole command line is checked before any display is
/// needed.
QList<QCommandLineOption> qtWindowOptions()
{
    const QStringList withValue =
        QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry "
                       "qwindowicon qwindowtitle geometry icon title session style "
                       "stylesheet display name visual")
            .split(u' ');
    const QStringList flags = QStringLiteral("reverse testability widgetcount nograb dograb").split(u' ');
    QList<QCommandLineOption> options;
    for (const QString &name : withValue) {
        options.append(QCommandLineOption(name, QString(), QStringLiteral("valeur")));
        options.last().setFlags(QCommandLineOption::HiddenFromHelp);
    }
    for (const QString &name : flags) {
        options.append(QCommandLineOption(name));
        options.last().setFlags(QCommandLineOption::HiddenFromHelp);
    }
    return options;
}

QString helpText(const ProgramOptions &options)
{
    return QStringLiteral("Utilisation : rapidomath [options]\n"
                          "              rapidomath [--dossier-classe] --exporter-csv CLASSE [FICHIER]\n"
                          "Entraînement au calcul mental pour l'école primaire ; l'enseignant y gère\n"
                          "ses classes et leurs résultats.\n\n") +
           helpSection(QStringLiteral("Options"), optionRows(options.all())) +
           QStringLiteral("\nLes options de Qt pour la fenêtre (-platform, -display, -style...) sont\n"
                          "acceptées.\n");
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

/// The teacher sets a new password from a terminal, in the classroom folder: no window, no
/// display needed.
int changePassword(bool inClassroomFolder)
{
    if (inClassroomFolder) {
        const QString erreur = entrerDansDossierClasse(QDir::homePath());
        if (!erreur.isEmpty()) {
            std::fputs(qPrintable(erreur + u'\n'), stderr);
            return 1;
        }
    }
    TerminalPasswordReader reader;
    QTextStream out(stdout);
    return changerMotDePasse(TextFiles(QDir::currentPath()), reader, out);
}

int runWindow(int &argc, char *argv[], bool inClassroomFolder)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Program);
    installerTraductionsQt(app);
    // The windows ask for the fonts they were designed with; Liberation Sans has the metrics
    // of the old bitmap sans-serif font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    // The desktop menu starts the program in the user's classroom folder, created at the first start.
    if (inClassroomFolder) {
        const QString erreur = entrerDansDossierClasse(QDir::homePath());
        if (!erreur.isEmpty()) {
            QtMessageService().error(nullptr, erreur);
            return 1;
        }
    }

    TextFiles files(QDir::currentPath());
    QtMessageService messages;
    SeededRandom random; // seeded from the clock, once per run
    // The modules are looked for where they are installed, then beside the program (the build tree).
    const QString bindir = QCoreApplication::applicationDirPath();
    const QStringList modules{QDir(bindir).filePath(QStringLiteral(RAPIDO_MODULES_FROM_BINDIR)), bindir};
    // The sounds module, its audio libraries and the sounds load once the window is up.
    DeferredSoundService sounds([modules] { return chargerModuleSons(modules); });
    const AppServices services{&files, &messages, &random, &sounds};

    // The chart module and Qt Charts load when the class report window first opens.
    AssemblyParts parts;
    parts.classReport.graphique = graphiquesDuModule(modules);
    RapidomCalMen *window = assemblerFenetrePrincipale(services, std::move(parts));
    QObject::connect(window, &RapidomCalMen::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    FirstPaintProbe::attachIfRequested(window);
    apresPremiereImage(window, [&sounds] { QTimer::singleShot(0, &sounds, &DeferredSoundService::charger); });
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = argumentsOf(argc, argv);
    const ProgramOptions options;
    const QList<QCommandLineOption> known = options.all() + qtWindowOptions();
    QCommandLineParser parser;
    // Single-dash words are Qt's options ("-platform"), not strings of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(known);
    if (!parser.parse(arguments))
        return refuseCommandLine(Program, parseProblem(parser, arguments, known));
    // Only the export takes an argument: the file it writes.
    const qsizetype argumentsPermis = parser.isSet(options.exporterCsv) ? 1 : 0;
    if (parser.positionalArguments().size() > argumentsPermis)
        return refuseCommandLine(
            Program,
            QStringLiteral("argument inattendu : %1").arg(parser.positionalArguments().at(argumentsPermis)));

    if (parser.isSet(options.help)) {
        printToStdout(helpText(options));
        return 0;
    }
    if (parser.isSet(options.version)) {
        printToStdout(versionLine(Program) + u'\n');
        return 0;
    }
    if (parser.isSet(options.changerMotDePasse) && parser.isSet(options.exporterCsv))
        return refuseCommandLine(
            Program,
            QStringLiteral("les options --changer-mot-de-passe et --exporter-csv ne vont pas ensemble."));
    if (parser.isSet(options.changerMotDePasse))
        return changePassword(parser.isSet(options.dossierClasse));
    if (parser.isSet(options.exporterCsv))
        return lancerExportBilanCsv(parser.value(options.exporterCsv), parser.positionalArguments().value(0),
                                    parser.isSet(options.dossierClasse));
    return runWindow(argc, argv, parser.isSet(options.dossierClasse));
}
