// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Class and pupil names become parts of file names unchanged: "ELEVES" + class + ".txt" is the
/// pupil list of a class, pupil + ".txt" the pupil's results. A name typed in a dialog or found
/// in a hand-made file could therefore point outside the working directory, name a device, or be
/// one of the program's own files. This is the one place that decides whether a name may be
/// used that way: the names of the working folder's files are built in working_folder.h, which asks
/// it first, so no path is ever built from a name it refuses.
namespace safeNames {

/// Why a name may or may not become part of a file name.
enum class Verdict {
    Safe,               ///< may be used
    Empty,              ///< the empty name: it stands for "no class" or "no pupil", never for a file
    ForbiddenCharacter, ///< / \ : * ? " < > | or a control character
    OnlyDots,           ///< ".", ".." and the like
    Reserved,           ///< one of the program's own files, or a device name, whatever the case
    NotEncodable,       ///< a character the data files (Windows-1252) cannot hold
    TooLong,            ///< the longest file name built from it would not fit in a file system entry
};

Verdict examiner(const QString &nom);

/// True when a file name may be built from the name.
inline bool estSur(const QString &nom)
{
    return examiner(nom) == Verdict::Safe;
}

/// The text of the "Erreur" box that refuses a name; empty for Verdict::Safe.
QString messageRefus(Verdict verdict);

/// The longest name accepted, in bytes of the file system's encoding: "ELEVES" + name + ".txt"
/// and the temporary file written beside it must fit in 255 bytes.
inline constexpr int kOctetsMax = 255 - 6 - 4 - 7;

} // namespace safeNames
