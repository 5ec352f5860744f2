// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct ClassReport;

// The class report as a spreadsheet file: UTF-8 with a byte-order mark, CR LF line ends, fields
// separated by ";" and quoted the usual way when they hold ";", '"' or a line end; one line per
// record; dates as aaaa-mm-jj, which spreadsheets read as dates. A text field that a spreadsheet
// would take for a formula starts with an apostrophe.

/// The file's bytes.
QByteArray classReportCsv(const ClassReport &report);

/// "Bilan " + class + "." + suffix ("csv" or "xlsx"); nullopt when the class name may not name a file.
std::optional<QString> classReportFileName(const QString &classe,
                                           const QString &suffixe = QStringLiteral("csv"));

/// Writes the bytes whole or not at all, replacing the file (writeWholeFile()). Empty when done, else the
/// French reason naming the file, for a box or a terminal: lower case, to follow a colon, as
/// describeProblem() words it ("le fichier … est en lecture seule").
QString writeClassReportCsv(const QString &chemin, const ClassReport &report);
