// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Why the program leaves a file of its working folder as it is. Most are found before anything
/// changes (a deletion checks every file it will touch first); the last two only by trying.
enum class FileProblem {
    None,
    Unreadable,    ///< there, but cannot be read: a list read so is never rewritten
    ReadOnly,      ///< marked read-only: refused as a Windows share refuses it, even where the
                   ///< user's rights could override the mark (unlink ignores a file's mode)
    NotAFile,      ///< a folder, or anything else that is not a file, stands under the name
    LinkOutside,   ///< a symbolic link leading out of the working folder: its target is not ours
    WriteFailed,   ///< writing was tried and failed (a full disk, a read-only folder)
    RemoveFailed,  ///< deleting was tried and failed
    FolderBusy,    ///< another computer holds the working folder's lock for longer than a change waits
    FolderRefused, ///< the working folder takes no new file, not even its lock (read-only, full)
    FolderMissing, ///< the folder is not there: gone, a share that dropped, or a folder without its marker
    FolderNoRight, ///< this account may not create or change files in the folder
    FileNoRight,   ///< the file is there, but this account may not write to it (another's, not shared)
    DiskFull,      ///< the disk (or the account's quota) has no room left
};

/// The words an "Erreur" box uses for the problem, naming the file: "le fichier CLASSES.txt est
/// en lecture seule". Lower case, to follow a colon. The problems of the folder (busy, refused,
/// missing, no right, full) name the folder, not the file.
QString describeProblem(FileProblem problem, const QString &fileName);
