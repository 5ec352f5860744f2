// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "main_window.h"
#include "message_service.h"
#include "random_source.h"
#include "sound_service.h"
#include "text_files.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rapidomath"));
    // The windows ask for the fonts they were designed with; Liberation Sans has the metrics
    // of the old bitmap sans-serif font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    TextFiles files(QDir::currentPath());
    QtMessageService messages;
    SeededRandom random; // seeded from the clock, once per run
    SilentSoundService sounds;
    const AppServices services{&files, &messages, &random, &sounds};

    RapidomCalMen *window = assemblerFenetrePrincipale(services);
    QObject::connect(window, &RapidomCalMen::programmeTermine, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
