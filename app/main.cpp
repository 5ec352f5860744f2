// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "chart_module.h"
#include "classroom_folder.h"
#include "command_line.h"
#include "deferred_sound_service.h"
#include "display_start.h"
#include "export_command.h"
#include "first_frame.h"
#include "first_paint_probe.h"
#include "focus_ring.h"
#include "import_command.h"
#include "journal_export.h"
#include "lock_holder.h"
#include "main_window.h"
#include "message_service.h"
#include "password_command.h"
#include "qt_translations.h"
#include "random_source.h"
#include "speech_service.h"
#include "text_files.h"
#include "trash.h"
#include "working_folder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString Program = QStringLiteral("rapidomath");

/// The program's own options.
struct ProgramOptions {
    QCommandLineOption dossierClasse{
        QString::fromLatin1(kOptionDossierClasse),
        QStringLiteral(
            "Travaille dans le dossier de la classe (le menu du bureau lance le programme ainsi) : "
            "celui du réglage dossier= (voir plus bas), sinon ~/Rapidomath, créé au besoin. Sans "
            "cette option ni --dossier, le programme travaille dans le dossier courant.")};
    QCommandLineOption dossier{
        QString::fromLatin1(kOptionDossier),
        QStringLiteral("Travaille, pour cette fois, dans ce dossier de classe, qui doit "
                       "avoir été préparé (--preparer-dossier)."),
        QStringLiteral("CHEMIN")};
    QCommandLineOption preparerDossier{
        QString::fromLatin1(kOptionPreparerDossier),
        QStringLiteral("Prépare un dossier de classe, par exemple sur le serveur de l'école : le crée au "
                       "besoin et y écrit le fichier .rapidomath qui le marque. Le programme n'ouvre pas un "
                       "dossier nommé par les réglages ou par --dossier sans ce fichier."),
        QStringLiteral("CHEMIN")};
    QCommandLineOption groupe{
        QString::fromLatin1(kOptionGroupe),
        QStringLiteral("Avec --preparer-dossier : le groupe des comptes des élèves, à qui "
                       "le dossier et ses fichiers sont donnés en écriture (par défaut "
                       "users)."),
        QStringLiteral("NOM")};
    QCommandLineOption changePassword{
        QString::fromLatin1(kOptionChangerMotDePasse),
        QStringLiteral("Change le mot de passe de l'enseignant (fichier MOTDEPASSE.txt du dossier de "
                       "travail), sans ouvrir de fenêtre.")};
    QCommandLineOption exporterCsv{
        QString::fromLatin1(kOptionExporterCsv),
        QStringLiteral(
            "Écrit le bilan de la classe CLASSE en fichier de tableur (CSV) : dans FICHIER s'il "
            "suit, relatif au dossier courant, sinon dans «\u00a0Bilan\u00a0CLASSE.csv\u00a0» du dossier de "
            "travail ; sans ouvrir de fenêtre."),
        QStringLiteral("CLASSE")};
    QCommandLineOption exporterTableur{
        QString::fromLatin1(kOptionExporterTableur),
        QStringLiteral("Écrit le bilan de la classe CLASSE en classeur pour tableur (.xlsx) : dans FICHIER "
                       "s'il suit, relatif au dossier courant, sinon dans « Bilan CLASSE.xlsx » du dossier "
                       "de travail ; sans ouvrir de fenêtre."),
        QStringLiteral("CLASSE")};
    QCommandLineOption exporterReponses{
        QString::fromLatin1(kOptionExporterReponses),
        QStringLiteral("Écrit toutes les réponses des élèves de la classe CLASSE (leurs journaux) en "
                       "fichier de tableur (CSV) : dans FICHIER s'il suit, relatif au dossier courant, "
                       "sinon dans « Réponses CLASSE.csv » du dossier de travail ; sans ouvrir de fenêtre."),
        QStringLiteral("CLASSE")};
    QCommandLineOption systeme{
        QString::fromLatin1(kOptionSysteme),
        QStringLiteral("Avec --changer-mot-de-passe : change le mot de passe de toute la salle, dans le "
                       "fichier de réglages de l'ordinateur (en administrateur) ; le fichier MOTDEPASSE.txt "
                       "n'est alors plus lu.")};
    QCommandLineOption importerEleves{
        QString::fromLatin1(kOptionImporterEleves),
        QStringLiteral("Montre ce qu'ajouterait aux listes des élèves le fichier FICHIER (tableur en CSV, "
                       "ou liste de noms, un par ligne), relatif au dossier courant : élèves à ajouter, "
                       "déjà là, refusés ; n'écrit rien sans --oui. Sans fenêtre."),
        QStringLiteral("FICHIER")};
    QCommandLineOption classe{QString::fromLatin1(kOptionClasse),
                              QStringLiteral("Avec --importer-eleves : la classe des élèves d'un fichier qui "
                                             "ne la donne pas."),
                              QStringLiteral("CLASSE")};
    QCommandLineOption oui{QString::fromLatin1(kOptionOui),
                           QStringLiteral("Avec --importer-eleves : fait l'import montré.")};
    QCommandLineOption help = helpOption();
    QCommandLineOption version = versionOption();

    QList<QCommandLineOption> all() const
    {
        return {dossierClasse, dossier,         preparerDossier,  groupe,         changePassword, systeme,
                exporterCsv,   exporterTableur, exporterReponses, importerEleves, classe,         oui,
                help,          version};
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
                          "              rapidomath [--dossier-classe] --exporter-tableur CLASSE [FICHIER]\n"
                          "              rapidomath [--dossier-classe] --exporter-reponses CLASSE [FICHIER]\n"
                          "              rapidomath [--dossier-classe] --importer-eleves FICHIER [--classe "
                          "CLASSE] [--oui]\n"
                          "Entraînement au calcul mental pour l'école primaire ; l'enseignant y gère\n"
                          "ses classes et leurs résultats.\n\n") +
           helpSection(QStringLiteral("Options"), optionRows(options.all())) +
           QStringLiteral("\nLes options de Qt pour la fenêtre (-platform, -display, -style...) sont\n"
                          "acceptées.\n\n") +
           helpSection(
               QStringLiteral("Réglages"),
               {{QStringLiteral("dossier=CHEMIN"),
                 QStringLiteral("Le dossier de la classe de --dossier-classe ; il doit avoir été préparé "
                                "(--preparer-dossier).")},
                {QStringLiteral("partage=true"),
                 QStringLiteral("Ce dossier est partagé par les ordinateurs de la salle : le calcul et "
                                "l'élève par défaut choisis sur un ordinateur restent sur celui-ci "
                                "(~/.local/share/rapidomath).")},
                {QStringLiteral("motdepasse=..."),
                 QStringLiteral("Le mot de passe de toute la salle, qu'écrit --changer-mot-de-passe "
                                "--systeme.")},
                {QStringLiteral("taille=150"),
                 QStringLiteral("La taille de l'affichage : 100, 125, 150 ou 200 (%), ou la plus grande que "
                                "l'écran peut montrer.")},
                {QStringLiteral("espacement=large"),
                 QStringLiteral("Des lettres plus espacées pour le calcul et les réponses (ou normal).")}}) +
           QStringLiteral("Ils sont lus dans /etc/xdg/rapidomath/rapidomath.conf, pour tout l'ordinateur ;\n"
                          "ceux de ~/.config/rapidomath/rapidomath.conf l'emportent, sauf motdepasse.\n");
}

/// What the parser lets through but the program cannot do; empty when nothing.
QString combinationProblem(const QCommandLineParser &parser, const ProgramOptions &options)
{
    for (const QCommandLineOption *withPath : {&options.dossier, &options.preparerDossier}) {
        if (parser.isSet(*withPath) && parser.value(*withPath).isEmpty())
            return QStringLiteral("l'option --%1 attend un chemin.").arg(withPath->names().first());
    }
    if (parser.isSet(options.groupe) && !parser.isSet(options.preparerDossier))
        return QStringLiteral("l'option --groupe ne va qu'avec --preparer-dossier.");
    if (parser.isSet(options.groupe) && parser.value(options.groupe).isEmpty())
        return QStringLiteral("l'option --groupe attend un nom de groupe.");
    if (parser.isSet(options.systeme) && !parser.isSet(options.changePassword))
        return QStringLiteral("l'option --systeme ne va qu'avec --changer-mot-de-passe.");
    if (parser.isSet(options.preparerDossier) && parser.isSet(options.changePassword))
        return QStringLiteral(
            "les options --preparer-dossier et --changer-mot-de-passe ne vont pas ensemble.");
    const QList<const QCommandLineOption *> exports{&options.exporterCsv, &options.exporterTableur,
                                                    &options.exporterReponses};
    for (qsizetype i = 0; i < exports.size(); ++i) {
        for (qsizetype j = i + 1; j < exports.size(); ++j) {
            if (parser.isSet(*exports.at(i)) && parser.isSet(*exports.at(j)))
                return QStringLiteral("les options --%1 et --%2 ne vont pas ensemble.")
                    .arg(exports.at(i)->names().first(), exports.at(j)->names().first());
        }
    }
    for (const QCommandLineOption *withImport : {&options.classe, &options.oui}) {
        if (parser.isSet(*withImport) && !parser.isSet(options.importerEleves))
            return QStringLiteral("l'option --%1 ne va qu'avec --importer-eleves.")
                .arg(withImport->names().first());
    }
    if (parser.isSet(options.importerEleves)) {
        for (const QCommandLineOption *other : QList<const QCommandLineOption *>{
                 &options.exporterCsv, &options.exporterTableur, &options.exporterReponses,
                 &options.changePassword, &options.preparerDossier}) {
            if (parser.isSet(*other))
                return QStringLiteral("les options --importer-eleves et --%1 ne vont pas ensemble.")
                    .arg(other->names().first());
        }
    }
    for (const QCommandLineOption *export_ : exports) {
        if (parser.isSet(*export_) &&
            (parser.isSet(options.changePassword) || parser.isSet(options.preparerDossier)))
            return QStringLiteral("l'option --%1 ne va ni avec --changer-mot-de-passe ni avec "
                                  "--preparer-dossier.")
                .arg(export_->names().first());
    }
    return {};
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

/// The folder the command line asks for (the settings choose the rest).
FolderRequest requestedFolder(const QCommandLineParser &parser, const ProgramOptions &options)
{
    return {parser.isSet(options.dossierClasse), parser.value(options.dossier)};
}

/// What is wrong in the settings files goes to standard error, one slip a line, in every mode:
/// the technician sees it from a terminal.
void reportSlips(const ProgramSettings &settings)
{
    if (!settings.slips.isEmpty())
        std::fputs((slipsText(settings) + u'\n').toLocal8Bit().constData(), stderr);
}

/// A command of the terminal enters its folder, or says on standard error why it cannot.
std::optional<WorkPlace> enterForTerminal(const FolderRequest &request)
{
    WorkPlace place = enterClassroomFolder(request);
    reportSlips(place.settings);
    if (!place.error.isEmpty()) {
        std::fputs((place.error + u'\n').toLocal8Bit().constData(), stderr);
        return std::nullopt;
    }
    return place;
}

/// The teacher sets a new password from a terminal: no window, no display needed.
int changePassword(const FolderRequest &request)
{
    const std::optional<WorkPlace> place = enterForTerminal(request);
    if (!place)
        return 1;
    TerminalPasswordReader reader;
    QTextStream out(stdout);
    return changePassword(TextFiles(place->workingFolder), place->settings, reader, out);
}

/// The same for every computer of the room: in the system-wide settings, whatever the folder.
int changeRoomPassword()
{
    TerminalPasswordReader reader;
    QTextStream out(stdout);
    const ProgramSettings settings = ProgramSettings::read();
    reportSlips(settings);
    return changeRoomPassword(settings.systemFile, reader, out);
}

/// The class report as a spreadsheet file, FICHIER relative to the folder the command was started in.
/// An export's command run in the working folder, from the folder the command was started in.
int exportFromTerminal(
    const FolderRequest &request,
    const std::function<int(const TextFiles &, const QString &, QTextStream &, QTextStream &)> &command)
{
    const QString startFolder = QDir::currentPath();
    const std::optional<WorkPlace> place = enterForTerminal(request);
    if (!place)
        return 1;
    QTextStream out(stdout);
    QTextStream err(stderr);
    TextFiles files(place->workingFolder);
    if (place->markerRequired)
        files.requireMarker(workingFolder::marker());
    return command(files, startFolder, out, err);
}

int exportReport(const QString &classe, const QString &fichier, ExportFormat format,
                 const FolderRequest &request)
{
    return exportFromTerminal(
        request, [&](const TextFiles &files, const QString &startFolder, QTextStream &out, QTextStream &err) {
            return exportClassReportCommand(files, classe, fichier, startFolder, format, out, err);
        });
}

int exportJournals(const QString &classe, const QString &fichier, const FolderRequest &request)
{
    return exportFromTerminal(
        request, [&](const TextFiles &files, const QString &startFolder, QTextStream &out, QTextStream &err) {
            return exportClassJournalsCommand(files, classe, fichier, startFolder, out, err);
        });
}

int importPupils(const QString &fichier, const QString &classe, bool apply, const FolderRequest &request)
{
    return exportFromTerminal(
        request, [&](const TextFiles &files, const QString &startFolder, QTextStream &out, QTextStream &err) {
            return importPupilsCommand(files, fichier, classe, apply, startFolder, out, err);
        });
}

int prepareFolder(const QString &folder, const QString &group)
{
    // A computer that holds the room's password prepares a folder that asks for it.
    const ProgramSettings settings = ProgramSettings::read();
    reportSlips(settings);
    const Preparation preparation = prepareClassroomFolder(folder, group, settings.roomPassword.has_value());
    std::fputs((preparation.message + u'\n').toLocal8Bit().constData(), preparation.done ? stdout : stderr);
    return preparation.done ? 0 : 1;
}

int runWindow(int &argc, char *argv[], const FolderRequest &request)
{
    // The size of the display is Qt's scale factor, which must be set before the application
    // exists (its slips are told with the others, below).
    displayStart::scaleBeforeStart(argc, argv, ProgramSettings::read().displaySize);
    QApplication app(argc, argv);
    QApplication::setApplicationName(Program);
    installQtTranslations(app);
    // The windows ask for the fonts they were designed with; Liberation Sans has the metrics
    // of the old bitmap sans-serif font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const WorkPlace place = enterClassroomFolder(request);
    // A slip in the settings stops nothing: said once at the start, the rest holds.
    reportSlips(place.settings);
    const QString slips =
        place.settings.slips.isEmpty()
            ? QString()
            : QStringLiteral("Des réglages de cet ordinateur sont mal écrits ; Rapidomath continue sans "
                             "eux :\n\n%1\n\nPrévenez le technicien de l'école.")
                  .arg(slipsText(place.settings));
    if (!place.error.isEmpty()) {
        QtMessageService().error(nullptr, slips.isEmpty() ? place.error
                                                          : place.error + QStringLiteral("\n\n") + slips);
        return 1;
    }
    if (!slips.isEmpty())
        QtMessageService().error(nullptr, slips);

    TextFiles files(place.workingFolder);
    TextFiles computerFiles(place.computerFolder);
    if (place.markerRequired) {
        files.requireMarker(workingFolder::marker());
        if (place.computerFolder == place.workingFolder)
            computerFiles.requireMarker(workingFolder::marker());
    }
    // Records of series wait here while another computer holds the working folder.
    TextFiles localFiles(UserFolders::ofThisUser().localData);
    // The folder's lock tells this computer's dead processes from another computer's by an id
    // kept there.
    ComputerIdentity::keepIdIn(localFiles.directory());
    // Deletions older than the trash keeps them go for good.
    Trash(files).purge(QDateTime::currentDateTime());
    QtMessageService messages;
    SeededRandom random; // seeded from the clock, once per run
    // The modules are looked for where they are installed, then beside the program (the build tree).
    const QString bindir = QCoreApplication::applicationDirPath();
    const QStringList modules{QDir(bindir).filePath(QStringLiteral(RAPIDO_MODULES_FROM_BINDIR)), bindir};
    // The sounds module, its audio libraries and the sounds load once the window is up.
    DeferredSoundService sounds([modules] { return loadSoundModule(modules); });
    // The speech module and Qt TextToSpeech load once the window is up, as the sounds do; the voice
    // then starts its engine in a thread of its own, which takes seconds.
    DeferredSpeechService speech(speechServerInstalled, [modules] { return loadSpeechModule(modules); });
    const AppServices services{&files,         &messages,       &random,     &sounds,
                               &computerFiles, &place.settings, &localFiles, &speech};

    // The chart module and Qt Charts load when the class report window first opens.
    AssemblyParts parts;
    parts.classReport.graphique = chartsFromModule(modules);
    RapidomCalMen *window = assembleMainWindow(services, std::move(parts));
    // Every window shows which control has the keyboard, once a key is pressed.
    new FocusRing(&app);
    QObject::connect(window, &RapidomCalMen::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    FirstPaintProbe::attachIfRequested(window);
    afterFirstFrame(window, [&sounds, &speech] {
        QTimer::singleShot(0, &sounds, &DeferredSoundService::load);
        QTimer::singleShot(0, &sounds, [&speech] { speech.prepare(); });
    });
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt names the computer's own data folder after it, for the commands too.
    QCoreApplication::setApplicationName(Program);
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
    const bool exporte = parser.isSet(options.exporterCsv) || parser.isSet(options.exporterTableur) ||
                         parser.isSet(options.exporterReponses);
    const qsizetype argumentsPermis = exporte ? 1 : 0;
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
    if (const QString problem = combinationProblem(parser, options); !problem.isEmpty())
        return refuseCommandLine(Program, problem);
    if (parser.isSet(options.preparerDossier))
        return prepareFolder(parser.value(options.preparerDossier),
                             parser.isSet(options.groupe) ? parser.value(options.groupe)
                                                          : QString::fromLatin1(kDefaultRoomGroup));
    if (parser.isSet(options.changePassword))
        return parser.isSet(options.systeme) ? changeRoomPassword()
                                             : changePassword(requestedFolder(parser, options));
    if (parser.isSet(options.exporterCsv))
        return exportReport(parser.value(options.exporterCsv), parser.positionalArguments().value(0),
                            ExportFormat::Csv, requestedFolder(parser, options));
    if (parser.isSet(options.exporterTableur))
        return exportReport(parser.value(options.exporterTableur), parser.positionalArguments().value(0),
                            ExportFormat::Xlsx, requestedFolder(parser, options));
    if (parser.isSet(options.importerEleves))
        return importPupils(parser.value(options.importerEleves), parser.value(options.classe),
                            parser.isSet(options.oui), requestedFolder(parser, options));
    if (parser.isSet(options.exporterReponses))
        return exportJournals(parser.value(options.exporterReponses), parser.positionalArguments().value(0),
                              requestedFolder(parser, options));
    return runWindow(argc, argv, requestedFolder(parser, options));
}
