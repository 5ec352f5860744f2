// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_problem.h"

#include <QString>

#include <optional>

class TextFiles;

/// The default pupil "DEFAUT.txt": line 1 the class, line 2 the pupil, each ended by CR LF, either
/// possibly empty. It is restored at every start of the program.
namespace registryFiles {

struct DefaultPupil {
    QString classe;
    QString eleve;
    bool operator==(const DefaultPupil &) const = default;
};

/// The default pupil, or nullopt when there is none. A missing line reads as empty. A default
/// naming a class or pupil that may not become a file name is not restored at all: the program
/// would otherwise build paths from it.
std::optional<DefaultPupil> LireEleveDefaut(const TextFiles &files);
/// Writes both lines. None when the file holds them afterwards; otherwise why it keeps its old
/// text, checked before trying as for EffacerEleveDefaut().
FileProblem storeDefaultPupil(const TextFiles &files, const DefaultPupil &defaut);
/// storeDefaultPupil() succeeded.
bool EcrireEleveDefaut(const TextFiles &files, const DefaultPupil &defaut);
/// None when no default is left afterwards; otherwise why the file stays, checked before trying
/// (a read-only file or a link out of the folder is refused, not deleted).
FileProblem EffacerEleveDefaut(const TextFiles &files);

} // namespace registryFiles
