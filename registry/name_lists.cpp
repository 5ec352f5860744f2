// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_lists.h"

#include "folder_lock.h"
#include "sorted_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <functional>

namespace registryFiles {
namespace {
NameList readList(const TextFiles &files, const QString &fichier)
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

// Reads the list again under the folder's lock and writes what the change makes of it, unless
// it makes nothing of it.
FileProblem rewrite(const TextFiles &files, const QString &fichier,
                    const std::function<std::optional<QStringList>(const QStringList &)> &changer)
{
    if (fichier.isEmpty())
        return FileProblem::NotAFile;
    FolderLock verrou(files);
    switch (verrou.acquire()) {
    case FolderLock::Outcome::Held:
        break;
    case FolderLock::Outcome::Busy:
        return FileProblem::FolderBusy;
    case FolderLock::Outcome::Refused:
        return FileProblem::FolderRefused;
    }
    const NameList lue = readList(files, fichier);
    // What could not be read may hold names nobody has seen: it is never replaced.
    if (lue.illisible)
        return FileProblem::Unreadable;
    const std::optional<QStringList> noms = changer(lue.noms);
    if (!noms)
        return FileProblem::None;
    const QString texte = TextFiles::linesText(*noms);
    if (files.readAll(fichier) == texte)
        return FileProblem::None;
    if (const FileProblem probleme = files.changeProblem(fichier); probleme != FileProblem::None)
        return probleme;
    return files.writeAll(fichier, texte) ? FileProblem::None : FileProblem::WriteFailed;
}
} // namespace

NameList LireClasses(const TextFiles &files)
{
    return readList(files, workingFolder::classList());
}

NameList LireEleves(const TextFiles &files, const QString &classe)
{
    const std::optional<QString> fichier = workingFolder::pupilList(classe);
    return fichier ? readList(files, *fichier) : NameList{};
}

FileProblem addToList(const TextFiles &files, const QString &fichier, const QStringList &ajouts)
{
    return rewrite(files, fichier, [&ajouts](const QStringList &lus) -> std::optional<QStringList> {
        SortedNames liste(lus);
        for (const QString &nom : ajouts) {
            if (liste.indexExact(nom) < 0)
                liste.add(nom);
        }
        // A dialog never makes an empty list file: its list is gone when another computer
        // deleted it and nothing was added.
        if (liste.size() == 0)
            return std::nullopt;
        return liste.names();
    });
}

bool EcrireClasses(const TextFiles &files, const QStringList &classes)
{
    return rewrite(files, workingFolder::classList(),
                   [&classes](const QStringList &) { return std::optional(classes); }) == FileProblem::None;
}

bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves)
{
    const std::optional<QString> fichier = workingFolder::pupilList(classe);
    return fichier && rewrite(files, *fichier, [&eleves](const QStringList &) {
                          return std::optional(eleves);
                      }) == FileProblem::None;
}

} // namespace registryFiles
