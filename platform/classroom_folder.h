// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program_settings.h"

#include <QString>

class TextFiles;

/// Where the program works. Started from a terminal without an option, in the current folder.
/// The desktop menu's entry passes --dossier-classe: the classroom folder the settings name
/// (program_settings.h), else "Rapidomath" in the home folder, created at the first start.
/// --dossier=CHEMIN names a folder for one start.
///
/// A folder the school named (a setting or --dossier) may be a share of the school's server that
/// every computer of the room mounts. Unmounted, it is an empty folder that anyone may write to,
/// where the program would start a new, empty class: so such a folder must hold the marker
/// ".rapidomath" (prepareClassroomFolder()), or the program stops before writing anything.

/// Typed "--dossier-classe"; this is the name as the command-line parser takes it.
inline constexpr const char *kOptionDossierClasse = "dossier-classe";
/// "--dossier=CHEMIN".
inline constexpr const char *kOptionDossier = "dossier";
/// "--preparer-dossier CHEMIN".
inline constexpr const char *kOptionPreparerDossier = "preparer-dossier";

/// The user's classroom folder when no setting names one, "Rapidomath" in the home folder.
QString defaultClassroomFolder(const QString &home);

/// What the command line asks for.
struct FolderRequest {
    /// --dossier-classe: the classroom folder of the settings, or the user's own.
    bool classroomFolder = false;
    /// --dossier's value; empty when not given. It wins over the settings.
    QString folder;
};

/// The user's folders the choice depends on.
struct UserFolders {
    QString home;
    /// Where this computer keeps its own files: the records of series that wait for the working
    /// folder, and the chosen calculation and pupil when the classroom folder is shared.
    QString localData;
    /// This user's, from Qt (the application's name must be set first).
    static UserFolders ofThisUser();
};

/// Where the program works once entered.
struct WorkPlace {
    /// Not empty when the folder could not be entered: what to tell the user. Nothing was
    /// written, and the working directory is unchanged.
    QString error;
    /// The working folder: the classroom's lists, results and descriptions.
    QString workingFolder;
    /// Where "NbFichier.txt" and "DEFAUT.txt" live, which say what this computer has chosen: the
    /// working folder, or this computer's own folder when the settings say it is shared.
    QString computerFolder;
    ProgramSettings settings;
    /// A folder the school named: its marker must stay there, and every change looks for it first
    /// (TextFiles::requireMarker), so that a share that drops is not written into its mount point.
    bool markerRequired = false;
};

/// Reads the settings, then enters the folder the request and they choose, making it the working
/// directory: what main() does first for every command that works on the classroom's files.
WorkPlace enterClassroomFolder(const FolderRequest &request);
/// The same with the settings and the user's folders given.
WorkPlace enterClassroomFolder(const FolderRequest &request, const ProgramSettings &settings,
                               const UserFolders &user);

/// What "--preparer-dossier" did: the message, for standard output when done, standard error
/// otherwise.
struct Preparation {
    bool done = false;
    QString message;
};

/// "--groupe=NOM", with --preparer-dossier.
inline constexpr const char *kOptionGroupe = "groupe";
/// The group of the pupils' accounts when --groupe is not given.
inline constexpr const char *kDefaultRoomGroup = "users";

/// Creates the folder when it is missing, writes the marker into it, and makes it the group's:
/// the folder and those under it take the group, the set-group-ID bit (what is created there
/// takes the group too) and group write, and lose the sticky bit (which would let no account
/// replace another's file); its files take the group and group read and write. The message
/// lists the local accounts (UID 1000 and above) that are not in the group. roomPassword: this
/// computer holds the room's password; the marker then says that the folder's teacher password
/// is the room's, which an already prepared folder also gets (and never loses here).
Preparation prepareClassroomFolder(const QString &folder,
                                   const QString &group = QString::fromLatin1(kDefaultRoomGroup),
                                   bool roomPassword = false);

/// Whether the marker of this working folder says that its teacher password is the room's: a
/// computer without the room's password then opens no teacher entry there, rather than falling
/// back on the folder's own password file.
bool requiresRoomPassword(const TextFiles &folder);
