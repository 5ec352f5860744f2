// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_pupil.h"
#include "working_folder.h"

#include "safe_names.h"
#include "text_files.h"

namespace registre {
namespace {
bool utilisable(const QString &nom)
{
    return nom.isEmpty() || noms::estSur(nom);
}
} // namespace

std::optional<EleveParDefaut> LireEleveDefaut(const TextFiles &files)
{
    const std::optional<QStringList> lignes = files.readLines(workingFolder::defaultPupil());
    if (!lignes)
        return std::nullopt;
    EleveParDefaut defaut{lignes->value(0), lignes->value(1)};
    if (!utilisable(defaut.classe) || !utilisable(defaut.eleve))
        return std::nullopt;
    return defaut;
}

bool EcrireEleveDefaut(const TextFiles &files, const EleveParDefaut &defaut)
{
    return files.writeLines(workingFolder::defaultPupil(), {defaut.classe, defaut.eleve});
}

bool EffacerEleveDefaut(const TextFiles &files)
{
    return files.remove(workingFolder::defaultPupil());
}

} // namespace registre
