// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// Where the settings are read. What a school sets once per computer lives in the system-wide
/// file, which the user's own ~/.config/rapidomath/rapidomath.conf may override, except for the
/// room's password: a pupil can write to their own settings, to their environment and to the
/// classroom folder, so the password is read from one fixed file only, whatever $XDG_CONFIG_DIRS
/// says.
///
///     dossier=/mnt/classe        the classroom folder --dossier-classe enters
///     partage=true               that folder is shared by the room's computers
///     motdepasse=pbkdf2-sha256$...   the teacher password's digest for the whole room
///     taille=150                 the windows drawn at 150 % (100, 125, 150 or 200)
///     espacement=large           wider letter spacing for the question and the answers
///     lecture=true               each new question is read aloud ("Lire chaque question")
struct SettingsFiles {
    /// The user's own file.
    QString user;
    /// The system-wide files in the order $XDG_CONFIG_DIRS gives their folders (/etc/xdg when it is
    /// not set): the first that sets a key wins.
    QStringList system;
    /// The file that alone holds the room's password; read last for the other keys too.
    QString room;

    /// The files of this user on this computer (the application's name must be set first).
    static SettingsFiles ofThisUser();
};

/// The fixed file of the room's password, /etc/xdg/rapidomath/rapidomath.conf.
QString roomSettingsFile();

struct ProgramSettings {
    /// "dossier"; empty when no file sets it (~/Rapidomath then).
    QString folder;
    /// "partage": what each computer has chosen stays on it, not in the shared folder.
    bool shared = false;
    /// "lecture": "Lire chaque question" is on at the start.
    bool readAloud = false;
    /// "motdepasse" of the room's file, when that key is there (even empty: a setting that names
    /// no digest lets nobody in rather than bringing back the initial password).
    std::optional<QString> roomPassword;
    /// "taille": the size the windows are asked to be drawn at, in percent (displaySize::kSizes).
    int displaySize = 100;
    /// "espacement=large": the question and the answers with wider letter spacing.
    bool wideLetters = false;
    /// The room's file, named in messages and written by the password command.
    QString systemFile;
    /// Not empty when a settings file could not be read at all: the reason, in French. Nothing
    /// else is then to be trusted.
    QString problem;
    /// What is wrong in the files but stops nothing, one French sentence each, naming the file and
    /// the line: the key it names keeps its default, every other key holds.
    QStringList slips;

    /// The settings of this user on this computer.
    static ProgramSettings read();
    /// The settings these files give.
    static ProgramSettings read(const SettingsFiles &files);
};

/// The settings keys a pupil or the teacher sets from the menus, in the user's own file.
QString displaySizeKey();
QString letterSpacingKey();
/// The value of "espacement" for wide or normal letter spacing.
QString letterSpacingValue(bool wide);

/// Writes one key of the user's own settings file, keeping its other keys, in one replacement of
/// the file. Empty when done, else the reason in French; the file keeps its old text then.
QString writeUserSetting(const QString &userFile, const QString &key, const QString &value);

/// The slips, one a line, for standard error or a box.
QString slipsText(const ProgramSettings &settings);

/// Why the room's password could not be written into the system-wide file (empty when it can):
/// found before the teacher types anything.
QString roomPasswordWriteProblem(const QString &systemFile);

/// Writes the room's password setting into the system-wide file, keeping its other keys, in one
/// replacement of the file, readable by every user of the computer. Empty when done, else the
/// reason in French; the file keeps its old text then.
QString writeRoomPassword(const QString &systemFile, const QString &setting);
