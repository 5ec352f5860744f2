// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"

#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

QString shown(const QString &folder)
{
    return QDir::toNativeSeparators(folder);
}

/// An absolute, clean path; "~" at its start is the home folder, as a shell would have it.
QString absolute(const QString &path, const QString &home)
{
    QString expanded = path;
    if (path == u"~" || path.startsWith(QStringLiteral("~/")))
        expanded = home + path.mid(1);
    return QDir::cleanPath(QDir::current().absoluteFilePath(expanded));
}

bool hasMarker(const QString &folder)
{
    return TextFiles(folder).exists(workingFolder::marker());
}

// The marker's line that asks for the room's password.
const QString kRoomPasswordLine = QStringLiteral("motdepasse=salle");

bool writeMarker(const QString &folder, bool roomPassword)
{
    QStringList lines{QStringLiteral("Dossier de classe de Rapidomath : ce fichier montre au programme "
                                     "que le dossier est bien là. Ne l'effacez pas.")};
    if (roomPassword)
        lines.append(kRoomPasswordLine);
    return TextFiles(folder).writeLines(workingFolder::marker(), lines);
}

WorkPlace failed(const QString &error)
{
    WorkPlace place;
    place.error = error;
    return place;
}

WorkPlace unavailable(const QString &folder, const QString &why)
{
    // Preparing the empty mount point of a share would hide the share's absence for good: the
    // command is for a new classroom folder only.
    return failed(
        QStringLiteral("Le dossier de la classe « %1 » n'est pas disponible : %2\n\n"
                       "S'il est sur le serveur de l'école, vérifiez que l'ordinateur y est bien "
                       "connecté, puis relancez Rapidomath. Un nouveau dossier de classe se prépare "
                       "une fois, avec la commande :\nrapidomath --preparer-dossier \"%1\"")
            .arg(shown(folder), why));
}

/// Makes the folder the working directory, and finds where this computer keeps its own files.
WorkPlace enter(const QString &folder, const ProgramSettings &settings, const UserFolders &user)
{
    const QString before = QDir::currentPath();
    if (!QDir::setCurrent(folder))
        return failed(QStringLiteral("Le dossier « %1 » n'a pas pu être ouvert.").arg(shown(folder)));
    WorkPlace place;
    place.settings = settings;
    place.workingFolder = QDir::currentPath();
    place.computerFolder = place.workingFolder;
    if (settings.shared) {
        if (!QDir().mkpath(user.localData)) {
            QDir::setCurrent(before);
            return failed(
                QStringLiteral("Le dossier « %1 », où cet ordinateur garde le calcul et l'élève qu'on y "
                               "a choisis, n'a pas pu être créé.")
                    .arg(shown(user.localData)));
        }
        place.computerFolder = QDir(user.localData).absolutePath();
    }
    return place;
}

/// A folder the school named: entered only when it holds the marker, never created.
WorkPlace enterNamedFolder(const QString &folder, const ProgramSettings &settings, const UserFolders &user)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return unavailable(folder, QStringLiteral("il n'existe pas."));
    if (!info.isDir())
        return unavailable(folder, QStringLiteral("ce n'est pas un dossier."));
    if (!hasMarker(folder))
        return unavailable(folder,
                           QStringLiteral("le fichier %1, qui marque un dossier de classe prêt, n'y est pas.")
                               .arg(workingFolder::marker()));
    return enter(folder, settings, user);
}

} // namespace

QString defaultClassroomFolder(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Rapidomath"));
}

UserFolders UserFolders::ofThisUser()
{
    return {QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
}

WorkPlace enterClassroomFolder(const FolderRequest &request)
{
    const ProgramSettings settings = ProgramSettings::read();
    WorkPlace place = enterClassroomFolder(request, settings, UserFolders::ofThisUser());
    place.settings = settings; // its slips are told even where the folder cannot be entered
    return place;
}

WorkPlace enterClassroomFolder(const FolderRequest &request, const ProgramSettings &settings,
                               const UserFolders &user)
{
    if (!settings.problem.isEmpty())
        return failed(settings.problem);
    if (!request.folder.isEmpty())
        return enterNamedFolder(absolute(request.folder, user.home), settings, user);
    if (!request.classroomFolder)
        return enter(QDir::currentPath(), settings, user);
    if (!settings.folder.isEmpty())
        return enterNamedFolder(absolute(settings.folder, user.home), settings, user);

    // The user's own folder, made at the first start. One made by an earlier version has no
    // marker: it gets one now, so that a setting may name it later; a folder that cannot take it
    // still opens, and its own writes will say what is wrong.
    const QString dossier = defaultClassroomFolder(user.home);
    if (QFileInfo(dossier).exists() && !QFileInfo(dossier).isDir())
        return failed(QStringLiteral("« %1 » existe déjà et n'est pas un dossier : Rapidomath ne peut pas y "
                                     "ranger les fichiers de la classe.")
                          .arg(shown(dossier)));
    if (!QDir().mkpath(dossier))
        return failed(QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(shown(dossier)));
    if (!hasMarker(dossier))
        writeMarker(dossier, false);
    return enter(dossier, settings, user);
}

bool requiresRoomPassword(const TextFiles &folder)
{
    const std::optional<QStringList> lines = folder.readLines(workingFolder::marker());
    return lines && std::any_of(lines->begin(), lines->end(),
                                [](const QString &line) { return line.trimmed() == kRoomPasswordLine; });
}

Preparation prepareClassroomFolder(const QString &folder, bool roomPassword)
{
    const QString path = absolute(folder, QDir::homePath());
    const QString name = shown(path);
    if (QFileInfo(path).exists() && !QFileInfo(path).isDir())
        return {false, QStringLiteral("« %1 » existe déjà et n'est pas un dossier.").arg(name)};
    if (!QDir().mkpath(path))
        return {false, QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(name)};
    if (hasMarker(path)) {
        const bool asksRoom = requiresRoomPassword(TextFiles(path));
        if (!roomPassword || asksRoom)
            return {true, QStringLiteral("Le dossier « %1 » était déjà prêt pour Rapidomath%2.")
                              .arg(name, asksRoom ? QStringLiteral(" et demande le mot de passe de la salle")
                                                  : QString())};
        if (!writeMarker(path, true))
            return {false, QStringLiteral("Le fichier %1 n'a pas pu être écrit dans le dossier « %2 ».")
                               .arg(workingFolder::marker(), name)};
        return {true, QStringLiteral("Le dossier « %1 » était déjà prêt pour Rapidomath ; il demande "
                                     "désormais le mot de passe de la salle.")
                          .arg(name)};
    }
    if (!writeMarker(path, roomPassword))
        return {false, QStringLiteral("Le fichier %1 n'a pas pu être écrit dans le dossier « %2 ».")
                           .arg(workingFolder::marker(), name)};
    return {
        true,
        QStringLiteral("Le dossier « %1 » est prêt : Rapidomath peut y ranger les fichiers de la classe%2.")
            .arg(name, roomPassword ? QStringLiteral(", avec le mot de passe de la salle") : QString())};
}
