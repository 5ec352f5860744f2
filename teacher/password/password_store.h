// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class TextFiles;

/// The teacher password. Only a salted PBKDF2-HMAC-SHA256 digest is ever kept, in the file
/// "MOTDEPASSE.txt" of the working directory; while that file does not exist the program's
/// initial password holds (the program carries its digest too, never the password itself).
///
/// The file holds one line: pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>.
/// A file that cannot be read or does not have that form never lets anybody in.
///
/// A room whose computers share one classroom folder keeps the same line in the system-wide
/// settings instead (program_settings.h), out of the pupils' reach: the folder's file is then
/// not read at all, so deleting it brings nothing back. A folder whose marker asks for the room's
/// password (classroom_folder.h) lets nobody in on a computer that has none, and takes no
/// password file.
class PasswordStore {
  public:
    enum class Verdict {
        Right,             ///< the typed text is the password
        Wrong,             ///< it is not
        UnreadableSetting, ///< the setting is unreadable or malformed: nobody gets in
        NoRoomPassword,    ///< the folder asks for the room's password, this computer has none
    };

    static constexpr int iterationsParDefaut = 100000;
    /// A setting asking for fewer or more rounds than this is taken as tampered with.
    static constexpr int iterationsMin = 1000;
    static constexpr int iterationsMax = 10000000;

    /// roomSetting: the room's setting from the system-wide settings, when they hold one.
    explicit PasswordStore(const TextFiles &files, std::optional<QString> roomSetting = std::nullopt);

    /// The folder asks for the room's password and this computer has none: nothing opens.
    bool roomPasswordMissing() const;
    /// Compares exactly: case, blanks and every character count.
    Verdict verify(const QString &typed) const;
    /// Replaces the folder's setting with a digest of the new password under a fresh random salt.
    /// False when the file cannot be written, or the folder asks for the room's password; the old
    /// setting then stays whole.
    bool setPassword(const QString &password, int iterations = iterationsParDefaut) const;

    /// One line of the setting for this password under a fresh random salt.
    static QString newSetting(const QString &password, int iterations = iterationsParDefaut);
    /// One line of the setting for this password, salt and number of rounds.
    static QString settingLine(const QString &password, const QByteArray &salt, int iterations);

  private:
    const TextFiles &m_files;
    std::optional<QString> m_roomSetting;
};
