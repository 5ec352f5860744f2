// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"

#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    WorkPlace place = enter(folder, settings, user);
    place.markerRequired = place.error.isEmpty();
    return place;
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

namespace {
/// Gives the folder or file the group and the modes a room's folder needs; false when refused.
bool shareEntry(const QByteArray &path, gid_t group)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true; // a link's own mode means nothing; what it leads to is not the room's
    mode_t mode = st.st_mode & 07777;
    if (S_ISDIR(st.st_mode))
        mode = (mode | S_IRWXG | S_ISGID) & ~mode_t(S_ISVTX);
    else
        mode |= S_IRGRP | S_IWGRP;
    bool done = true;
    if (st.st_gid != group)
        done = ::lchown(path.constData(), uid_t(-1), group) == 0;
    // Set after the group: changing it may clear the set-group-ID bit.
    return ::chmod(path.constData(), mode) == 0 && done;
}

/// The local accounts (UID 1000 and above, "nobody" aside) that are not in the group.
QStringList accountsOutside(const group &room)
{
    QStringList members;
    for (char **member = room.gr_mem; member && *member; ++member)
        members << QString::fromLocal8Bit(*member);
    const gid_t gid = room.gr_gid;
    QStringList outside;
    ::setpwent();
    while (const passwd *account = ::getpwent()) {
        const QString name = QString::fromLocal8Bit(account->pw_name);
        if (account->pw_uid >= 1000 && account->pw_uid != 65534 && account->pw_gid != gid &&
            !members.contains(name))
            outside << name;
    }
    ::endpwent();
    outside.sort();
    return outside;
}
} // namespace

bool requiresRoomPassword(const TextFiles &folder)
{
    const std::optional<QStringList> lines = folder.readLines(workingFolder::marker());
    return lines && std::any_of(lines->begin(), lines->end(),
                                [](const QString &line) { return line.trimmed() == kRoomPasswordLine; });
}

Preparation prepareClassroomFolder(const QString &folder, const QString &groupName, bool roomPassword)
{
    const QString path = absolute(folder, QDir::homePath());
    const QString name = shown(path);
    if (QFileInfo(path).exists() && !QFileInfo(path).isDir())
        return {false, QStringLiteral("« %1 » existe déjà et n'est pas un dossier.").arg(name)};
    const group *found = ::getgrnam(groupName.toLocal8Bit().constData());
    if (!found)
        return {false,
                QStringLiteral("Le groupe « %1 » n'existe pas sur cet ordinateur : créez-le (addgroup %1) "
                               "ou nommez celui des comptes des élèves avec --groupe=NOM.")
                    .arg(groupName)};
    const group room = *found; // getgrnam's record is overwritten by the next call
    const QStringList outside = accountsOutside(room);
    if (!QDir().mkpath(path))
        return {false, QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(name)};
    const bool hadMarker = hasMarker(path);
    const bool askedRoom = hadMarker && requiresRoomPassword(TextFiles(path));
    // A marker asks for the room's password from the first preparation on a computer that holds
    // it, and never loses that here.
    if ((!hadMarker || (roomPassword && !askedRoom)) && !writeMarker(path, roomPassword || askedRoom))
        return {false, QStringLiteral("Le fichier %1 n'a pas pu être écrit dans le dossier « %2 ».")
                           .arg(workingFolder::marker(), name)};

    QStringList refused;
    if (!shareEntry(QFile::encodeName(path), room.gr_gid))
        refused << name;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (!shareEntry(QFile::encodeName(entry), room.gr_gid))
            refused << QDir(path).relativeFilePath(entry);
    }
    if (!refused.isEmpty())
        return {false,
                QStringLiteral("Le dossier « %1 » est marqué pour Rapidomath, mais le groupe « %2 » ou "
                               "son droit d'écriture n'a pas pu être donné à %3 (par exemple « %4 ») : "
                               "lancez la commande en administrateur (sudo). Sur un partage NFS dont le "
                               "serveur ne laisse pas faire l'administrateur (root_squash), lancez-la sur le "
                               "serveur lui-même.")
                    .arg(name, groupName,
                         refused.size() == 1 ? QStringLiteral("un élément")
                                             : QStringLiteral("%1 éléments").arg(refused.size()),
                         refused.first())};
    QString message =
        hadMarker ? QStringLiteral("Le dossier « %1 » était déjà prêt pour Rapidomath.").arg(name)
                  : QStringLiteral(
                        "Le dossier « %1 » est prêt : Rapidomath peut y ranger les fichiers de la classe.")
                        .arg(name);
    if (roomPassword || askedRoom)
        message += askedRoom || !hadMarker
                       ? QStringLiteral("\nIl demande le mot de passe de la salle.")
                       : QStringLiteral("\nIl demande désormais le mot de passe de la salle.");
    message += QStringLiteral("\nLes comptes du groupe « %1 » peuvent y écrire.").arg(groupName);
    if (!outside.isEmpty())
        message += QStringLiteral(
                       "\nCes comptes de l'ordinateur ne sont pas dans le groupe « %1 » et ne pourront pas "
                       "y enregistrer leurs séries : %2.\nPour en ajouter un : adduser NOM %1")
                       .arg(groupName, outside.join(QStringLiteral(", ")));
    return {true, message};
}
