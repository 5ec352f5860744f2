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
    Busy,         ///< another computer holds the working folder: nothing was written yet
    UnusableName, ///< the name cannot be a file name of the working directory
    Failed,       ///< the file could not be created or written; nothing of the record is left in it
};

/// Appends the record to the pupil's results file, creating it when missing, under the working
/// folder's lock, tried once: the end of a series never waits for the folder (ResultsRecorder
/// tries again later).
RecordWrite appendRecord(const TextFiles &files, const QString &pupil, const ResultsRecord &e);

/// Appends a record's text to the pupil's results file, for a caller that holds the folder's lock.
RecordWrite appendRecordText(const TextFiles &files, const QString &pupil, const QString &text);
