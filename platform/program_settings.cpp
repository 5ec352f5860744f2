// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_settings.h"

#include "display_size.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Reads the program's settings from a chain of INI files (the user's, the system-wide ones from
// $XDG_CONFIG_DIRS, then the fixed room file), where the first file that holds a key supplies its
// value. A separate line-by-line scan of each file collects French "slips" for lines that are
// ignored or misread. The password alone is taken from the room file, through its own QSettings.
// The two writers put one key into the user's file or the room's file through QSettings, refuse
// first when the file's status is not NoError, and the room writer then widens the file's
// permissions so every account can read it.
const QString kName = QStringLiteral("rapidomath");
const QString kFolderKey = QStringLiteral("dossier");
const QString kSharedKey = QStringLiteral("partage");
const QString kPasswordKey = QStringLiteral("motdepasse");
const QString kSizeKey = QStringLiteral("taille");
const QString kSpacingKey = QStringLiteral("espacement");
const QString kSpacingNormal = QStringLiteral("normal");
const QString kSpacingWide = QStringLiteral("large");
const QString kReadAloudKey = QStringLiteral("lecture");

// Every user of the computer reads the system-wide settings: its folder and the room's password.
constexpr QFileDevice::Permissions kReadableByAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// A folder also needs its execute bits so that other accounts can enter it and reach the file
// inside.
constexpr QFileDevice::Permissions kFolderOpenToAll =
    kReadableByAll | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// An unquoted comma makes Qt read a list: a path may hold one.
QString textValue(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    // Rejoining with a bare comma gives back one text for a value such as a path that Qt split
    // into a list.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

// Trimmed and compared in lowercase, so " OUI " is true; an empty or absent value counts as false,
// and any other word gives nullopt, which lineSlip reports and read() turns into false.
std::optional<bool> yesOrNo(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty() || word == u"false" || word == u"0" || word == u"non" || word == u"no")
        return false;
    if (word == u"true" || word == u"1" || word == u"oui" || word == u"yes")
        return true;
    return std::nullopt;
}

// Same rule as yesOrNo: empty means normal, only "normal" or "large" are understood, anything else
// is nullopt.
std::optional<bool> wideOrNormal(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty() || word == kSpacingNormal)
        return false;
    if (word == kSpacingWide)
        return true;
    return std::nullopt;
}

QString unreadable(const QString &file)
{
    return QStringLiteral("Le fichier de réglages « %1 » n'a pas pu être lu.")
        .arg(QDir::toNativeSeparators(file));
}

// The nearest folder that already exists on the way to path (path itself when it does).
QFileInfo nearestExisting(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Climbs parent by parent, stopping at the root or at a link even when dangling; with only
    // /etc/xdg present, "/etc/xdg/rapidomath" gives /etc/xdg.
    while (!info.exists() && !info.isSymLink() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info;
}

const QStringList &knownKeys()
{
    // The spellings read() looks up; lineSlip compares against them without case so it can point
    // out a wrong case.
    static const QStringList keys{kFolderKey, kSharedKey, kPasswordKey, kSizeKey, kSpacingKey, kReadAloudKey};
    return keys;
}

/// What is wrong on one line of a settings file, as the program then takes it; empty when nothing.
/// section: the section the line stands under ("" or "General": the top of the file, where Qt
/// reads the keys).
QString lineSlip(const QString &line, const QString &section, bool roomFile, const QString &roomName)
{
    const qsizetype equals = line.indexOf(u'=');
    // Covers both a line without "=" (index -1) and one that starts with "=" (an empty key).
    if (equals <= 0)
        return QStringLiteral("« %1 » n'est pas de la forme réglage=valeur : la ligne est ignorée.")
            .arg(line);
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    const auto known = std::find_if(knownKeys().begin(), knownKeys().end(), [&key](const QString &name) {
        return name.compare(key, Qt::CaseInsensitive) == 0;
    });
    if (known == knownKeys().end())
        return QStringLiteral("le réglage « %1 » n'existe pas (les réglages sont dossier, partage, "
                              "motdepasse, taille, espacement et lecture) : il est ignoré.")
            .arg(key);
    // The match ignored case, but read() asks for the lowercase keys, so "Dossier=…" would never
    // be taken.
    if (*known != key)
        return QStringLiteral("« %1 » s'écrit « %2 », en minuscules : le réglage est ignoré.")
            .arg(key, *known);
    // Checks run in this order and the first that fails returns, so a line gets at most one slip.
    if (!section.isEmpty() && section != u"General")
        return QStringLiteral("« %1 » est sous la section [%2], que le programme ne lit pas : le réglage est "
                              "ignoré. Écrivez-le en tête du fichier, avant toute section.")
            .arg(key, section);
    // A lone '"' is not a quoted value; surrounding quotes are dropped before judging because the
    // value is taken without them.
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    if (key == kSharedKey && !yesOrNo(quoted ? value.mid(1, value.size() - 2) : value))
        return QStringLiteral("« %1 » n'est pas compris : écrivez partage=true ou partage=false. Le dossier "
                              "n'est pas traité comme partagé.")
            .arg(line.trimmed());
    const QString bare = quoted ? value.mid(1, value.size() - 2) : value;
    if (key == kSizeKey && !displaySize::fromText(bare))
        return QStringLiteral("« %1 » n'est pas compris : écrivez taille=100, 125, 150 ou 200. L'affichage "
                              "garde sa taille normale (100).")
            .arg(line.trimmed());
    if (key == kSpacingKey && !wideOrNormal(bare))
        return QStringLiteral("« %1 » n'est pas compris : écrivez espacement=normal ou espacement=large. "
                              "Les lettres gardent leur espacement normal.")
            .arg(line.trimmed());
    if (key == kReadAloudKey && !yesOrNo(quoted ? value.mid(1, value.size() - 2) : value))
        return QStringLiteral(
                   "« %1 » n'est pas compris : écrivez lecture=true ou lecture=false. Les questions "
                   "ne sont pas lues d'elles-mêmes.")
            .arg(line.trimmed());
    // read() takes the password only from the room file, so the same line elsewhere is reported as
    // ignored.
    if (key == kPasswordKey && !roomFile)
        return QStringLiteral("le mot de passe de la salle n'est lu que dans le fichier %1 : ce réglage est "
                              "ignoré ici.")
            .arg(roomName);
    return {};
}

/// The slips of one settings file, each naming the file and the line. A missing file has none.
QStringList fileSlips(const QString &file, bool roomFile, const QString &roomName)
{
    QFile in(file);
    // An unreadable or missing file gives no slips; read() has already stopped on an AccessError.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Split on "\n" only, with the trailing "\r" chopped below, so files saved with CRLF line ends
    // scan the same.
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    QStringList slips;
    // Carried from line to line; empty means the top of the file, before any section.
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString bare = line.trimmed();
        // Blank lines and comments; Qt takes ";" for a comment, a person "#" as well.
        if (bare.isEmpty() || bare.startsWith(u';') || bare.startsWith(u'#'))
            continue;
        QString slip;
        if (bare.startsWith(u'[')) {
            // Qt opens the section even without its closing bracket.
            const qsizetype close = bare.indexOf(u']');
            // "[a]" has close 2 and gives "a"; "[Réglages" has no bracket, so mid(1, -1) takes the
            // rest, "Réglages".
            section = bare.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (close < 0)
                slip = QStringLiteral("« %1 » : il manque le crochet fermant ].").arg(bare);
        } else {
            slip = lineSlip(bare, section, roomFile, roomName);
        }
        if (!slip.isEmpty())
            slips.append(QStringLiteral("Fichier de réglages %1, ligne %2 : %3")
                             .arg(QDir::toNativeSeparators(file))
                             .arg(i + 1)
                             .arg(slip));
    }
    return slips;
}

} // namespace

QString roomSettingsFile()
{
    // Fixed whatever $XDG_CONFIG_DIRS says, since a pupil can set their own environment.
    return QStringLiteral("/etc/xdg/%1/%1.conf").arg(kName);
}

SettingsFiles SettingsFiles::ofThisUser()
{
    SettingsFiles files;
    files.user = QSettings(QSettings::NativeFormat, QSettings::UserScope, kName, kName).fileName();
    // Empty entries are skipped; with no folder left, /etc/xdg is used.
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders.append(QStringLiteral("/etc/xdg"));
    for (const QString &folder : folders)
        files.system.append(QDir::cleanPath(QStringLiteral("%1/%2/%2.conf").arg(folder, kName)));
    files.room = roomSettingsFile();
    return files;
}

ProgramSettings ProgramSettings::read()
{
    return read(SettingsFiles::ofThisUser());
}

ProgramSettings ProgramSettings::read(const SettingsFiles &files)
{
    ProgramSettings settings;
    // Always the room file, whichever files were read.
    settings.systemFile = files.room;
    const QString roomName = QDir::toNativeSeparators(files.room);

    // The first file that sets a key wins: the user's, the system-wide ones, the room's.
    QStringList order{files.user};
    // Duplicates keep their first position: with $XDG_CONFIG_DIRS unset the system list is the
    // room file itself, so the order is user, room.
    for (const QString &file : files.system + QStringList{files.room}) {
        if (!order.contains(file))
            order.append(file);
    }
    std::vector<std::unique_ptr<QSettings>> read;
    for (const QString &file : order) {
        // An empty name (no user file found) is skipped rather than opened.
        if (file.isEmpty())
            continue;
        auto one = std::make_unique<QSettings>(file, QSettings::IniFormat);
        // A line Qt finds ill-formed is one of the slips below: it stops nothing.
        if (one->status() == QSettings::AccessError) {
            // Returns at once: slips of earlier files stay, every value keeps its default.
            settings.problem = unreadable(file);
            return settings;
        }
        // Only the room file's password line is not reported as misplaced.
        settings.slips += fileSlips(file, file == files.room, roomName);
        read.push_back(std::move(one));
    }
    // nullopt means no file sets the key, which differs from a key set to an empty value.
    const auto firstValue = [&read](const QString &key) -> std::optional<QString> {
        for (const auto &one : read) {
            if (one->contains(key))
                return textValue(*one, key);
        }
        return std::nullopt;
    };
    settings.folder = firstValue(kFolderKey).value_or(QString());
    settings.shared = yesOrNo(firstValue(kSharedKey).value_or(QString())).value_or(false);
    // Left at 100 unless a file sets "taille"; a value fromText refuses gives
    // displaySize::kDesigned.
    if (const std::optional<QString> size = firstValue(kSizeKey))
        settings.displaySize = displaySize::fromText(*size).value_or(displaySize::kDesigned);
    settings.wideLetters = wideOrNormal(firstValue(kSpacingKey).value_or(QString())).value_or(false);
    settings.readAloud = yesOrNo(firstValue(kReadAloudKey).value_or(QString())).value_or(false);
    // Opened on its own so that a "motdepasse" in the user's or another system file is never
    // taken.
    const QSettings room(files.room, QSettings::IniFormat);
    if (room.contains(kPasswordKey))
        settings.roomPassword = textValue(room, kPasswordKey).trimmed();
    return settings;
}

QString displaySizeKey()
{
    return kSizeKey;
}

QString letterSpacingKey()
{
    return kSpacingKey;
}

QString letterSpacingValue(bool wide)
{
    return wide ? kSpacingWide : kSpacingNormal;
}

QString writeUserSetting(const QString &userFile, const QString &key, const QString &value)
{
    const QString name = QDir::toNativeSeparators(userFile);
    const QString folder = QFileInfo(userFile).absolutePath();
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Le dossier « %1 » n'a pas pu être créé.")
            .arg(QDir::toNativeSeparators(folder));
    QSettings settings(userFile, QSettings::IniFormat);
    // Rewriting a file Qt cannot read whole would drop its lines.
    if (settings.status() != QSettings::NoError)
        return unreadable(userFile) + QStringLiteral(" Le réglage n'a pas été enregistré.");
    settings.setValue(key, value);
    settings.sync();
    // sync() is what writes, so its status tells whether the file was saved.
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("Le fichier de réglages « %1 » n'a pas pu être écrit.").arg(name);
    return {};
}

QString slipsText(const ProgramSettings &settings)
{
    return settings.slips.join(u'\n');
}

QString roomPasswordWriteProblem(const QString &systemFile)
{
    const QString name = QDir::toNativeSeparators(systemFile);
    const QFileInfo file(systemFile);
    // For example a folder standing at the file's path.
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
    // An existing file must itself be writable, and the folder must be writable in every case.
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
    // Only a missing folder is made and opened to all; an existing one keeps its permissions, and
    // a failure of either step is reported as not created.
    if (!QFileInfo::exists(folder) &&
        (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kFolderOpenToAll)))
        return QStringLiteral("Le dossier « %1 » n'a pas pu être créé.")
            .arg(QDir::toNativeSeparators(folder));
    {
        // Scoped so that this QSettings is destroyed, with any last sync, before the permissions
        // are changed below.
        QSettings settings(systemFile, QSettings::IniFormat);
        // Rewriting a file Qt cannot read whole would drop its lines: the technician mends it first.
        if (settings.status() != QSettings::NoError)
            return unreadable(systemFile) + QStringLiteral(" Corrigez-le d'abord.");
        settings.setValue(kPasswordKey, setting);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return QStringLiteral("Le fichier de réglages « %1 » n'a pas pu être écrit.")
                .arg(QDir::toNativeSeparators(systemFile));
    }
    // Written under root's umask, which may keep other users out.
    const QFileDevice::Permissions userView =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Keeps the owner, group and other bits already there, adds owner write and read for everyone,
    // and drops the flags that describe the current account before setting.
    QFile::setPermissions(systemFile, (QFile::permissions(systemFile) & ~userView) | kReadableByAll);
    return {};
}
