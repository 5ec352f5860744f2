// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_lists.h"

#include "text_files.h"
#include "working_folder.h"

namespace registryFiles {

QStringList LireClasses(const TextFiles &files)
{
    return files.readLines(workingFolder::classList()).value_or(QStringList());
}

bool EcrireClasses(const TextFiles &files, const QStringList &classes)
{
    return files.writeLines(workingFolder::classList(), classes);
}

QStringList LireEleves(const TextFiles &files, const QString &classe)
{
    const std::optional<QString> fichier = workingFolder::pupilList(classe);
    if (!fichier)
        return {};
    return files.readLines(*fichier).value_or(QStringList());
}

bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves)
{
    const std::optional<QString> fichier = workingFolder::pupilList(classe);
    return fichier && files.writeLines(*fichier, eleves);
}

} // namespace registryFiles
