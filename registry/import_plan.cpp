// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_plan.h"

#include "folder_lock.h"
#include "name_lists.h"
#include "safe_names.h"
#include "sorted_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <optional>

namespace {

/// The signs that make a spreadsheet read a cell as a formula.
bool formulaSign(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

/// A name made of cells ("Prénom Nom") where a cell, so a word, starts with a formula sign.
bool looksLikeFormula(const QString &name)
{
    // A sign counts only at the start of a word: "Marie-Anne" passes since its '-' follows a
    // letter, while "=Léa" and "Léa -Martin" are caught.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (formulaSign(name.at(i)) && (i == 0 || name.at(i - 1).isSpace()))
            return true;
    }
    return false;
}

// The French reason shown after "classe refusée : " or "nom refusé : "; Safe has none.
QString why(safeNames::Verdict verdict)
{
    using safeNames::Verdict;
    switch (verdict) {
    case Verdict::Safe:
        return {};
    case Verdict::Empty:
        return QStringLiteral("nom vide");
    case Verdict::ForbiddenCharacter:
        return QStringLiteral("caractère interdit (/ \\ : * ? \" < > | ou caractère de contrôle)");
    case Verdict::Reserved:
        return QStringLiteral("nom réservé par le programme ou par Windows");
    case Verdict::PupilResults:
        return QStringLiteral("nom pris par le fichier de résultats d'un élève");
    case Verdict::NotEncodable:
        return QStringLiteral("caractère que les fichiers du programme ne peuvent pas garder");
    case Verdict::TooLong:
        return QStringLiteral("nom trop long");
    }
    return {};
}

// The first class, in folder order, whose list holds the name case aside; nullopt when no list
// does.
std::optional<QString> listedIn(const QList<std::pair<QString, QStringList>> &lists, const QString &name)
{
    for (const auto &[klass, pupils] : lists) {
        for (const QString &pupil : pupils) {
            if (pupil.compare(name, Qt::CaseInsensitive) == 0)
                return klass;
        }
    }
    return std::nullopt;
}

} // namespace

QString ImportPlan::safeReplacement(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        // Characters forbidden in file names become "-", so "CE1/CE2" gives "CE1-CE2".
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) {
            out += u'-';
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            // Control and format characters become spaces, which simplified() below folds away.
            out += u' ';
        } else if (TextFiles::isEncodable(QString(c))) {
            out += c;
        } else if (const qsizetype at = QStringLiteral("ıłŁđĐħ").indexOf(c); at >= 0) {
            // Letters without a decomposition, as their base letter.
            out += QStringLiteral("ilLdDh").at(at);
        } else {
            // "ș" becomes "s"; what has no base letter is dropped.
            const QString base = QString(c).normalized(QString::NormalizationForm_KD);
            // NFKD splits "ș" into "s" and a combining mark, and the "s" is kept when the files'
            // encoding holds it; a character with no decomposition comes back as itself and is
            // dropped.
            if (!base.isEmpty() && TextFiles::isEncodable(base.left(1)) && base.at(0) != c)
                out += base.at(0);
        }
    }
    // Formula signs at the start of each word (each cell the name was made of) go.
    QString kept;
    // Runs after the replacements, so "/Léa" becomes "-Léa" and then "Léa"; a sign inside a word,
    // as in "Marie-Anne", stays.
    for (const QChar c : out.simplified()) {
        if (!(formulaSign(c) && (kept.isEmpty() || kept.back().isSpace())))
            kept += c;
    }
    out = kept.simplified();
    return out.trimmed();
}

ImportPlan ImportPlan::make(const TextFiles &files, const QList<classListReader::Row> &rows,
                            const QString &chosenClass)
{
    ImportPlan plan;
    plan.m_chosenClass = chosenClass;
    // The folder's classes and each class's pupils are read once here; judge() and newClasses()
    // compare against this snapshot.
    plan.m_classesNow = registryFiles::LireClasses(files).noms;
    for (const QString &klass : plan.m_classesNow)
        plan.m_listsNow.append({klass, registryFiles::LireEleves(files, klass).noms});
    for (const classListReader::Row &row : rows) {
        Line line;
        line.line = row.line;
        line.nameRead = row.name;
        line.classRead = row.classe;
        line.name = row.name;
        // A row without a class takes chosenClass, which may itself be empty and then gets the
        // line refused.
        line.classe = row.classe.isEmpty() ? chosenClass : row.classe;
        // Offered at once: the teacher sees the replacement and may edit it. A name too long or
        // reserved gets none: no cut or change of it would be the child's name.
        const auto replaceable = [](const QString &name, safeNames::Verdict verdict) {
            // Only a formula-looking name or a verdict that safeReplacement() can cure gets a
            // replacement; other refusals keep the name read.
            return looksLikeFormula(name) || verdict == safeNames::Verdict::ForbiddenCharacter ||
                   verdict == safeNames::Verdict::NotEncodable;
        };
        if (replaceable(line.name, safeNames::judgePupil(line.name)))
            line.name = safeReplacement(line.name);
        if (replaceable(line.classe, safeNames::judgeClass(line.classe)))
            line.classe = safeReplacement(line.classe);
        plan.m_lines.append(line);
    }
    plan.judge();
    return plan;
}

void ImportPlan::edit(qsizetype row, const QString &name, const QString &classe)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // Edits are simplified like the reader's rows, and every line is judged again since one change
    // can make or clear a duplicate on another line.
    m_lines[row].name = name.simplified();
    m_lines[row].classe = classe.simplified();
    judge();
}

void ImportPlan::judge()
{
    // Every pupil of the folder, whatever its class, for judging class names.
    QStringList allPupils;
    for (const auto &list : m_listsNow)
        allPupils += list.second;
    // Pupil names are judged against the folder's classes together with those the file would
    // create, compared case aside.
    QStringList classes = m_classesNow;
    for (const Line &line : m_lines) {
        if (!line.classe.isEmpty() && !classes.contains(line.classe, Qt::CaseInsensitive))
            classes.append(line.classe);
    }
    // Only lines already found addable go in, so of two equal names the earlier line is added and
    // the later refused.
    QList<std::pair<QString, QString>> seen; // name, class of the lines to add so far
    for (Line &line : m_lines) {
        // Every line starts refused and stays so at the first failed check, in this order: no
        // class, formula, class, name, already there, in another class, duplicate.
        line.status = Status::Refused;
        line.reason.clear();
        // Tells, on a refusal or replacement, that the file's own cell looked like a formula even
        // when the replacement no longer does.
        const QString formula = looksLikeFormula(line.nameRead) || looksLikeFormula(line.classRead)
                                    ? QStringLiteral(" (commence comme une formule de tableur)")
                                    : QString();
        if (line.classe.isEmpty()) {
            line.reason = QStringLiteral("pas de classe : choisissez la classe des élèves");
            continue;
        }
        // Tests the current values, so a teacher who types "=x" into the table is refused here.
        if (looksLikeFormula(line.name) || looksLikeFormula(line.classe)) {
            line.reason = QStringLiteral("un mot commence par =, +, - ou @ (formule de tableur)");
            continue;
        }
        if (const auto verdict = safeNames::judgeClass(line.classe, allPupils);
            verdict != safeNames::Verdict::Safe) {
            line.reason = QStringLiteral("classe refusée : ") + why(verdict);
            continue;
        }
        if (const auto verdict = safeNames::judgePupil(line.name, classes);
            verdict != safeNames::Verdict::Safe) {
            line.reason = QStringLiteral("nom refusé : ") + why(verdict) + formula;
            continue;
        }
        // The class as the folder writes it, when it has it in another case.
        for (const QString &klass : m_classesNow) {
            // The folder's spelling wins: a file's "ce1" goes to "CE1", and the line then counts
            // as replaced, its reason naming "ce1".
            if (klass.compare(line.classe, Qt::CaseInsensitive) == 0)
                line.classe = klass;
        }
        const QStringList *inClass = nullptr;
        for (const auto &list : m_listsNow) {
            // An exact match suffices now that the class has the folder's case; a class the folder
            // lacks finds no list.
            if (list.first == line.classe)
                inClass = &list.second;
        }
        if (inClass && inClass->contains(line.name, Qt::CaseInsensitive)) {
            line.status = Status::AlreadyThere;
            continue;
        }
        // Reached only when the class's own list lacks the name, so a class found here is another
        // one.
        if (const std::optional<QString> other = listedIn(m_listsNow, line.name)) {
            line.reason = QStringLiteral("déjà dans la classe %1 : deux élèves auraient les mêmes résultats")
                              .arg(*other);
            continue;
        }
        bool duplicate = false;
        // The class is ignored: the same name twice in the file is refused even in two different
        // classes, as it is for a pupil already in another class.
        for (const auto &[name, klass] : seen)
            duplicate = duplicate || name.compare(line.name, Qt::CaseInsensitive) == 0;
        if (duplicate) {
            line.reason = QStringLiteral("en double dans le fichier");
            continue;
        }
        seen.append({line.name, line.classe});
        line.status = Status::Add;
        // When only the class was replaced, the reason names the class read; otherwise it names
        // the name read, e.g. "remplace « CE1/CE2 »".
        if (line.replaced())
            line.reason = QStringLiteral("remplace « %1 »%2")
                              .arg(line.classe != line.classRead && !line.classRead.isEmpty() &&
                                           line.name == line.nameRead
                                       ? line.classRead
                                       : line.nameRead,
                                   formula);
    }
}

qsizetype ImportPlan::count(Status status) const
{
    return std::count_if(m_lines.cbegin(), m_lines.cend(),
                         [status](const Line &l) { return l.status == status; });
}

QStringList ImportPlan::newClasses() const
{
    QStringList classes;
    // Compared exactly, which holds because judge() already gave known classes the folder's case.
    for (const Line &line : m_lines) {
        if (line.status == Status::Add && !m_classesNow.contains(line.classe) &&
            !classes.contains(line.classe))
            classes.append(line.classe);
    }
    return classes;
}

QString ImportPlan::previewText() const
{
    QString text;
    const auto section = [&](Status status, const QString &title) {
        text += QStringLiteral("%1 : %2\n").arg(title).arg(count(status));
        for (const Line &line : m_lines) {
            if (line.status != status)
                continue;
            text += QStringLiteral("  ligne %1 : %2")
                        .arg(line.line)
                        .arg(status == Status::Refused && line.name.isEmpty() ? line.nameRead : line.name);
            if (!line.classe.isEmpty())
                text += QStringLiteral(" (classe %1)").arg(line.classe);
            if (!line.reason.isEmpty())
                text += QStringLiteral(" : ") + line.reason;
            text += u'\n';
        }
    };
    section(Status::Add, QStringLiteral("Elèves à ajouter"));
    section(Status::AlreadyThere, QStringLiteral("Elèves déjà dans leur classe"));
    section(Status::Refused, QStringLiteral("Noms refusés"));
    if (const QStringList classes = newClasses(); !classes.isEmpty())
        text += QStringLiteral("Classes à créer : %1\n").arg(classes.join(QStringLiteral(", ")));
    return text;
}

QString ImportPlan::apply(const TextFiles &files) const
{
    // The lock lives until apply() returns and covers every read and write below; Busy is reported
    // as such, any other outcome as refused.
    FolderLock lock(files);
    if (const FolderLock::Outcome outcome = lock.acquire(); outcome != FolderLock::Outcome::Held)
        return describeProblem(outcome == FolderLock::Outcome::Busy ? FileProblem::FolderBusy
                                                                    : FileProblem::FolderRefused,
                               {}) +
               QStringLiteral(" : aucun élève n'a été ajouté.");
    const auto refuse = [](FileProblem problem, const QString &file) {
        const QString why = describeProblem(problem, file);
        // describeProblem()'s text is capitalised to start the sentence.
        return why.front().toUpper() + why.mid(1) + QStringLiteral(" : aucun élève n'a été ajouté.");
    };

    // Each list as the file holds it now, with the names added.
    struct Change {
        QString file;
        QStringList names;
        std::optional<QByteArray> before;
    };
    QList<Change> changes;
    // Index of the file's entry in changes, reading the file the first time; nullopt only when it
    // exists but can't be read. A missing file starts empty with no before, so a rollback removes
    // it.
    const auto changeOf = [&](const QString &file) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < changes.size(); ++i) {
            if (changes.at(i).file == file)
                return i;
        }
        if (files.present(file)) {
            const std::optional<QByteArray> before = files.readBytes(file);
            if (!before)
                return std::nullopt;
            changes.append({file, TextFiles::splitLines(TextFiles::decode(*before)), before});
        } else {
            changes.append({file, {}, std::nullopt});
        }
        return changes.size() - 1;
    };
    const QString classList = workingFolder::classList();
    // Read first so the class list is always changes[0], which the loop adds classes to.
    if (!changeOf(classList))
        return refuse(FileProblem::Unreadable, classList);
    for (const Line &line : m_lines) {
        if (line.status != Status::Add)
            continue;
        const std::optional<QString> list = workingFolder::pupilList(line.classe);
        // A class for which no list file can be named is refused as a failed write, with nothing
        // written.
        if (!list)
            return refuse(FileProblem::WriteFailed, line.classe);
        const std::optional<qsizetype> at = changeOf(*list);
        if (!at)
            return refuse(FileProblem::Unreadable, *list);
        // Compared case aside against the list as read under the lock, so a name another computer
        // added since the plan was made isn't added twice.
        if (!changes[*at].names.contains(line.name, Qt::CaseInsensitive))
            changes[*at].names.append(line.name);
        if (!changes[0].names.contains(line.classe))
            changes[0].names.append(line.classe);
    }
    // The lists in the dialogs' order; unchanged files are left alone.
    QList<Change> writes;
    // Backwards, so every pupil list is written before the class list, and a failed list leaves
    // CLASSES.txt as it was.
    for (qsizetype i = changes.size() - 1; i >= 0; --i) { // the class list last
        Change change = changes.at(i);
        change.names = SortedNames(change.names).names();
        const QByteArray bytes = TextFiles::encode(TextFiles::linesText(change.names));
        // A file whose sorted, encoded text equals its current bytes is skipped, e.g. when every
        // name added was already there.
        if (change.before == bytes)
            continue;
        // Every file's change problem is asked before the first write, so a refusal here leaves
        // all files as they were.
        if (const FileProblem problem = files.changeProblem(change.file); problem != FileProblem::None)
            return refuse(problem, change.file);
        writes.append(change);
    }
    QList<Change> done;
    for (const Change &change : writes) {
        if (!files.writeLines(change.file, change.names)) {
            // Asked before the rollback so the reason is the failed write's.
            const FileProblem problem = files.writeProblem(change.file);
            // Files already written get their old bytes back, or are removed when they did not
            // exist before; the rollback's own results aren't checked.
            for (const Change &back : done) {
                if (back.before)
                    files.writeBytes(back.file, *back.before);
                else
                    files.remove(back.file);
            }
            return refuse(problem, change.file);
        }
        done.append(change);
    }
    return {};
}
