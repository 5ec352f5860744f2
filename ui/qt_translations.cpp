// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslations(QCoreApplication &application)
{
    const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application, so an installed translator lives as long as the application; on
    // failure it is deleted at once.
    auto *traductions = new QTranslator(&application);
    // Looks for qtbase_fr in Qt's own translations folder.
    if (!traductions->load(QStringLiteral("qtbase_fr"), dossier) ||
        !QCoreApplication::installTranslator(traductions)) {
        delete traductions;
        qWarning("rapidomath: Qt's French translations are not in %s (package qt6-translations-l10n)",
                 qPrintable(dossier));
        return false;
    }
    return true;
}
