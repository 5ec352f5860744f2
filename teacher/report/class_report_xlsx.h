// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

struct ClassReport;

// The class report as a workbook for a spreadsheet (.xlsx), written by libxlsxwriter. Sheet
// "Séries": one line per record, as the CSV file has them, dates as dates shown jj/mm/aaaa and
// numbers as numbers. Sheet "Meilleurs bilans": the report's table, a pupil a line and a
// calculation a column, each cell the best score on the level's background, the series count
// last, then the calculations' titles. Under a plan of work its calculations come first, headed
// "Plan 12", each cell in words on the plan's background, and a line counts who has not reached
// each goal; what the plan columns show and the goals follow the table. On both, the heading line is bold and
// stays in view, and the columns are as wide as their texts.

/// The workbook's bytes, or why it could not be made (lower case, to follow a colon).
struct XlsxWorkbook {
    QByteArray octets;
    QString probleme; ///< empty when made
};
XlsxWorkbook classReportXlsx(const ClassReport &report);

/// Writes the workbook whole or not at all, replacing the file (writeWholeFile()). Empty when
/// done, else the French reason naming the file.
QString writeClassReportXlsx(const QString &chemin, const ClassReport &report);
