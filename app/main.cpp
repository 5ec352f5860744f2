// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "classroom_folder.h"
#include "deferred_sound_service.h"
#include "first_frame.h"
#include "first_paint_probe.h"
#include "main_window.h"
#include "message_service.h"
#include "password_command.h"
#include "random_source.h"
#include "text_files.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTimer>
#include <QTextStream>

#include <cstring>

int main(int argc, char *argv[])
{
    // The teacher sets a new password from a terminal, in the classroom folder: no window, no
    // display needed.
    if (argc == 2 && std::strcmp(argv[1], kOptionChangerMotDePasse) == 0) {
        TerminalPasswordReader reader;
        QTextStream out(stdout);
        return changerMotDePasse(TextFiles(QDir::currentPath()), reader, out);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rapidomath"));
    // The windows ask for the fonts they were designed with; Liberation Sans has the metrics
    // of the old bitmap sans-serif font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    // The desktop menu starts the program in the user's classroom folder, created at the first start.
    if (QApplication::arguments().contains(QLatin1String(kOptionDossierClasse))) {
        const QString erreur = entrerDansDossierClasse(QDir::homePath());
        if (!erreur.isEmpty()) {
            QtMessageService().error(nullptr, erreur);
            return 1;
        }
    }

    TextFiles files(QDir::currentPath());
    QtMessageService messages;
    SeededRandom random; // seeded from the clock, once per run
    // The sounds module, its audio libraries and the sounds load once the window is up.
    DeferredSoundService sounds([] {
        const QString bindir = QCoreApplication::applicationDirPath();
        return chargerModuleSons({QDir(bindir).filePath(QStringLiteral(RAPIDO_MODULES_FROM_BINDIR)), bindir});
    });
    const AppServices services{&files, &messages, &random, &sounds};

    RapidomCalMen *window = assemblerFenetrePrincipale(services);
    QObject::connect(window, &RapidomCalMen::programmeTermine, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    FirstPaintProbe::attachIfRequested(window);
    apresPremiereImage(window, [&sounds] { QTimer::singleShot(0, &sounds, &DeferredSoundService::charger); });
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
