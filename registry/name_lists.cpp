// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_lists.h"

#include "safe_names.h"
#include "text_files.h"

namespace registre {

QStringList LireClasses(const TextFiles &files)
{
    return files.readLines(kFichierClasses).value_or(QStringList());
}

bool EcrireClasses(const TextFiles &files, const QStringList &classes)
{
    return files.writeLines(kFichierClasses, classes);
}

QStringList LireEleves(const TextFiles &files, const QString &classe)
{
    const std::optional<QString> fichier = noms::fichierEleves(classe);
    if (!fichier)
        return {};
    return files.readLines(*fichier).value_or(QStringList());
}

bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves)
{
    const std::optional<QString> fichier = noms::fichierEleves(classe);
    return fichier && files.writeLines(*fichier, eleves);
}

} // namespace registre
