// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// Class and pupil names become parts of file names unchanged: "ELEVES" + class + ".txt" is the
/// pupil list of a class, pupil + ".txt" the pupil's results. A name typed in a dialog or found
/// in a hand-made file could therefore point outside the working directory, name a device, or be
/// one of the program's own files. This is the one place that decides whether a name may be
/// used that way, judging each name by the file it would name and nothing else: a class by its
/// pupil list, a pupil by the results file. The names of the working folder's files are built in
/// working_folder.h, which asks it first, so no path is ever built from a name it refuses.
///
/// The folder may live on a Windows share, so names of files are compared without regard to case.
namespace safeNames {

/// Why a name may or may not become part of a file name.
enum class Verdict {
    Safe,               ///< may be used
    Empty,              ///< the empty name: it stands for "no class" or "no pupil", never for a file
    ForbiddenCharacter, ///< / \ : * ? " < > | or a control character
    Reserved,           ///< the file would be one of the program's own files, or a Windows device
    PupilResults,       ///< a class whose pupil list would be the results file of a listed pupil
    NotEncodable,       ///< a character the data files (Windows-1252) cannot hold
    TooLong,            ///< the longest file name built from it would not fit in a file system entry
};

/// A class name, judged by its pupil list "ELEVES" + name + ".txt". pupils: the pupils listed in
/// the folder's classes; the pupil list may not be the results file of any of them.
Verdict judgeClass(const QString &classe, const QStringList &pupils = {});

/// A pupil name, judged by the results file name + ".txt": never one of the program's files
/// (working_folder.h) nor a Windows device. classes: the classes of the folder, whose pupil
/// lists the results file may not be.
Verdict judgePupil(const QString &eleve, const QStringList &classes = {});

/// A file name the user types (where to export a report), judged by its characters alone: Empty,
/// ForbiddenCharacter or Safe, the same characters a class or a pupil may not hold.
Verdict judgeFileName(const QString &nom);

/// The text of the "Erreur" box that refuses a name; empty for Verdict::Safe.
QString refusalMessage(Verdict verdict);

/// The longest name accepted, in bytes of the file system's encoding: "ELEVES" + name + ".txt"
/// and the temporary file written beside it must fit in 255 bytes.
inline constexpr int kOctetsMax = 255 - 6 - 4 - 7;

} // namespace safeNames
