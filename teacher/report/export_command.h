// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;
class TextFiles;

struct ClassReport;

// The class report as a spreadsheet file from a terminal, with no window and no display: the
// teacher's way to get the report on a machine without a screen or in a script.

/// The options that export a class report instead of starting the program, typed
/// "--exporter-csv CLASSE [FICHIER]" and "--exporter-tableur CLASSE [FICHIER.xlsx]" (the names
/// as the command-line parser takes them).
inline constexpr const char *kOptionExporterCsv = "exporter-csv";
inline constexpr const char *kOptionExporterTableur = "exporter-tableur";

/// The two kinds of spreadsheet file.
enum class ExportFormat {
    Csv,  ///< text, "Bilan CLASSE.csv" (class_report_csv.h)
    Xlsx, ///< a workbook, "Bilan CLASSE.xlsx" (class_report_xlsx.h)
};

/// "csv" or "xlsx".
QString exportSuffix(ExportFormat format);

/// Writes the report to chemin in the format, unless chemin may not receive it
/// (exportTargetProblem()). Empty when written, else the French reason, lower case, to follow
/// a colon. The window's export and the command's both write through it.
QString exportClassReport(const TextFiles &files, const QString &chemin, const ClassReport &report,
                          ExportFormat format);

/// Reads the report of the class in the working folder (files) and writes it to fichier, taken
/// relative to startFolder, the folder the command was started in; an empty fichier stands for
/// "Bilan " + class + ".csv" (or ".xlsx") in the working folder. Says on out what was written and
/// how many records were skipped, on err why nothing was. Returns the exit status: 0 when
/// written, 1 when no file changed.
int exportClassReportCommand(const TextFiles &files, const QString &classe, const QString &fichier,
                             const QString &startFolder, ExportFormat format, QTextStream &out,
                             QTextStream &err);
