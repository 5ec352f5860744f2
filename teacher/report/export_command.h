// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;
class TextFiles;

// The class report as a spreadsheet file from a terminal, with no window and no display: the
// teacher's way to get the report on a machine without a screen or in a script.

/// The option that exports a class report instead of starting the program, typed
/// "--exporter-csv CLASSE [FICHIER]" (the name as the command-line parser takes it).
inline constexpr const char *kOptionExporterCsv = "exporter-csv";

/// The working folder's ".txt" files are its lists and the pupils' results: an export written
/// over one would lose them. True when chemin is one of them; the window's export asks too.
bool wouldReplaceProgramFile(const TextFiles &files, const QString &chemin);

/// Reads the report of the class in the working folder (files) and writes it to fichier, taken
/// relative to startFolder, the folder the command was started in; an empty fichier stands for
/// "Bilan " + class + ".csv" in the working folder. Says on out what was written and how many
/// records were skipped, on err why nothing was. Returns the exit status: 0 when written, 1 when
/// no file changed.
int exportClassReportCsv(const TextFiles &files, const QString &classe, const QString &fichier,
                         const QString &startFolder, QTextStream &out, QTextStream &err);
