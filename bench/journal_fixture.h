// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_fixture.h"

#include <QString>

/// Writes the answer journal "journal/<pupil>.csv" of every pupil of writeReportClass()'s class
/// of this size: per series its 20 responses, about one in nine wrong (each with its rule), and
/// after a series with wrong clicks the review of its missed questions. Returns the lines
/// written, or -1 when a file could not be written.
qint64 fillClassJournals(const QString &dossier, const ClassSize &taille);
