// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TextFiles;

/// The class list "CLASSES.txt" and the pupil list "ELEVES<class>.txt" of each class: one name per
/// line, each line ended by CR LF, the last one included; an empty line is an empty name and
/// duplicates stay. Reading gives the lines in file order (a missing or unreadable file reads as
/// an empty list); writing replaces the whole file, or leaves the old one untouched on failure.
namespace registryFiles {

QStringList LireClasses(const TextFiles &files);
bool EcrireClasses(const TextFiles &files, const QStringList &classes);

/// Empty when the class name may not become a file name: no such file is ever opened.
QStringList LireEleves(const TextFiles &files, const QString &classe);
/// False when the class name may not become a file name, or the file could not be written.
bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves);

} // namespace registryFiles
