// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QTextStream;
class TextFiles;

/// Where the password command reads what the teacher types.
class PasswordReader {
  public:
    virtual ~PasswordReader() = default;
    /// Shows the prompt and reads one line; nullopt at the end of input.
    virtual std::optional<QString> lire(const QString &prompt) = 0;
};

/// Reads from the terminal with echo switched off, so the password is never shown.
class TerminalPasswordReader final : public PasswordReader {
  public:
    std::optional<QString> lire(const QString &prompt) override;
};

/// The option that runs the password command instead of the program, typed
/// "--changer-mot-de-passe" (the name as the command-line parser takes it).
inline constexpr const char *kOptionChangerMotDePasse = "changer-mot-de-passe";

/// "rapidomath --changer-mot-de-passe": asks for the new password twice and stores its digest
/// in the working directory. Returns the process exit status; nothing changes unless it is 0.
int changerMotDePasse(const TextFiles &files, PasswordReader &reader, QTextStream &out);
