// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_file.h"

#include "results_record.h"
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

// Gives an empty list both when the pupil's name may not name a file and when the file cannot be
// read, the same as a pupil with no records of that calculation.
QStringList readCalculationLines(const TextFiles &files, const QString &pupil, const QString &numberText)
{
    const auto name = workingFolder::results(pupil);
    const std::optional<QString> text = name ? files.readAll(*name) : std::nullopt;
    return text ? resultsRecord::dataLinesOf(TextFiles::lineViews(*text), numberText) : QStringList();
}

std::optional<QStringList> readResults(const TextFiles &files, const QString &pupil)
{
    const auto name = workingFolder::results(pupil);
    return name ? files.readLines(*name) : std::nullopt;
}

// Unlike readCalculationLines, a refused name or an unreadable list stays nullopt rather than
// becoming empty.
std::optional<QStringList> readPupilList(const TextFiles &files, const QString &className)
{
    const auto name = workingFolder::pupilList(className);
    return name ? files.readLines(*name) : std::nullopt;
}
