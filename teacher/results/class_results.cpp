// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_results.h"

#include "results_file.h"
#include "text_files.h"
#include "working_folder.h"

QStringList classResultsList(const TextFiles &files, const QString &className, const QString &numberText)
{
    QStringList items;
    for (const QString &pupil : readPupilList(files, className).value_or(QStringList())) {
        items.append(pupil);
        items.append(readCalculationLines(files, pupil, numberText));
        items.append(QString());
    }
    return items;
}

int classResultsCalculation(const TextFiles &computerFiles, int numCalcul)
{
    // A header holds the number on two characters, so only 1 to 99 can select records.
    const int chosen = workingFolder::readChosenCalculation(computerFiles).value_or(0);
    return chosen >= 1 && chosen <= 99 ? chosen : numCalcul;
}
