// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_management.h"

#include "class_settings.h"
#include "class_settings_file.h"
#include "file_changes.h"
#include "folder_lock.h"
#include "rename_log.h"
#include "results_merge.h"
#include "safe_names.h"
#include "sorted_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QMap>

namespace {
// Names match case aside everywhere in this file, as on a folder that ignores case: "paul" and
// "Paul" are the same pupil.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first index matching case aside, or -1 when none does.
qsizetype indexAside(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (same(names[i], name))
            return i;
    }
    return -1;
}

/// A list in the dialogs' order, as its file holds it.
QByteArray listBytes(const QStringList &names)
{
    // The names go through SortedNames before being written, so a list's file order does not
    // depend on the order names were added.
    return TextFiles::encode(TextFiles::linesText(SortedNames(names).names()));
}

PupilManagement::Outcome refused(const QString &text)
{
    return {PupilManagement::Outcome::Kind::Refused, text};
}

PupilManagement::Outcome done()
{
    return {PupilManagement::Outcome::Kind::Done, {}};
}

/// The per-pupil settings of the pupil in the class, when set.
std::optional<PracticeOverrides> overridesOf(const ClassroomSettings &settings, const QString &className,
                                             const QString &pupil)
{
    // No setup for the class, or no entry for the pupil in it (case aside), gives nullopt.
    if (const ClassSetup *setup = settings.find(className)) {
        for (const PupilOverrides &p : setup->pupils) {
            if (same(p.pupil, pupil))
                return p.practice;
        }
    }
    return std::nullopt;
}

/// A pupil who changes class: their own settings go with them (unless the new class has some for
/// that name already), their groups stay behind.
void moveSettings(ClassroomSettings &settings, const QString &pupil, const QString &from, const QString &to)
{
    // Own settings are copied only when the pupil has some, a class is given (an empty one means
    // the pupil leaves without joining one), and that class has none for the name yet. Removal
    // from the old class happens in every case.
    if (const std::optional<PracticeOverrides> own = overridesOf(settings, from, pupil);
        own && !to.isEmpty() && !overridesOf(settings, to, pupil))
        settings.edit(to).pupils.append({pupil, *own});
    settings.removePupil(from, pupil);
}
} // namespace

/// The lists, the settings and the log as the folder holds them under the lock, and the changes
/// prepared from them.
struct PupilManagement::Folder {
    // The shared folder, where lists, settings, results and the rename log live.
    const TextFiles &files;
    // This computer's own files, holding only the default class and pupil.
    const TextFiles &computer;
    QStringList classes;
    QMap<QString, QStringList> lists; ///< by class, as "CLASSES.txt" spells it
    ClassroomSettings settings;
    std::optional<QByteArray> settingsBytes; ///< nullopt: no file
    // Only the first failure is kept, by fail.
    QString problem;                         ///< why the folder cannot be changed, in French
    // Nothing is written until apply: every write and removal below is only queued here.
    FileChanges changes;

    Folder(const TextFiles &f, const TextFiles &c) : files(f), computer(c) {}

    /// How every change starts: the folder's lock held, then read. Empty when both went well,
    /// else why not, in French.
    QString holdAndRead(FolderLock &lock);

    // A missing class list means no classes; a class whose list has no file name, or no file, gets
    // an empty list. Any unreadable file or settings parse problem stops the reading with its
    // reason in problem.
    void read()
    {
        const QString classList = workingFolder::classList();
        if (files.present(classList)) {
            const std::optional<QStringList> lines = files.readLines(classList);
            if (!lines)
                return fail(describeProblem(FileProblem::Unreadable, classList));
            classes = *lines;
        }
        for (const QString &className : std::as_const(classes)) {
            const std::optional<QString> list = workingFolder::pupilList(className);
            if (!list || !files.present(*list)) {
                lists.insert(className, {});
                continue;
            }
            const std::optional<QStringList> lines = files.readLines(*list);
            if (!lines)
                return fail(describeProblem(FileProblem::Unreadable, *list));
            lists.insert(className, *lines);
        }
        const QString settingsFile = classSettingsFile::fileName();
        if (files.present(settingsFile)) {
            settingsBytes = files.readBytes(settingsFile);
            if (!settingsBytes)
                return fail(describeProblem(FileProblem::Unreadable, settingsFile));
            classSettingsFile::Reading reading = classSettingsFile::parse(*settingsBytes);
            if (!reading.problem.isEmpty())
                return fail(reading.problem);
            settings = std::move(reading.settings);
        }
    }
    void fail(const QString &why)
    {
        // A later reason never overwrites the first one, so the message names the first failure
        // met.
        if (problem.isEmpty())
            problem = why;
    }

    QStringList allPupils() const
    {
        // A pupil listed in two classes appears twice; the name checks using it only test for
        // presence.
        QStringList pupils;
        for (const QStringList &list : lists)
            pupils += list;
        return pupils;
    }
    /// The class as "CLASSES.txt" spells it, case aside; empty when not listed.
    QString listedClass(const QString &className) const
    {
        // The stored spelling matters: later lookups in lists are by exact key, so "5a" typed by
        // the user finds the list kept as "5A".
        const qsizetype at = indexAside(classes, className);
        return at < 0 ? QString() : classes[at];
    }
    /// The classes whose lists hold the pupil, case aside.
    QStringList classesOf(const QString &pupil) const
    {
        QStringList found;
        // QMap walks its keys in order, so the classes come out sorted by name.
        for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
            if (indexAside(*it, pupil) >= 0)
                found << it.key();
        }
        return found;
    }

    void writeList(const QString &className, const QStringList &names)
    {
        // A class whose list has no file name gets no write, and nothing reports it.
        if (const std::optional<QString> list = workingFolder::pupilList(className))
            changes.write(files, *list, listBytes(names));
    }
    void writeClasses() { changes.write(files, workingFolder::classList(), listBytes(classes)); }
    void writeSettings()
    {
        const QByteArray bytes = classSettingsFile::text(settings);
        // The settings are written only when their text differs from the file, or when there is no
        // file and some class has settings, so an untouched folder never gains an empty settings
        // file.
        if (settingsBytes ? bytes != *settingsBytes : !settings.classes.isEmpty())
            changes.write(files, classSettingsFile::fileName(), bytes);
    }
    /// This computer's default class and pupil, changed by the edit when they name what changes.
    void followDefault(const std::function<bool(QString &className, QString &pupil)> &edit)
    {
        // A missing or unreadable default file leaves nothing to follow. Missing lines read as
        // empty strings, and the file is rewritten only when edit returns true.
        const QString name = workingFolder::defaultPupil();
        const std::optional<QStringList> lines = computer.readLines(name);
        if (!lines)
            return;
        QString className = lines->value(0);
        QString pupil = lines->value(1);
        if (edit(className, pupil))
            changes.write(computer, name, TextFiles::encode(TextFiles::linesText({className, pupil})));
    }
    void log(const renameLog::Entry &entry)
    {
        const QString name = workingFolder::renameLog();
        // The new line is appended to what the log holds; with no log yet it starts from empty.
        const QByteArray before = files.readBytes(name).value_or(QByteArray());
        changes.write(files, name,
                      before + TextFiles::encode(TextFiles::linesText({renameLog::line(entry)})));
    }
    /// A file moved to a new name: written there, then removed here (kept when a folder that
    /// ignores case makes the two names one file).
    void moveFile(const QString &from, const QString &to)
    {
        // A missing source queues nothing. The write comes before the removal, and the removal
        // keeps the file when the two names differ only by case on a folder that ignores case.
        if (!files.present(from))
            return;
        if (const std::optional<QByteArray> bytes = files.readBytes(from)) {
            changes.write(files, to, *bytes);
            changes.remove(files, from, to);
        } else {
            fail(describeProblem(FileProblem::Unreadable, from));
        }
    }
    /// Makes the changes: empty when done, else why nothing changed.
    QString apply()
    {
        // Because every change was queued, a failure here puts the files back as FileChanges
        // describes, and the message names the file that failed.
        if (const std::optional<FileChanges::Failure> failure = changes.apply())
            return describeProblem(failure->problem, failure->file);
        return {};
    }
};

PupilManagement::PupilManagement(const TextFiles &files, const TextFiles &computer)
    : m_files(files), m_computer(computer)
{
}

namespace {
/// The folder's lock, or why it cannot be had.
QString lockProblem(FolderLock &lock)
{
    // Busy and refused locks each get their own message; held gives empty, meaning go on.
    switch (lock.acquire()) {
    case FolderLock::Outcome::Held:
        return {};
    case FolderLock::Outcome::Busy:
        return describeProblem(FileProblem::FolderBusy, {});
    case FolderLock::Outcome::Refused:
        return describeProblem(FileProblem::FolderRefused, {});
    }
    // Reached only for a value outside the three outcomes, which is then treated as held.
    return {};
}

QString because(const QString &what, const QString &why)
{
    // E.g. "La classe 5A n'a pas été renommée" and a reason give "La classe 5A n'a pas été
    // renommée : <reason>."
    return what + QStringLiteral(" : ") + why + QLatin1Char('.');
}
} // namespace

QString PupilManagement::Folder::holdAndRead(FolderLock &lock)
{
    // The lock is taken before reading, and its object lives in the caller for the whole change,
    // so the read and the apply see the same folder.
    if (const QString busy = lockProblem(lock); !busy.isEmpty())
        return busy;
    read();
    return problem;
}

PupilManagement::Outcome PupilManagement::renamePupil(const QString &from, const QString &to, bool confirmed)
{
    const QString what = QStringLiteral("L'élève %1 n'a pas été renommé").arg(from);
    // The compare keeps case, so "paul" to "Paul" is allowed as a case-only rename.
    if (from == to)
        return refused(QStringLiteral("Le nouveau nom est le même que l'ancien !"));
    FolderLock lock(m_files);
    Folder folder(m_files, m_computer);
    if (const QString problem = folder.holdAndRead(lock); !problem.isEmpty())
        return refused(because(what, problem));

    // The new name is judged against the class names, so a pupil cannot take a class's name.
    if (const safeNames::Verdict verdict = safeNames::judgePupil(to, folder.classes);
        verdict != safeNames::Verdict::Safe)
        return refused(safeNames::refusalMessage(verdict));
    const std::optional<QString> fromResults = workingFolder::results(m_files, from);
    const std::optional<QString> toResults = workingFolder::results(m_files, to);
    const std::optional<QString> fromJournal = workingFolder::journal(m_files, from);
    const std::optional<QString> toJournal = workingFolder::journal(m_files, to);
    // A name for which no results or journal file name can be made is refused as reserved.
    if (!fromResults || !toResults || !fromJournal || !toJournal)
        return refused(safeNames::refusalMessage(safeNames::Verdict::Reserved));
    QStringList fromClasses;
    for (auto it = folder.lists.cbegin(); it != folder.lists.cend(); ++it) {
        // The old name must be listed exactly as typed; only classes listing it get their list
        // rewritten.
        if (it->contains(from))
            fromClasses << it.key();
    }
    if (fromClasses.isEmpty())
        return refused(because(what, QStringLiteral("il n'est plus dans aucune liste d'élèves")));

    // A change of case alone names the same files on a Windows share: it is no merge.
    const bool caseOnly = same(from, to);
    QStringList toClasses;
    for (auto it = folder.lists.cbegin(); it != folder.lists.cend(); ++it) {
        for (const QString &name : *it) {
            // In a case-only rename the pupil's own entry is not a clash: from "paul" to "Paul",
            // the list entry "paul" is skipped, but a separate "PAUL" would count.
            if (same(name, to) && !(caseOnly && name == from)) {
                toClasses << it.key();
                break;
            }
        }
    }
    // Files under the new name only mean a merge when the names differ by more than case; with
    // case alone they may be the pupil's own files.
    const bool toFiles = !caseOnly && (m_files.present(*toResults) || m_files.present(*toJournal));
    const bool merge = !toClasses.isEmpty() || toFiles;
    // A merge needs the caller to ask and call again with confirmed true; the message names the
    // class holding the new name, or else its files.
    if (merge && !confirmed) {
        const QString where =
            toClasses.isEmpty()
                ? QStringLiteral("un fichier de résultats porte déjà ce nom")
                : QStringLiteral("%1 est élève de la classe %2").arg(to, toClasses.join(", "));
        return {
            Outcome::Kind::NeedsConfirmation,
            QStringLiteral("Le nom %1 est déjà utilisé : %2.\n\nVoulez-vous réunir les résultats de %3 et "
                           "ceux de %1 ? Ils seront rangés ensemble dans l'ordre des dates, sous le nom %1, "
                           "et le nom %3 disparaîtra des listes.")
                .arg(to, where, from)};
    }

    // Lists: the name replaced (or dropped where the kept pupil is listed already).
    for (const QString &className : std::as_const(fromClasses)) {
        // Every exact "from" goes; the new name is added only if not already there case aside. So
        // in a merge into "Léa", already in the class, the list only loses the old name.
        QStringList names = folder.lists.value(className);
        names.removeAll(from);
        if (indexAside(names, to) < 0)
            names << to;
        folder.writeList(className, names);
    }
    // Results and journal: moved, or merged into the kept pupil's.
    QStringList rewritten;
    if (merge) {
        // Missing kept results count as empty, so the merge then holds only the added records;
        // resultsMerge::records orders both texts together.
        if (m_files.present(*fromResults)) {
            const std::optional<QString> added = m_files.readAll(*fromResults);
            const std::optional<QString> kept =
                m_files.present(*toResults) ? m_files.readAll(*toResults) : std::optional<QString>(QString());
            if (!added || !kept)
                return refused(because(
                    what, describeProblem(FileProblem::Unreadable, added ? *toResults : *fromResults)));
            bool encodable = true;
            const QByteArray bytes = TextFiles::encode(resultsMerge::records(*kept, *added), &encodable);
            // Text that cannot be encoded back is refused with nothing changed, since no write has
            // been queued yet.
            if (!encodable)
                return refused(because(what, describeProblem(FileProblem::Unreadable, *fromResults)));
            folder.changes.write(m_files, *toResults, bytes);
            folder.changes.remove(m_files, *fromResults);
            // These names are handed to m_keep below before anything is rewritten.
            rewritten << *fromResults << *toResults;
        }
        if (m_files.present(*fromJournal)) {
            const std::optional<QByteArray> added = m_files.readBytes(*fromJournal);
            const std::optional<QByteArray> kept = m_files.present(*toJournal)
                                                       ? m_files.readBytes(*toJournal)
                                                       : std::optional<QByteArray>(QByteArray());
            if (!added || !kept)
                return refused(because(
                    what, describeProblem(FileProblem::Unreadable, added ? *toJournal : *fromJournal)));
            folder.changes.write(m_files, *toJournal, resultsMerge::journals(*kept, *added));
            folder.changes.remove(m_files, *fromJournal);
            rewritten << *fromJournal << *toJournal;
        }
    } else {
        // Without a merge the files are moved to the new names, and a missing one is skipped.
        folder.moveFile(*fromResults, *toResults);
        folder.moveFile(*fromJournal, *toJournal);
    }
    // Set by moveFile when a file to move could not be read.
    if (!folder.problem.isEmpty())
        return refused(because(what, folder.problem));

    // Settings: the kept pupil's own groups and settings win in a merge.
    if (merge) {
        // In a merge, where the kept pupil is in some group of a class, the old name leaves every
        // group of that class; where the kept pupil has own settings there, the old name's
        // settings are dropped. renamePupil then renames what remains.
        for (ClassSetup &setup : folder.settings.classes) {
            const bool toGrouped =
                std::any_of(setup.groups.cbegin(), setup.groups.cend(),
                            [&](const PlanGroup &g) { return indexAside(g.pupils, to) >= 0; });
            if (toGrouped) {
                for (PlanGroup &group : setup.groups)
                    group.pupils.removeIf([&](const QString &name) { return same(name, from); });
            }
            if (overridesOf(folder.settings, setup.className, to))
                setup.pupils.removeIf([&](const PupilOverrides &p) { return same(p.pupil, from); });
        }
    }
    folder.settings.renamePupil(from, to);
    folder.writeSettings();
    // The default follows only an exact match of the old name; its class stays.
    folder.followDefault([&](QString &, QString &pupil) {
        if (pupil != from)
            return false;
        pupil = to;
        return true;
    });
    folder.log({renameLog::Kind::Pupil, from, to});

    // m_keep runs only for a merge and before apply; if it fails the rename is refused with no
    // file changed.
    rewritten.removeDuplicates();
    if (merge && m_keep && !rewritten.isEmpty() &&
        !m_keep(rewritten, QStringLiteral("Résultats de %1 réunis avec ceux de %2").arg(from, to)))
        return refused(
            because(what, QStringLiteral("ses fichiers n'ont pas pu être mis de côté avant la réunion")));
    if (const QString failure = folder.apply(); !failure.isEmpty())
        return refused(because(what, failure));
    return done();
}

PupilManagement::Outcome PupilManagement::movePupil(const QString &pupil, const QString &fromClass,
                                                    const QString &toClass, bool confirmed)
{
    const QString what = QStringLiteral("%1 n'a pas changé de classe").arg(pupil);
    // Moving to the same class, case aside, is refused before the lock is taken.
    if (same(fromClass, toClass))
        return refused(QStringLiteral("%1 est déjà dans la classe %2 !").arg(pupil, toClass));
    FolderLock lock(m_files);
    Folder folder(m_files, m_computer);
    if (const QString problem = folder.holdAndRead(lock); !problem.isEmpty())
        return refused(because(what, problem));

    // The source class is resolved to its listed spelling; the pupil must be in its list exactly
    // as given.
    const QString from = folder.listedClass(fromClass);
    if (from.isEmpty() || !folder.lists.value(from).contains(pupil))
        return refused(
            because(what, QStringLiteral("il n'est plus dans la liste de la classe %1").arg(fromClass)));
    QString to = folder.listedClass(toClass);
    // An unlisted destination becomes a new class, judged against every pupil's name, and is added
    // to the class list.
    if (to.isEmpty()) {
        if (const safeNames::Verdict verdict = safeNames::judgeClass(toClass, folder.allPupils());
            verdict != safeNames::Verdict::Safe)
            return refused(safeNames::refusalMessage(verdict));
        to = toClass;
        folder.classes << to;
        folder.writeClasses();
    }
    // As adding the name in the pupil dialog: another class listing it shares its results.
    QStringList others = folder.classesOf(pupil);
    others.removeAll(from);
    // Being listed in another class already means both classes share one results file, so the
    // caller must confirm and call again.
    if (!others.isEmpty() && !confirmed)
        return {Outcome::Kind::NeedsConfirmation,
                QStringLiteral("%1 est déjà élève de la classe %2 : ses résultats seront communs aux deux "
                               "classes. Voulez-vous le changer de classe quand même ?")
                    .arg(pupil, others.first())};

    QStringList left = folder.lists.value(from);
    left.removeAll(pupil);
    folder.writeList(from, left);
    QStringList joined = folder.lists.value(to);
    // A pupil already in the destination list, case aside, leaves it untouched and unwritten.
    if (indexAside(joined, pupil) < 0) {
        joined << pupil;
        folder.writeList(to, joined);
    }
    moveSettings(folder.settings, pupil, from, to);
    folder.writeSettings();
    // The default follows only when both the pupil (exact) and its class (case aside) are the ones
    // moved.
    folder.followDefault([&](QString &className, QString &name) {
        if (name != pupil || !same(className, from))
            return false;
        className = to;
        return true;
    });
    if (const QString failure = folder.apply(); !failure.isEmpty())
        return refused(because(what, failure));
    return done();
}

PupilManagement::Outcome PupilManagement::renameClass(const QString &from, const QString &to)
{
    const QString what = QStringLiteral("La classe %1 n'a pas été renommée").arg(from);
    if (from == to)
        return refused(QStringLiteral("Le nouveau nom est le même que l'ancien !"));
    FolderLock lock(m_files);
    Folder folder(m_files, m_computer);
    if (const QString problem = folder.holdAndRead(lock); !problem.isEmpty())
        return refused(because(what, problem));

    // indexOf compares with case, so the old name must be spelled as the class list holds it.
    const qsizetype at = folder.classes.indexOf(from);
    if (at < 0)
        return refused(because(what, QStringLiteral("elle n'est plus dans la liste des classes")));
    if (const safeNames::Verdict verdict = safeNames::judgeClass(to, folder.allPupils());
        verdict != safeNames::Verdict::Safe)
        return refused(safeNames::refusalMessage(verdict));
    const bool caseOnly = same(from, to);
    const QString fromList = *workingFolder::pupilList(from);
    const QString toList = *workingFolder::pupilList(to);
    // A new name that differs by more than case must not be a listed class or have a list file
    // already; a case-only rename skips this since both names may be one file.
    if (!caseOnly) {
        if (const QString taken = folder.listedClass(to); !taken.isEmpty())
            return refused(QStringLiteral("La classe %1 existe déjà !").arg(taken));
        if (m_files.present(toList))
            return refused(because(what, QStringLiteral("un fichier %1 existe déjà").arg(toList)));
    }

    // The list file moves before the class list changes; an unreadable list refuses the rename
    // with nothing queued for the class list.
    folder.moveFile(fromList, toList);
    if (!folder.problem.isEmpty())
        return refused(because(what, folder.problem));
    // The new name takes the old one's place, and writeClasses sorts the list anyway.
    folder.classes[at] = to;
    folder.writeClasses();
    folder.settings.renameClass(from, to);
    folder.writeSettings();
    // The default class follows only an exact match of the old name.
    folder.followDefault([&](QString &className, QString &) {
        if (className != from)
            return false;
        className = to;
        return true;
    });
    folder.log({renameLog::Kind::Class, from, to});
    if (const QString failure = folder.apply(); !failure.isEmpty())
        return refused(because(what, failure));
    return done();
}

namespace {
/// The passage as the lists give it, or why it cannot be made.
struct Passage {
    // Empty when the passage can be made.
    QString problem;
    // One move for every pupil of each class that changes; an empty destination means the pupil
    // leaves with no class.
    QList<PupilManagement::PassageMove> moves;
    QStringList newClasses;
    // Every source list appears here, emptied or refilled.
    QMap<QString, QStringList> newLists; ///< the lists that change, by class
};

// Each step's source must be listed. An unlisted destination is a new class, judged against all
// pupils and kept once: steps to "6a" and "6A" share the first spelling. Steps whose source and
// destination are the same class are dropped.
Passage plan(const QStringList &classes, const QMap<QString, QStringList> &lists,
             const QList<PupilManagement::ClassStep> &steps)
{
    Passage passage;
    const auto listed = [&classes](const QString &name) {
        const qsizetype at = indexAside(classes, name);
        return at < 0 ? QString() : classes[at];
    };
    QStringList pupils;
    for (const QStringList &list : lists)
        pupils += list;
    QList<PupilManagement::ClassStep> taken; // as "CLASSES.txt" spells them
    for (const PupilManagement::ClassStep &step : steps) {
        const QString from = listed(step.from);
        if (from.isEmpty()) {
            passage.problem =
                QStringLiteral("la classe %1 n'est plus dans la liste des classes").arg(step.from);
            return passage;
        }
        QString to = step.to.isEmpty() ? QString() : listed(step.to);
        if (!step.to.isEmpty() && to.isEmpty()) {
            if (const safeNames::Verdict verdict = safeNames::judgeClass(step.to, pupils);
                verdict != safeNames::Verdict::Safe) {
                passage.problem =
                    QStringLiteral("%1 : %2").arg(step.to, safeNames::refusalMessage(verdict).chopped(2));
                return passage;
            }
            to = step.to;
            if (indexAside(passage.newClasses, to) < 0)
                passage.newClasses << to;
            else
                to = passage.newClasses[indexAside(passage.newClasses, to)];
        }
        if (from != to)
            taken.append({from, to});
    }
    QStringList sources;
    for (const PupilManagement::ClassStep &step : std::as_const(taken))
        sources << step.from;
    for (const PupilManagement::ClassStep &step : std::as_const(taken)) {
        // Each source list starts empty, since its pupils all leave; the loop below may refill it.
        passage.newLists.insert(step.from, passage.newLists.value(step.from));
        for (const QString &pupil : lists.value(step.from))
            passage.moves.append({pupil, step.from, step.to});
    }
    for (const PupilManagement::ClassStep &step : std::as_const(taken)) {
        if (step.to.isEmpty())
            continue;
        QStringList &list = passage.newLists[step.to];
        // A destination that is also a source keeps only arrivals, while any other keeps its old
        // pupils. E.g. 5A to 4A and 4A to 3A: 4A ends with 5A's pupils, 3A with its own plus 4A's
        // old ones.
        if (list.isEmpty() && !sources.contains(step.to))
            list = lists.value(step.to);
        for (const QString &pupil : lists.value(step.from)) {
            if (indexAside(list, pupil) < 0)
                list << pupil;
        }
    }
    return passage;
}
} // namespace

// The preview reads without the lock, so applyPassage plans again under the lock and may find
// something else.
PupilManagement::PassagePreview PupilManagement::previewPassage(const QList<ClassStep> &steps) const
{
    Folder folder(m_files, m_computer);
    folder.read();
    if (!folder.problem.isEmpty())
        return {folder.problem, {}, {}};
    const Passage passage = plan(folder.classes, folder.lists, steps);
    return {passage.problem, passage.moves, passage.newClasses};
}

PupilManagement::Outcome PupilManagement::applyPassage(const QList<ClassStep> &steps)
{
    const QString what = QStringLiteral("Le passage de classe n'a pas été fait");
    FolderLock lock(m_files);
    Folder folder(m_files, m_computer);
    if (const QString problem = folder.holdAndRead(lock); !problem.isEmpty())
        return refused(because(what, problem));
    const Passage passage = plan(folder.classes, folder.lists, steps);
    if (!passage.problem.isEmpty())
        return refused(because(what, passage.problem));

    // New classes are added once, before their lists are written.
    if (!passage.newClasses.isEmpty()) {
        folder.classes += passage.newClasses;
        folder.writeClasses();
    }
    // Emptied source lists are written too, as empty files.
    for (auto it = passage.newLists.cbegin(); it != passage.newLists.cend(); ++it)
        folder.writeList(it.key(), *it);
    // A move with no destination removes the pupil's settings and copies none.
    for (const PassageMove &move : passage.moves)
        moveSettings(folder.settings, move.pupil, move.from, move.to);
    folder.writeSettings();
    // The first matching move decides; a move with no destination leaves the default as it was.
    folder.followDefault([&](QString &className, QString &pupil) {
        for (const PassageMove &move : passage.moves) {
            if (move.pupil == pupil && same(move.from, className) && !move.to.isEmpty()) {
                className = move.to;
                return true;
            }
        }
        return false;
    });
    // Lists, settings and the default change together or, on a failure, not at all.
    if (const QString failure = folder.apply(); !failure.isEmpty())
        return refused(because(what, failure));
    return done();
}
