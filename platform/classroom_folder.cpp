// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"

#include <QDir>
#include <QFileInfo>

QString dossierClasse(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Rapidomath"));
}

QString entrerDansDossierClasse(const QString &home)
{
    const QString dossier = dossierClasse(home);
    const QString nom = QDir::toNativeSeparators(dossier);
    if (QFileInfo(dossier).exists() && !QFileInfo(dossier).isDir())
        return QStringLiteral("« %1 » existe déjà et n'est pas un dossier : Rapidomath ne peut pas y "
                              "ranger les fichiers de la classe.")
            .arg(nom);
    if (!QDir().mkpath(dossier))
        return QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(nom);
    if (!QDir::setCurrent(dossier))
        return QStringLiteral("Le dossier « %1 » n'a pas pu être ouvert.").arg(nom);
    return {};
}
