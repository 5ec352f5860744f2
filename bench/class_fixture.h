// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A class of the size a school year gives, written into a working folder for the benchmarks:
// the class list, the pupil list and every pupil's results file, as the program writes them.

struct ClassSize {
    int eleves = 40;
    int calculs = 77;
    int seriesParCalcul = 30;

    int records() const { return eleves * calculs * seriesParCalcul; }
};

/// Writes class "CM1" into the folder: "CLASSES.txt", "ELEVESCM1.txt" and one results file per
/// pupil, the series of all calculations interleaved in the order they were played, each
/// calculation with its own title. Scores run
/// from -10 to 100, so every level of the report shows. Returns false when a file could not be
/// written.
bool writeReportClass(const QString &dossier, const ClassSize &taille = {});
