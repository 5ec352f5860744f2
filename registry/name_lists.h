// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_problem.h"

#include <QString>
#include <QStringList>

class TextFiles;

/// The class list "CLASSES.txt" and the pupil list "ELEVES<class>.txt" of each class: one name per
/// line, each line ended by CR LF, the last one included; an empty line is an empty name and
/// duplicates stay. Reading gives the lines in file order; a missing file reads as an empty list,
/// and so does one that is there but cannot be read, which is then never rewritten.
namespace registryFiles {

/// A list as read when a dialog opened.
struct NameList {
    QString fichier;        ///< its file name; empty when the class may not name a file
    QStringList noms;       ///< the lines, in file order
    bool illisible = false; ///< the file is there but could not be read
};

NameList LireClasses(const TextFiles &files);
/// No file is ever opened for a class name that may not become a file name.
NameList LireEleves(const TextFiles &files, const QString &classe);

/// Saves a dialog's list in place of the list read. Nothing is written when the file's bytes
/// would stay the same, nor over a file that could not be read; a failed write leaves the old
/// file whole. Returns None when the file holds the list afterwards, or why it does not.
FileProblem EcrireListe(const TextFiles &files, const NameList &lue, const QStringList &noms);

/// EcrireListe() over the list as it is now: true when the file holds these names afterwards.
bool EcrireClasses(const TextFiles &files, const QStringList &classes);
/// False also when the class name may not become a file name.
bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves);

} // namespace registryFiles
