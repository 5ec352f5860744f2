// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class TextFiles;

// Where an exported report may go, and how it is written there: whole or not at all, never
// through a link onto another file.

/// Why chemin may not receive an exported report; empty when it may. The working folder's own
/// files (its lists, the pupils' results, the default pupil, the chosen calculation, the password,
/// the descriptions, the marker and the lock, the pupils' answer journals) are never replaced, whatever
/// folder or link names them, and a symbolic link is never written through. Lower case, to follow a colon.
QString exportTargetProblem(const TextFiles &files, const QString &chemin);

/// Writes the bytes to chemin: a new file in the same folder, renamed over the old name once
/// whole, so that the file is whole or absent. A link standing under the name is replaced, never
/// followed; an existing file's permissions are kept. Empty when done, else the French reason
/// naming the file, lower case, as describeProblem() words it.
QString writeWholeFile(const QString &chemin, const QByteArray &octets);
