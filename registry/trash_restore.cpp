// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a trash entry back (Trash::restore).
#include "trash.h"

#include "folder_lock.h"
#include "sorted_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <optional>

namespace {

const QString kListPrefix = QStringLiteral("ELEVES");
const QString kTxt = QStringLiteral(".txt");

// Case is ignored, so the class list is recognised whatever case its file name has.
bool isClassList(const QString &name)
{
    return name.compare(workingFolder::classList(), Qt::CaseInsensitive) == 0;
}

/// The class of a pupil list "ELEVES<class>.txt"; nullopt for any other file.
std::optional<QString> classOfList(const QString &name)
{
    // Only top-level names with the exact case of the prefix count. "ELEVESCM1.txt" gives "CM1".
    // The class list is excluded even when its name fits the pattern.
    if (name.contains(u'/') || !name.startsWith(kListPrefix) || !name.endsWith(kTxt) || isClassList(name))
        return std::nullopt;
    return name.mid(kListPrefix.size()).chopped(kTxt.size());
}

/// The pupil whose results file ("Léa.txt") or journal ("journal/Léa.csv") this is.
std::optional<QString> pupilOf(const QString &name)
{
    // "journal/Léa.csv" gives "Léa" (chopped(4) removes ".csv"), and "Léa.txt" gives "Léa". Pupil
    // lists and the class list are not pupils.
    const QString journal = workingFolder::journalFolder() + u'/';
    if (name.startsWith(journal) && name.endsWith(QStringLiteral(".csv")))
        return name.mid(journal.size()).chopped(4);
    if (!name.contains(u'/') && name.endsWith(kTxt) && !classOfList(name) && !isClassList(name))
        return name.chopped(kTxt.size());
    return std::nullopt;
}

/// One file written back, and what stood there before, to undo it.
struct Write {
    QString name;
    QByteArray bytes;
    std::optional<QByteArray> before; ///< nullopt: the file was not there
};

} // namespace

Trash::Result Trash::restore(const QString &folder) const
{
    // Every refusal ends with the same words, saying that nothing was put back.
    const auto refuse = [](const QString &why) {
        return Result{why + QStringLiteral(" : rien n'a été remis."), {}};
    };
    FolderLock lock(m_files);
    if (const FolderLock::Outcome outcome = lock.acquire(); outcome != FolderLock::Outcome::Held) {
        const QString why = describeProblem(
            outcome == FolderLock::Outcome::Busy ? FileProblem::FolderBusy : FileProblem::FolderRefused, {});
        // The reason from describeProblem() starts the sentence, so its first letter is made upper
        // case.
        return refuse(why.front().toUpper() + why.mid(1));
    }
    const QString copies = folder + QStringLiteral("/fichiers");
    const QDir copiesDir(m_files.path(copies));
    // These checks come after the lock is taken. An entry already restored or emptied from another
    // computer no longer has its copies folder and is refused here.
    if (!folder.startsWith(folderName() + u'/') || folder.contains(QStringLiteral("..")) ||
        m_files.leadsOutside(folder) || !copiesDir.exists())
        return refuse(QStringLiteral("Cette suppression n'est plus dans la corbeille"));

    // The lists as they are now: a pupil whose results come back may not be listed anywhere.
    const std::optional<QStringList> classesNow = m_files.present(workingFolder::classList())
                                                      ? m_files.readLines(workingFolder::classList())
                                                      : QStringList();
    // A missing class list counts as empty, but one that is present and unreadable refuses the
    // restore.
    if (!classesNow)
        return refuse(QStringLiteral("Le fichier %1 n'a pas pu être lu").arg(workingFolder::classList()));
    // Reads every class's pupil list again on each call and compares names ignoring case. Classes
    // that give no list file are skipped, and unreadable lists count as empty.
    const auto listedIn = [&](const QString &pupil) -> std::optional<QString> {
        for (const QString &klass : *classesNow) {
            const std::optional<QString> list = workingFolder::pupilList(klass);
            if (!list)
                continue;
            for (const QString &name : m_files.readLines(*list).value_or(QStringList())) {
                if (name.compare(pupil, Qt::CaseInsensitive) == 0)
                    return klass;
            }
        }
        return std::nullopt;
    };

    QList<Write> results;
    QList<Write> lists;
    std::optional<Write> classList;
    QStringList classesBack;
    QDirIterator it(copiesDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = copiesDir.relativeFilePath(it.next());
        const std::optional<QByteArray> copy = m_files.readBytes(copies + u'/' + name);
        if (!copy)
            return refuse(QStringLiteral("La copie de %1 n'a pas pu être lue").arg(name));
        // Each copy's target is checked before anything is written, so a refusal here leaves the
        // folder untouched.
        if (const FileProblem problem = m_files.changeProblem(name); problem != FileProblem::None) {
            const QString why = describeProblem(problem, name);
            return refuse(why.front().toUpper() + why.mid(1));
        }
        const bool present = m_files.present(name);
        std::optional<QByteArray> before;
        if (present) {
            before = m_files.readBytes(name);
            if (!before)
                return refuse(QStringLiteral("Le fichier %1 n'a pas pu être lu").arg(name));
        }
        const std::optional<QString> klass = classOfList(name);
        // Any file that is neither a pupil list nor the class list is treated as a results file or
        // a journal.
        if (!klass && !isClassList(name)) {
            // A results file or a journal comes back only where nothing stands now.
            if (present)
                return refuse(QStringLiteral("Le fichier %1 existe maintenant (un élève de ce nom a "
                                             "joué depuis la suppression, ou a été remis)")
                                  .arg(name));
            // Only names that pupilOf() recognises are checked against the current lists.
            if (const std::optional<QString> pupil = pupilOf(name)) {
                if (const std::optional<QString> other = listedIn(*pupil))
                    return refuse(QStringLiteral("Le nom %1 est maintenant pris par un élève de la classe %2")
                                      .arg(*pupil, *other));
            }
            results.append({name, *copy, before});
            continue;
        }
        // A list gets back the names it lost, in the lists' order; a list gone comes back whole.
        QByteArray bytes = *copy;
        // Names of the copy that are missing exactly from the current list are added in sorted
        // order. For example, "Léa, Tom" now and "Léa, Zoé" in the copy give "Léa, Tom, Zoé".
        if (present) {
            SortedNames merged(TextFiles::splitLines(TextFiles::decode(*before)));
            bool added = false;
            for (const QString &name : TextFiles::splitLines(TextFiles::decode(*copy))) {
                if (merged.indexExact(name) < 0) {
                    merged.add(name);
                    added = true;
                }
            }
            // A list that gains no name is skipped, unless its class is missing from the class
            // list; then it is kept so that its class is added back below.
            if (!added && !(klass && !classesNow->contains(*klass)))
                continue;
            bytes = TextFiles::encode(TextFiles::linesText(merged.names()));
        }
        if (klass) {
            classesBack.append(*klass);
            lists.append({name, bytes, before});
        } else {
            classList = Write{name, bytes, before};
        }
    }
    // A pupil list back names its class in the class list, even when the class list was not
    // changed by the deletion.
    QStringList missingClasses;
    for (const QString &klass : classesBack) {
        if (!classesNow->contains(klass))
            missingClasses.append(klass);
    }
    if (!missingClasses.isEmpty()) {
        // When the entry holds no class list, the current one (or nothing, when absent) is the
        // base. before records whether it existed, so undo can restore or remove it.
        if (!classList) {
            const std::optional<QByteArray> before = m_files.present(workingFolder::classList())
                                                         ? m_files.readBytes(workingFolder::classList())
                                                         : std::nullopt;
            classList = Write{workingFolder::classList(), before.value_or(QByteArray()), before};
        }
        SortedNames merged(TextFiles::splitLines(TextFiles::decode(classList->bytes)));
        for (const QString &klass : missingClasses) {
            if (merged.indexExact(klass) < 0)
                merged.add(klass);
        }
        classList->bytes = TextFiles::encode(TextFiles::linesText(merged.names()));
    }

    // Written results first, the lists after, the class list last; undone on the first failure.
    QList<Write> writes = results + lists;
    if (classList)
        writes.append(*classList);
    QList<Write> done;
    // Walks the completed writes backwards, rewriting the old bytes or removing files that were
    // not there before. The outcome of each of these writes is not checked.
    const auto undo = [&] {
        for (auto w = done.crbegin(); w != done.crend(); ++w) {
            if (w->before)
                m_files.writeBytes(w->name, *w->before);
            else
                m_files.remove(w->name);
        }
    };
    for (const Write &write : writes) {
        FileProblem problem = FileProblem::None;
        const QString sub = QFileInfo(write.name).path();
        if (sub != QStringLiteral(".") && !m_files.makeFolder(sub, &problem)) {
            undo();
            const QString why = describeProblem(problem, sub);
            return refuse(why.front().toUpper() + why.mid(1));
        }
        if (!m_files.writeBytes(write.name, write.bytes)) {
            // The reason is taken before undo() runs, so it describes the failed write and not a
            // later one.
            const QString why = describeProblem(m_files.writeProblem(write.name), write.name);
            undo();
            return refuse(why.front().toUpper() + why.mid(1));
        }
        done.append(write);
    }
    // The entry leaves the trash only after every write has succeeded; the result of this removal
    // is not checked.
    removeEntry(folder);
    return {{}, folder};
}
