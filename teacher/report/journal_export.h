// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;
class TextFiles;

// The answer journals of a class's pupils as one spreadsheet file, with the class export's rules
// (UTF-8 with a byte-order mark, CR LF, ";"), two first columns "Classe;Élève", then the
// journal's own: every line of every pupil, in class-list order. From the report window's
// "Exporter…" and from a terminal.

/// The option that exports the journals: "--exporter-reponses CLASSE [FICHIER]".
inline constexpr const char *kOptionExporterReponses = "exporter-reponses";

/// The class's journals, read.
struct JournalExport {
    QString classe;
    QByteArray csv;         ///< the file's bytes
    int lines = 0;          ///< journal lines in it
    int damaged = 0;        ///< lines of the journals skipped as unreadable
    QStringList unreadable; ///< journals there that could not be read, as their file names
};

struct JournalExportReading {
    std::optional<JournalExport> journals;
    ReportProblem problem = ReportProblem::UnknownClass;
};

/// Reads the journal of every pupil of the class's list, in list order; a pupil without a
/// journal adds nothing, nor does a name that may not name a file.
JournalExportReading readClassJournals(const TextFiles &files, const QString &classe);

/// "Réponses " + class + ".csv"; nullopt when the class name may not name a file.
std::optional<QString> classJournalsFileName(const QString &classe);

/// Writes the bytes to chemin whole or not at all, unless chemin may not receive them
/// (exportTargetProblem()). Empty when written, else the French reason, lower case.
QString writeClassJournals(const TextFiles &files, const QString &chemin, const JournalExport &journals);

/// The command: reads the class's journals in the working folder (files) and writes them to
/// fichier, taken relative to startFolder; an empty fichier stands for "Réponses CLASSE.csv" in the
/// working folder. Says on out what was written, on err why nothing was. Returns the exit status:
/// 0 when written, 1 when no file changed.
int exportClassJournalsCommand(const TextFiles &files, const QString &classe, const QString &fichier,
                               const QString &startFolder, QTextStream &out, QTextStream &err);
