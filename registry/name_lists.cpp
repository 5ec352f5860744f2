// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_lists.h"

#include "text_files.h"
#include "working_folder.h"

namespace registryFiles {
namespace {
NameList lire(const TextFiles &files, const QString &fichier)
{
    NameList liste{fichier, {}, false};
    if (!files.present(fichier))
        return liste;
    if (const std::optional<QStringList> lignes = files.readLines(fichier))
        liste.noms = *lignes;
    else
        liste.illisible = true;
    return liste;
}
} // namespace

NameList LireClasses(const TextFiles &files)
{
    return lire(files, workingFolder::classList());
}

NameList LireEleves(const TextFiles &files, const QString &classe)
{
    const std::optional<QString> fichier = workingFolder::pupilList(classe);
    return fichier ? lire(files, *fichier) : NameList{};
}

FileProblem EcrireListe(const TextFiles &files, const NameList &lue, const QStringList &noms)
{
    if (lue.fichier.isEmpty())
        return FileProblem::NotAFile;
    // What could not be read may hold names the dialog never showed: it is never replaced.
    if (lue.illisible)
        return FileProblem::Unreadable;
    const QString texte = TextFiles::linesText(noms);
    if (files.readAll(lue.fichier) == texte)
        return FileProblem::None;
    if (const FileProblem probleme = files.changeProblem(lue.fichier); probleme != FileProblem::None)
        return probleme;
    return files.writeAll(lue.fichier, texte) ? FileProblem::None : FileProblem::WriteFailed;
}

bool EcrireClasses(const TextFiles &files, const QStringList &classes)
{
    return EcrireListe(files, LireClasses(files), classes) == FileProblem::None;
}

bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves)
{
    return EcrireListe(files, LireEleves(files, classe), eleves) == FileProblem::None;
}

} // namespace registryFiles
