// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TextFiles;

/// The files the program keeps in its working folder, named in this one place. Names built from
/// a class or a pupil pass the safe-name rule first (safe_names.h): nullopt when they may not
/// name a file. "NbFichier.txt", the calculation chosen last, is also read and written here.
namespace workingFolder {

/// "CLASSES.txt": the class list.
QString classList();
/// "ELEVES" + class + ".txt": the pupil list of a class.
std::optional<QString> pupilList(const QString &className);
/// Pupil + ".txt": the results of a pupil, judged by the file name alone. Whether it would be the
/// pupil list of a class depends on the classes: use the form with the files to write or delete.
std::optional<QString> results(const QString &pupil);
/// The same, and never the pupil list of a class of "CLASSES.txt" (of any class whose name begins
/// the way the pupil's does, when that list exists but cannot be read).
std::optional<QString> results(const TextFiles &files, const QString &pupil);
/// "journal": the folder of the pupils' answer journals.
QString journalFolder();
/// "journal/" + pupil + ".csv": the answer journal of a pupil, beside the results file and named
/// when that file may be: nullopt exactly when results() is.
std::optional<QString> journal(const TextFiles &files, const QString &pupil);
/// The same, for a name already judged by its results file (results() without the files).
std::optional<QString> journal(const QString &pupil);
/// "reglages.ini": every class's plan of work and practice settings. Not a ".txt" name, which a
/// pupil's results could own.
QString classSettings();
/// "DEFAUT.txt": the default class and pupil.
QString defaultPupil();
/// "NbFichier.txt": the number of the calculation chosen last, for the other windows.
QString chosenCalculation();
/// "MOTDEPASSE.txt": the teacher password's salted digest.
QString password();
/// "Fichier N.txt" ("Fichier 12.txt"): the description of calculation N.
QString description(int number);
/// ".rapidomath.lock": the lock every change of the folder holds (folder_lock.h). Every name built
/// from a class or a pupil ends in ".txt", and the temporary files of a rewrite in a dot and six
/// letters or digits, so none can be it, nor the ".rmlock" file beside it.
QString lock();
/// ".rapidomath": the marker of a classroom folder made ready (classroom_folder.h).
QString marker();

/// True when a results file named name + ".txt" would be one of the files above: the class list,
/// the default pupil, "NbFichier.txt", "MOTDEPASSE.txt", a description, or the pupil list of one
/// of the classes given. Compared without regard to case, since the folder may live on a Windows
/// share.
bool isProgramFile(const QString &name, const QStringList &classes);
/// True when name + ".txt" is the pupil list of the class, compared without regard to case.
bool isPupilList(const QString &name, const QString &className);

/// The first line of "NbFichier.txt" as written; nullopt when the file is missing or unreadable.
std::optional<QString> readChosenCalculationText(const TextFiles &files);
/// The first line of "NbFichier.txt" read as a number, the lenient way (number_reading.h):
/// " 12" and "1 2" are 12, anything without a number reads as 0. nullopt when the file is missing.
std::optional<int> readChosenCalculation(const TextFiles &files);
/// Writes the number alone, replacing the file.
bool writeChosenCalculation(const TextFiles &files, int number);

} // namespace workingFolder
