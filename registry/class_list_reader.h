// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/// The reading of a class list exported by a school's administration software, or typed by hand:
/// a spreadsheet file (CSV separated by ";", "," or tabs, quoted fields allowed) whose first line
/// names the columns "Nom" and "Prénom" (case and accents aside; "Classe" or "Libellé classe"
/// sends each pupil to a class; other columns are ignored), or a plain list of names, one a line.
/// UTF-8 (with or without its mark), UTF-16 with its mark, or Windows-1252: a text that is valid
/// UTF-8 is read as UTF-8. Nothing here judges a name: import_plan.h does.
namespace classListReader {

/// How the pupil's name is made from the columns "Nom" and "Prénom".
enum class NameOrder {
    FirstLast, ///< "Léa Martin"
    LastFirst, ///< "Martin Léa"
};

/// The largest file read: a whole school's export is a few hundred kilobytes.
inline constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

/// One pupil of the file, as written there (spaces trimmed and runs of spaces made one).
struct Row {
    int line = 0;   ///< the line of the file where the pupil's record starts, from 1
    QString name;   ///< the pupil's name, in the order asked
    QString classe; ///< the class of the "Classe" column; empty without one
};

struct Reading {
    QString problem; ///< why nothing was read (French, a whole sentence); empty when read
    QList<Row> rows;
    bool classColumn = false; ///< the file says each pupil's class
    QString format;           ///< what was recognised, for the preview: "CSV (;), Windows-1252"
};

/// Reads a file, refusing one larger than kMaxBytes without reading it.
Reading readFile(const QString &path, NameOrder order);
/// Reads the bytes of a file.
Reading read(const QByteArray &bytes, NameOrder order);

} // namespace classListReader
