// SPDX-License-Identifier: GPL-3.0-or-later
#include "password_command.h"
#include "working_folder.h"

#include "password_store.h"
#include "program_settings.h"
#include "text_files.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

std::optional<QString> TerminalPasswordReader::read(const QString &prompt)
{
    // The prompt goes to stderr and is flushed before reading, so it shows even when stdout is
    // redirected or buffered.
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);

    termios saved{};
    // Echo is switched off only when stdin is a terminal whose settings could be read. From a
    // pipe, the line is read as it comes and no settings are restored.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        silent.c_lflag |= ECHONL; // the Enter key still ends the line on screen
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    // The saved terminal settings come back whether or not a line was read, so a closed input
    // never leaves echo switched off.
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // nullopt comes only from the end of input or a read error. An empty line gives an empty
    // string, which readNewPassword refuses.
    if (!read)
        return std::nullopt;
    // A line ended by CR LF loses its CR, so "abc\r\n" read from a file written with such endings
    // gives "abc", as typing would.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

namespace {

/// The new password, typed twice alike; nullopt after saying why not.
std::optional<QString> readNewPassword(PasswordReader &reader, QTextStream &out)
{
    const std::optional<QString> first = reader.read(QStringLiteral("Nouveau mot de passe : "));
    if (!first) {
        out << "Aucun mot de passe n'a été lu ; rien n'a été changé.\n";
        return std::nullopt;
    }
    // An empty first entry is refused before the second prompt, so the teacher types nothing more
    // for nothing.
    if (first->isEmpty()) {
        out << "Le mot de passe ne peut pas être vide ; rien n'a été changé.\n";
        return std::nullopt;
    }
    const std::optional<QString> second = reader.read(QStringLiteral("Retapez le nouveau mot de passe : "));
    // A second read that hits the end of input counts as a mismatch, so it gets the "différents"
    // message and not "Aucun".
    if (!second || *second != *first) {
        out << "Les deux mots de passe tapés sont différents ; rien n'a été changé.\n";
        return std::nullopt;
    }
    return first;
}

} // namespace

QString noRoomPasswordMessage(const QString &systemFile)
{
    return QStringLiteral("Ce dossier de classe a été préparé avec le mot de passe de la salle, mais cet "
                          "ordinateur n'en a pas (fichier %1) : les menus de l'enseignant restent fermés. "
                          "Technicien de l'école : réglez le mot de passe de la salle sur cet ordinateur "
                          "avec la commande rapidomath --changer-mot-de-passe --systeme (en "
                          "administrateur).")
        .arg(systemFile);
}

int changePassword(const TextFiles &files, const ProgramSettings &settings, PasswordReader &reader,
                   QTextStream &out)
{
    // This check comes before anything is read. A room setting makes the folder's file unread, so
    // writing it would change nothing.
    if (settings.roomPassword) {
        out << "Le mot de passe de l'enseignant est celui de la salle, réglé dans le fichier "
            << settings.systemFile
            << " ; rien n'a été changé. Pour le changer : rapidomath --changer-mot-de-passe --systeme "
               "(en administrateur).\n";
        return 1;
    }
    // The store gets no room setting here: the check above has ruled one out.
    const PasswordStore store(files);
    // Checked before asking, because setPassword would refuse in this case anyway and the typed
    // password would be lost.
    if (store.roomPasswordMissing()) {
        out << noRoomPasswordMessage(settings.systemFile) << " Rien n'a été changé.\n";
        return 1;
    }
    const std::optional<QString> first = readNewPassword(reader, out);
    if (!first)
        return 1;
    // This covers only a failed write: both refusal cases of setPassword have already returned
    // above.
    if (!store.setPassword(*first)) {
        out << "Le fichier " << files.path(workingFolder::password())
            << " n'a pas pu être écrit ; rien n'a été changé.\n";
        return 1;
    }
    out << "Le mot de passe de l'enseignant a été changé (" << files.path(workingFolder::password())
        << ").\n";
    return 0;
}

int changeRoomPassword(const QString &systemFile, PasswordReader &reader, QTextStream &out)
{
    // Whether this user may write the system-wide file is checked before the password is asked
    // for.
    if (const QString problem = roomPasswordWriteProblem(systemFile); !problem.isEmpty()) {
        out << problem << " Rien n'a été changé.\n";
        return 1;
    }
    const std::optional<QString> password = readNewPassword(reader, out);
    if (!password)
        return 1;
    // The line carries a fresh random salt and the default round count. writeRoomPassword reports
    // success by an empty message.
    if (const QString problem = writeRoomPassword(systemFile, PasswordStore::newSetting(*password));
        !problem.isEmpty()) {
        out << problem << " Rien n'a été changé.\n";
        return 1;
    }
    // Every computer that has this system file now ignores each folder's own password file.
    out << "Le mot de passe de l'enseignant a été changé pour toute la salle (" << systemFile
        << ") : le fichier " << workingFolder::password() << " des dossiers de classe n'est plus lu.\n";
    return 0;
}
