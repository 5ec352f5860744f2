// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// What a school sets once per computer, in Qt's settings of organization and application
/// "rapidomath": the system-wide file (/etc/xdg/rapidomath/rapidomath.conf, or under
/// $XDG_CONFIG_DIRS), which the user's own ~/.config/rapidomath/rapidomath.conf may override,
/// except for the room's password, which only the system-wide file can hold: a pupil can write
/// to their own settings and to the classroom folder, not there.
///
///     dossier=/mnt/classe        the classroom folder --dossier-classe enters
///     partage=true               that folder is shared by the room's computers
///     motdepasse=pbkdf2-sha256$...   the teacher password's digest for the whole room
struct ProgramSettings {
    /// "dossier"; empty when no file sets it (~/Rapidomath then).
    QString folder;
    /// "partage": what each computer has chosen stays on it, not in the shared folder.
    bool shared = false;
    /// "motdepasse" of the system-wide file, when that key is there (even empty: a setting that
    /// names no digest lets nobody in rather than bringing back the initial password).
    std::optional<QString> roomPassword;
    /// The system-wide file, named in messages and written by the password command.
    QString systemFile;
    /// Not empty when a settings file could not be read or holds a value not understood: the
    /// reason, in French. Nothing else is then to be trusted.
    QString problem;

    /// The settings of this user on this computer.
    static ProgramSettings read();
};

/// Why the room's password could not be written into the system-wide file (empty when it can):
/// found before the teacher types anything.
QString roomPasswordWriteProblem(const QString &systemFile);

/// Writes the room's password setting into the system-wide file, keeping its other keys, in one
/// replacement of the file, readable by every user of the computer. Empty when done, else the
/// reason in French; the file keeps its old text then.
QString writeRoomPassword(const QString &systemFile, const QString &setting);
