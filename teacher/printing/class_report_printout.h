// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printout.h"

#include <QDate>

struct ClassReport;

/// The class report on paper, for the program's printing path: the table in a fixed-width font,
/// cut into blocks of calculations as wide as the page, each block naming the pupils again; then
/// the titles of the calculations, and how many records could not be read. imprime: the day it
/// is printed, which the page gives under the title.
Printout classReportPrintout(const ClassReport &report, const QDate &imprime);

/// The characters a line of the table may hold: what Courier New 10 puts across an A4 page
/// between the printing margins.
inline constexpr int kLargeurImpressionBilan = 78;

/// What the report lacks, in French: how many records were skipped as unreadable in each pupil's
/// file, and whose results file could not be read at all; empty when nothing is missing.
QString unreadableNote(const ClassReport &report);
