// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TextFiles;

/// What the window of all pupils' results lists for a class and a calculation: for every line of
/// the class's pupil list, the pupil's name, the data lines of the pupil's records of that
/// calculation, then an empty item. Empty when the class has no pupil list.
QStringList classResultsList(const TextFiles &files, const QString &className, const QString &numberText);

/// The number of the calculation the window works on: the number "NbFichier.txt" holds when it is
/// one from 1 to 99, otherwise the number the main window holds. Written without blanks, it is
/// both the caption's number and the text the records are selected by.
/// computerFiles: where this computer keeps "NbFichier.txt" (AppServices::computer()).
int classResultsCalculation(const TextFiles &computerFiles, int numCalcul);
