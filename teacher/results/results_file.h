// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class TextFiles;

// Reading the teacher's files: a pupil's results file (its records are read by
// results_record.h) and a class's pupil list.

/// Lines of a pupil's results file; nullopt when the name is unsafe or the file missing.
std::optional<QStringList> readResults(const TextFiles &files, const QString &pupil);
/// The data lines of a pupil's records of the calculation, in file order; empty when the name is
/// unsafe or the file missing. Only the selected lines are copied out of the file's text.
QStringList readCalculationLines(const TextFiles &files, const QString &pupil, const QString &numberText);
/// Names of the pupil list of a class, in file order; nullopt when unsafe or missing.
std::optional<QStringList> readPupilList(const TextFiles &files, const QString &className);
