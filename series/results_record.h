// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

class TextFiles;

/// One finished series as the pupil's results file keeps it: three lines, a header with the
/// calculation number right-aligned in two characters and the title, a data line of fixed
/// columns, and an empty line. The teacher's readers select records by those two characters.
struct ResultsRecord {
    int numCalcul = 0;
    QString titre;
    int nbJustes = 0;
    int bilan = 0;
    int nbSecondes = 0;
    QDate date; ///< the day the series ended
};

/// The record with its CR LF line ends.
QString texteEnregistrement(const ResultsRecord &e);

enum class RecordWrite {
    Written,
    UnusableName, ///< the name cannot be a file name of the working directory
    Failed,       ///< the file could not be created or written; nothing of the record is left in it
};

/// Appends the record to the pupil's results file, creating it when missing.
RecordWrite ajouterEnregistrement(const TextFiles &files, const QString &nomEleve, const ResultsRecord &e);
