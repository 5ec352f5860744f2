// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

const QString kName = QStringLiteral("rapidomath");
const QString kFolderKey = QStringLiteral("dossier");
const QString kSharedKey = QStringLiteral("partage");
const QString kPasswordKey = QStringLiteral("motdepasse");

// Every user of the computer reads the system-wide settings: its folder and the room's password.
constexpr QFileDevice::Permissions kReadableByAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kFolderOpenToAll =
    kReadableByAll | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// An unquoted comma makes Qt read a list: a path may hold one.
QString textValue(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

std::optional<bool> yesOrNo(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty() || word == u"false" || word == u"0" || word == u"non" || word == u"no")
        return false;
    if (word == u"true" || word == u"1" || word == u"oui" || word == u"yes")
        return true;
    return std::nullopt;
}

QString unreadable(const QSettings &settings)
{
    return QStringLiteral("Le fichier de réglages « %1 » n'a pas pu être lu%2.")
        .arg(QDir::toNativeSeparators(settings.fileName()),
             settings.status() == QSettings::FormatError ? QStringLiteral(" : il est mal écrit") : QString());
}

// The nearest folder that already exists on the way to path (path itself when it does).
QFileInfo nearestExisting(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists() && !info.isSymLink() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info;
}

// Qt reads the system-wide settings from every folder of $XDG_CONFIG_DIRS and writes them into
// the first. A desktop may put a folder of its own first: the file a school wrote then stays the
// one to name and to change.
QString systemFileIn(const QString &first)
{
    const QString relative = QStringLiteral("/%1/%1.conf").arg(kName);
    for (const QString &folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts)) {
        if (QFileInfo::exists(folder + relative))
            return QDir::cleanPath(folder + relative);
    }
    return first;
}

} // namespace

ProgramSettings ProgramSettings::read()
{
    const QSettings system(QSettings::NativeFormat, QSettings::SystemScope, kName, kName);
    // Falls back to the system-wide files for what the user's own does not set.
    const QSettings user(QSettings::NativeFormat, QSettings::UserScope, kName, kName);

    ProgramSettings settings;
    settings.systemFile = systemFileIn(system.fileName());
    if (system.status() != QSettings::NoError) {
        settings.problem = unreadable(system);
        return settings;
    }
    if (user.status() != QSettings::NoError) {
        settings.problem = unreadable(user);
        return settings;
    }
    settings.folder = textValue(user, kFolderKey);
    const QString shared = textValue(user, kSharedKey);
    if (const std::optional<bool> yes = yesOrNo(shared))
        settings.shared = *yes;
    else
        settings.problem =
            QStringLiteral("Le réglage « partage=%1 » n'est pas compris : écrivez partage=true "
                           "ou partage=false (fichier %2 ou %3).")
                .arg(shared, QDir::toNativeSeparators(user.fileName()),
                     QDir::toNativeSeparators(system.fileName()));
    if (system.contains(kPasswordKey))
        settings.roomPassword = textValue(system, kPasswordKey).trimmed();
    return settings;
}

QString roomPasswordWriteProblem(const QString &systemFile)
{
    const QString name = QDir::toNativeSeparators(systemFile);
    const QFileInfo file(systemFile);
    if (file.exists() && !file.isFile())
        return QStringLiteral("« %1 » n'est pas un fichier : le mot de passe de la salle ne peut pas y être "
                              "écrit.")
            .arg(name);
    // A file that exists is replaced through a new one beside it: its folder must take it.
    const QFileInfo folder = nearestExisting(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral(
                   "Le fichier de réglages « %1 » ne peut pas être créé : « %2 » n'est pas un dossier.")
            .arg(name, QDir::toNativeSeparators(folder.filePath()));
    if ((file.exists() && !file.isWritable()) || !folder.isWritable())
        return QStringLiteral("Le fichier de réglages « %1 » ne peut pas être écrit par cet utilisateur : "
                              "lancez la commande en administrateur (root), par exemple avec sudo.")
            .arg(name);
    return {};
}

QString writeRoomPassword(const QString &systemFile, const QString &setting)
{
    if (const QString problem = roomPasswordWriteProblem(systemFile); !problem.isEmpty())
        return problem;
    const QString folder = QFileInfo(systemFile).absolutePath();
    if (!QFileInfo::exists(folder) &&
        (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kFolderOpenToAll)))
        return QStringLiteral("Le dossier « %1 » n'a pas pu être créé.")
            .arg(QDir::toNativeSeparators(folder));
    {
        QSettings settings(systemFile, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return unreadable(settings);
        settings.setValue(kPasswordKey, setting);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return QStringLiteral("Le fichier de réglages « %1 » n'a pas pu être écrit.")
                .arg(QDir::toNativeSeparators(systemFile));
    }
    // Written under root's umask, which may keep other users out.
    const QFileDevice::Permissions userView =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QFile::setPermissions(systemFile, (QFile::permissions(systemFile) & ~userView) | kReadableByAll);
    return {};
}
