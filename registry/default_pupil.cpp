// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_pupil.h"
#include "working_folder.h"

#include "safe_names.h"
#include "text_files.h"

namespace registryFiles {
namespace {
// An empty class or pupil is accepted, so a default holding only a class, or nothing at all, still
// restores; any other name needs a Safe verdict.
bool usable(const QString &nom, safeNames::Verdict verdict)
{
    return nom.isEmpty() || verdict == safeNames::Verdict::Safe;
}
} // namespace

std::optional<DefaultPupil> LireEleveDefaut(const TextFiles &files)
{
    const std::optional<QStringList> lignes = files.readLines(workingFolder::defaultPupil());
    if (!lignes)
        return std::nullopt;
    // value() gives an empty string for a missing line, so a file of one line reads as a class
    // with no pupil.
    DefaultPupil defaut{lignes->value(0), lignes->value(1)};
    // The pupil is judged against the one class read, and a refusal of either drops the whole
    // default rather than half of it.
    if (!usable(defaut.classe, safeNames::judgeClass(defaut.classe)) ||
        !usable(defaut.eleve, safeNames::judgePupil(defaut.eleve, {defaut.classe})))
        return std::nullopt;
    return defaut;
}

FileProblem storeDefaultPupil(const TextFiles &files, const DefaultPupil &defaut)
{
    const QString fichier = workingFolder::defaultPupil();
    // The file's problem is asked before writing, so a file that may not be changed keeps its old
    // text untouched.
    if (const FileProblem probleme = files.changeProblem(fichier); probleme != FileProblem::None)
        return probleme;
    return files.writeLines(fichier, {defaut.classe, defaut.eleve}) ? FileProblem::None
                                                                    : FileProblem::WriteFailed;
}

bool EcrireEleveDefaut(const TextFiles &files, const DefaultPupil &defaut)
{
    return storeDefaultPupil(files, defaut) == FileProblem::None;
}

FileProblem EffacerEleveDefaut(const TextFiles &files)
{
    const QString fichier = workingFolder::defaultPupil();
    if (const FileProblem probleme = files.changeProblem(fichier); probleme != FileProblem::None)
        return probleme;
    return files.remove(fichier) ? FileProblem::None : FileProblem::RemoveFailed;
}

} // namespace registryFiles
