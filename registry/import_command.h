// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;
class TextFiles;

/// "--importer-eleves FICHIER [--classe CLASSE] [--oui]": a class list imported from a terminal,
/// with no window: the technician's way at the start of the year.
inline constexpr const char *kOptionImporterEleves = "importer-eleves";
inline constexpr const char *kOptionClasse = "classe";
inline constexpr const char *kOptionOui = "oui";

/// Reads fichier (relative to startFolder), prints on out the preview the import window shows,
/// and, when apply, makes the change. Nothing is written without apply. Returns 0 when the
/// preview was printed (and the change made when asked), 1 when the file could not be read or
/// the change could not be made (the French reason on err).
int importPupilsCommand(const TextFiles &files, const QString &fichier, const QString &classe, bool apply,
                        const QString &startFolder, QTextStream &out, QTextStream &err);
