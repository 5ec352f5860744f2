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

/// A list as read when a dialog opened, to show; what the dialog adds is applied to the file as
/// it is when the dialog closes (addToList).
struct NameList {
    QString fichier;        ///< its file name; empty when the class may not name a file
    QStringList noms;       ///< the lines, in file order
    bool illisible = false; ///< the file is there but could not be read
};

NameList LireClasses(const TextFiles &files);
/// No file is ever opened for a class name that may not become a file name.
NameList LireEleves(const TextFiles &files, const QString &classe);

/// Adds the names a dialog added to its list file, under the working folder's lock, to the list
/// as the file holds it then: another computer may have changed it since the dialog opened, and
/// what it added stays. A name the file lists already is not added twice. The list is written in
/// the dialogs' order (sorted_names.h); with nothing to add it is only put in that order. Nothing
/// is written when the bytes would stay the same or the list would be empty, nor over a file that
/// cannot be read; a failed write leaves the old file whole. Returns None when the file holds
/// the names afterwards, or why it does not (FolderBusy: nothing was read nor written).
FileProblem addToList(const TextFiles &files, const QString &fichier, const QStringList &ajouts);

/// Replaces a list with exactly these names, under the working folder's lock: true when the file
/// holds them afterwards. Unlike addToList(), it drops what another computer added: for tools and
/// tests that set a list whole.
bool EcrireClasses(const TextFiles &files, const QStringList &classes);
/// False also when the class name may not become a file name.
bool EcrireEleves(const TextFiles &files, const QString &classe, const QStringList &eleves);

} // namespace registryFiles
