// SPDX-License-Identifier: GPL-3.0-or-later
#include "trash.h"

#include "folder_lock.h"
#include "lock_holder.h"
#include "text_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>

namespace {

/// The date part of an entry's name; " 2", " 3"... may follow.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");
/// Where the copies stand inside an entry, under their own names: apart from "contenu.txt",
/// which a pupil named "contenu" would otherwise overwrite.
const QString kCopies = QStringLiteral("fichiers");
/// An entry being made; renamed to its date once complete.
const QString kPartialPrefix = QStringLiteral(".en-cours-");
// keep() writes this line into contenu.txt and entries() looks for it to read the description
// back, so both use this one prefix.
const QString kWhatPrefix = QStringLiteral("Quoi : ");

QString inTrash(const QString &name)
{
    return Trash::folderName() + u'/' + name;
}

/// A text that contenu.txt (Windows-1252) can hold: what it cannot is replaced by "?".
QString encodable(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += TextFiles::isEncodable(QString(c)) ? c : QChar(u'?');
    return out;
}

// A name is accepted only when it is exactly the stamp, or the stamp followed by a space and a
// number of at least 2. This is how entries() ignores partial ".en-cours-" folders and any other
// folder put there.
std::optional<QDateTime> stampOf(const QString &entryName)
{
    const QString stamp = entryName.left(kStampFormat.size());
    const QString rest = entryName.mid(kStampFormat.size());
    if (!rest.isEmpty()) {
        bool number = false;
        // " 2" passes. " 1" is below 2, " x" fails toInt and sets number to false, and "x" without
        // a space fails the startsWith test.
        if (!rest.startsWith(u' ') || rest.mid(1).toInt(&number) < 2 || !number)
            return std::nullopt;
    }
    const QDateTime when = QDateTime::fromString(stamp, kStampFormat);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

/// The files of a folder, relative to it, in a stable order.
QStringList filesUnder(const QString &folder)
{
    QStringList names;
    // Hidden and system files are listed too. The sort makes the order independent of the order
    // the folder returns its files in.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

QString cannotKeep(const QString &why)
{
    return QStringLiteral("La copie de ce qui allait être supprimé n'a pas pu être mise dans la corbeille "
                          "(%1) : rien n'a été supprimé.")
        .arg(why);
}

} // namespace

QString Trash::folderName()
{
    return QStringLiteral("Corbeille");
}

QString Trash::contentsName()
{
    return QStringLiteral("contenu.txt");
}

Trash::Result Trash::keep(const QStringList &names, const QString &description, const QDateTime &now) const
{
    FileProblem problem = FileProblem::None;
    // The trash folder is made before the partial folder, so a failure here leaves nothing to
    // clean up.
    if (!m_files.makeFolder(folderName(), &problem))
        return {cannotKeep(describeProblem(problem, folderName())), {}};
    // A random name keeps two unfinished entries apart, even when they start in the same second.
    const QString partial = inTrash(kPartialPrefix + randomToken());
    // Every failure after this point removes the partial folder, so a failed keep() leaves no
    // trace in the trash.
    const auto fail = [&](const QString &why) {
        removeEntry(partial);
        return Result{cannotKeep(why), {}};
    };
    if (!m_files.makeFolder(partial, &problem) || !m_files.makeFolder(partial + u'/' + kCopies, &problem))
        return fail(describeProblem(problem, folderName()));

    QStringList kept;
    for (const QString &name : names) {
        // Missing files are skipped and a name given twice is copied once. Only the files actually
        // copied go into kept, which contenu.txt then lists.
        if (!m_files.present(name) || kept.contains(name))
            continue;
        const std::optional<QByteArray> bytes = m_files.readBytes(name);
        if (!bytes)
            return fail(describeProblem(FileProblem::Unreadable, name));
        const QString copy = partial + u'/' + kCopies + u'/' + name;
        // The copy keeps the file's place: "journal/Léa.csv" goes into a "journal" folder.
        const QString sub = QFileInfo(name).path();
        // A top-level name has the path ".", which needs no subfolder.
        if (sub != QStringLiteral(".") &&
            !m_files.makeFolder(partial + u'/' + kCopies + u'/' + sub, &problem))
            return fail(describeProblem(problem, copy));
        if (!m_files.writeBytes(copy, *bytes))
            return fail(describeProblem(m_files.writeProblem(copy), copy));
        kept.append(name);
    }

    QStringList contents{
        QStringLiteral("Supprimé le %1 à %2")
            .arg(now.toString(QStringLiteral("dd/MM/yyyy")), now.toString(QStringLiteral("HH:mm:ss"))),
        kWhatPrefix + encodable(description),
        QStringLiteral("Par : l'ordinateur %1").arg(encodable(QSysInfo::machineHostName())),
        QStringLiteral("Depuis : le dossier %1")
            .arg(encodable(QDir::toNativeSeparators(m_files.directory()))),
        QStringLiteral("Fichiers gardés (dans le dossier %1) :").arg(kCopies)};
    for (const QString &name : kept)
        contents.append(QStringLiteral("- ") + encodable(name));
    const QString contentsFile = partial + u'/' + contentsName();
    if (!m_files.writeLines(contentsFile, contents))
        return fail(describeProblem(m_files.writeProblem(contentsFile), contentsFile));

    // Complete: it takes its date, the first free one.
    const QString stamp = now.toString(kStampFormat);
    QString entry = inTrash(stamp);
    // The first free name wins. If "stamp" exists, "stamp 2" is tried, then "stamp 3"; this
    // matches stampOf(), which accepts numbers from 2 up.
    for (int n = 2; m_files.present(entry); ++n)
        entry = inTrash(stamp + QStringLiteral(" %1").arg(n));
    // Renaming the whole folder makes the entry appear only once it is complete. The errno of the
    // failed rename goes to writeProblem() to describe it.
    if (std::rename(QFile::encodeName(m_files.path(partial)).constData(),
                    QFile::encodeName(m_files.path(entry)).constData()) != 0)
        return fail(describeProblem(m_files.writeProblem(folderName(), errno), entry));
    return {{}, entry};
}

QList<Trash::Entry> Trash::entries() const
{
    QList<Entry> list;
    // A trash folder reached through a link gives no entries at all.
    if (m_files.leadsOutside(folderName()))
        return list;
    const QDir trash(m_files.path(folderName()));
    // Linked folders are skipped here, and so is any name stampOf() rejects.
    for (const QString &name : trash.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const std::optional<QDateTime> when = stampOf(name);
        if (!when)
            continue;
        Entry entry{inTrash(name), *when, {}, filesUnder(trash.filePath(name + u'/' + kCopies))};
        const QStringList lines =
            m_files.readLines(entry.folder + u'/' + contentsName()).value_or(QStringList());
        for (const QString &line : lines) {
            if (line.startsWith(kWhatPrefix))
                entry.description = line.mid(kWhatPrefix.size());
        }
        list.append(entry);
    }
    // Newest first. Within one second the folder names decide, in descending order: "stamp 3",
    // then "stamp 2", then the plain stamp, because a shorter prefix compares smaller.
    std::sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
        return a.when != b.when ? a.when > b.when : a.folder > b.folder;
    });
    return list;
}

int Trash::purge(const QDateTime &now) const
{
    const QDir trash(m_files.path(folderName()));
    if (!trash.exists() || m_files.leadsOutside(folderName()))
        return 0;
    FolderLock lock(m_files);
    // The lock is only tried. When it is not held at once, nothing is removed and 0 is returned.
    if (lock.tryAcquire() != FolderLock::Outcome::Held)
        return 0;
    int removed = 0;
    // The comparison is strict. With kKeptDays at 60, an entry 61 days old goes, while one 59 days
    // old, or exactly 60 days old to the second, stays.
    const QDateTime limit = now.addDays(-kKeptDays);
    for (const Entry &entry : entries()) {
        if (entry.when < limit && removeEntry(entry.folder))
            ++removed;
    }
    // What a program stopped half-way through a copy left.
    for (const QString &name : trash.entryList({kPartialPrefix + u'*'}, QDir::Dirs | QDir::Hidden))
        removeEntry(inTrash(name));
    return removed;
}

QString Trash::emptyAll() const
{
    FolderLock lock(m_files);
    // Busy becomes FolderBusy; any other outcome that is not Held becomes FolderRefused.
    if (const FolderLock::Outcome outcome = lock.acquire(); outcome != FolderLock::Outcome::Held)
        return describeProblem(outcome == FolderLock::Outcome::Busy ? FileProblem::FolderBusy
                                                                    : FileProblem::FolderRefused,
                               QString());
    if (m_files.leadsOutside(folderName()))
        return describeProblem(FileProblem::LinkOutside, folderName());
    const QDir trash(m_files.path(folderName()));
    // Hidden folders are included, so partial folders go too. Removal stops at the first folder
    // that fails, and the folders after it stay.
    for (const QString &name : trash.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!removeEntry(inTrash(name)))
            return describeProblem(FileProblem::RemoveFailed, inTrash(name));
    }
    return {};
}

bool Trash::removeEntry(const QString &folder) const
{
    // Only a folder of the trash, reached without a link: removeRecursively() removes links
    // it meets without following them.
    if (!folder.startsWith(folderName() + u'/') || folder.contains(QStringLiteral("..")) ||
        m_files.leadsOutside(folderName()) || QFileInfo(m_files.path(folder)).isSymLink())
        return false;
    return QDir(m_files.path(folder)).removeRecursively();
}
