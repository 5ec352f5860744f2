// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QTextStream;
class TextFiles;
struct ProgramSettings;

/// Where the password command reads what the teacher types.
class PasswordReader {
  public:
    virtual ~PasswordReader() = default;
    /// Shows the prompt and reads one line; nullopt at the end of input.
    virtual std::optional<QString> read(const QString &prompt) = 0;
};

/// Reads from the terminal with echo switched off, so the password is never shown.
class TerminalPasswordReader final : public PasswordReader {
  public:
    std::optional<QString> read(const QString &prompt) override;
};

/// The option that runs the password command instead of the program, typed
/// "--changer-mot-de-passe" (the name as the command-line parser takes it).
inline constexpr const char *kOptionChangerMotDePasse = "changer-mot-de-passe";

/// "--systeme", beside "--changer-mot-de-passe" only.
inline constexpr const char *kOptionSysteme = "systeme";

/// What a computer without the room's password says in a folder that asks for it: for the
/// school's technician, who alone can mend it.
QString noRoomPasswordMessage(const QString &systemFile);

/// "rapidomath --changer-mot-de-passe": asks for the new password twice and stores its digest
/// in the working directory. Returns the process exit status; nothing changes unless it is 0.
/// Refused before asking when the settings hold the room's password, which the folder's file
/// would not change, and when the folder asks for the room's password and this computer has none.
int changePassword(const TextFiles &files, const ProgramSettings &settings, PasswordReader &reader,
                   QTextStream &out);

/// "rapidomath --changer-mot-de-passe --systeme": the same for every computer of the room, in
/// the system-wide settings file, which only an administrator may write: refused before asking
/// when this user cannot.
int changeRoomPassword(const QString &systemFile, PasswordReader &reader, QTextStream &out);
