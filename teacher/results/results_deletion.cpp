// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_deletion.h"

#include "folder_lock.h"
#include "text_files.h"
#include "trash.h"
#include "working_folder.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace {

using Issue = ResultsDeletion::Issue;
using Outcome = ResultsDeletion::Outcome;

/// One change to the folder, planned before any is made.
struct Step {
    QString file;
    std::optional<QString> text; ///< the lines to write back; nullopt: the file is deleted
    QString what;                ///< what the step does, for the message after a failure
};

QString sentence(const QString &words)
{
    return words.isEmpty() ? words : words.front().toUpper() + words.mid(1);
}

/// Reads what a deletion needs and plans its steps; the first file that cannot be read or
/// changed ends the planning with a refusal, before anything has changed.
class Plan {
  public:
    explicit Plan(const TextFiles &files) : m_files(files) {}

    QList<Step> steps;
    std::optional<QString> refusal;
    QList<std::pair<QString, QString>> kept; ///< each name whose results stay, as listed elsewhere, and where
    qsizetype stepsForPupil = 0;             ///< steps done once the pupil is out of the class's list
    std::optional<qsizetype> stepsForClass;  ///< steps done once the class is gone, if it goes

    bool ok() const { return !refusal; }

    /// The lines of a list file; nullopt when it is missing. A refusal when it cannot be read.
    std::optional<QStringList> read(const QString &file)
    {
        if (!ok() || !m_files.present(file))
            return std::nullopt;
        std::optional<QStringList> lines = m_files.readLines(file);
        if (!lines)
            refuse(FileProblem::Unreadable, file);
        return lines;
    }

    /// The name as another class lists it, and that class, compared without regard to case as a
    /// Windows share would; nullopt when it is listed nowhere else.
    std::optional<std::pair<QString, QString>> listedElsewhere(const QString &pupil, const QString &klass)
    {
        if (!m_others)
            loadOthers(klass);
        for (const auto &[other, pupils] : *m_others) {
            for (const QString &name : pupils) {
                if (name.compare(pupil, Qt::CaseInsensitive) == 0)
                    return std::pair{name, other};
            }
        }
        return std::nullopt;
    }

    /// Deletes the pupil's results file and answer journal, unless the name is listed in another
    /// class: both go, or both stay.
    void deleteResults(const QString &pupil, const QString &klass)
    {
        const std::optional<QString> file = workingFolder::results(m_files, pupil);
        const std::optional<QString> journal = workingFolder::journal(m_files, pupil);
        if (!ok() || !file || !journal)
            return;
        const bool results = m_files.present(*file);
        const bool answers = m_files.present(*journal);
        if (!results && !answers)
            return;
        if (const auto elsewhere = listedElsewhere(pupil, klass)) {
            kept << *elsewhere;
            return;
        }
        if (!ok())
            return;
        for (const Step &step : steps) {
            if (step.file == *file || step.file == *journal)
                return; // a name listed twice
        }
        if (results)
            add(*file, std::nullopt, QStringLiteral("effacer les résultats de %1 (%2)").arg(pupil, *file));
        if (!answers)
            return;
        // The journal is reached through its folder: a link of that folder out of the working
        // folder would make the deletion happen elsewhere.
        if (m_files.leadsOutside(workingFolder::journalFolder()))
            return refuse(FileProblem::LinkOutside, workingFolder::journalFolder());
        add(*journal, std::nullopt,
            QStringLiteral("effacer le journal des réponses de %1 (%2)").arg(pupil, *journal));
    }

    /// Takes the class's line out of "CLASSES.txt"; the file goes when no line is left.
    void removeClass(const QString &klass)
    {
        const QString file = workingFolder::classList();
        const std::optional<QStringList> lines = read(file);
        if (!lines)
            return;
        QStringList left = *lines;
        left.removeAll(klass);
        if (left.size() == lines->size())
            return; // the class was not listed: the file stays as it is
        // A list file is never left empty: an empty one would read as a class with an empty name.
        if (left.isEmpty())
            add(file, std::nullopt,
                QStringLiteral("supprimer la liste des classes (%1), où la classe %2 était la dernière")
                    .arg(file, klass));
        else
            add(file, TextFiles::linesText(left),
                QStringLiteral("retirer la classe %1 de la liste des classes (%2)").arg(klass, file));
    }

    /// Plans a rewrite (text) or a deletion (nullopt), once the file passes every check.
    void add(const QString &file, const std::optional<QString> &text, const QString &what)
    {
        if (!ok())
            return;
        if (const FileProblem problem = m_files.changeProblem(file); problem != FileProblem::None)
            return refuse(problem, file);
        if (text && !TextFiles::isEncodable(*text))
            return refuse(FileProblem::WriteFailed, file);
        steps.append({file, text, what});
    }

    /// The first problem found is the one told.
    void refuse(FileProblem problem, const QString &file)
    {
        if (ok())
            refusal = sentence(describeProblem(problem, file)) + QStringLiteral(" : rien n'a été supprimé.");
    }

  private:
    void loadOthers(const QString &klass)
    {
        m_others.emplace();
        const std::optional<QStringList> classes = read(workingFolder::classList());
        if (!classes)
            return;
        for (const QString &other : *classes) {
            const std::optional<QString> list = workingFolder::pupilList(other);
            if (other == klass || !list)
                continue;
            if (const std::optional<QStringList> pupils = read(*list))
                m_others->append({other, *pupils});
        }
    }

    const TextFiles &m_files;
    std::optional<QList<std::pair<QString, QStringList>>> m_others;
};

/// Makes the planned changes in order, stopping at the first that fails, once every file they
/// remove or rewrite is in the trash (description: what the trash entry says was deleted).
Issue carryOut(const TextFiles &files, const Plan &plan, Outcome success, const QString &description)
{
    Issue issue;
    if (plan.refusal)
        return {Outcome::Error, *plan.refusal, {}, false, false};
    if (!plan.steps.isEmpty()) {
        QStringList touched;
        for (const Step &step : plan.steps)
            touched.append(step.file);
        if (const Trash::Result kept = Trash(files).keep(touched, description); !kept.ok())
            return {Outcome::Error, kept.problem, {}, false, false};
    }
    qsizetype done = 0;
    for (const Step &step : plan.steps) {
        const bool ok = step.text ? files.writeAll(step.file, *step.text) : files.remove(step.file);
        if (!ok) {
            const QString failure = sentence(
                describeProblem(step.text ? FileProblem::WriteFailed : FileProblem::RemoveFailed, step.file));
            if (done == 0)
                return {
                    Outcome::Error, failure + QStringLiteral(" : rien n'a été changé."), {}, false, false};
            issue.outcome = Outcome::Error;
            issue.message = failure + QStringLiteral(".\nCe qui a été fait :");
            for (qsizetype i = 0; i < plan.steps.size(); ++i) {
                if (i == done)
                    issue.message += QStringLiteral("\nCe qui n'a pas été fait :");
                issue.message += QStringLiteral("\n- ") + plan.steps.at(i).what;
            }
            break;
        }
        ++done;
    }
    const bool complete = done == plan.steps.size();
    if (complete)
        issue.outcome = success;
    issue.pupilGone = done >= plan.stepsForPupil;
    issue.classGone = plan.stepsForClass && done >= *plan.stepsForClass;
    if (issue.classGone && complete)
        issue.outcome = Outcome::ClassEmptied;
    return issue;
}

/// The refusal when the folder's lock cannot be had: another computer holds it for longer than a
/// deletion waits, or the folder takes no new file.
Issue lockRefusal(FolderLock::Outcome outcome)
{
    const FileProblem problem =
        outcome == FolderLock::Outcome::Busy ? FileProblem::FolderBusy : FileProblem::FolderRefused;
    return {Outcome::Error,
            sentence(describeProblem(problem, QString())) + QStringLiteral(" : rien n'a été supprimé."),
            {},
            false,
            false};
}

} // namespace

ResultsDeletion::Issue ResultsDeletion::deletePupil(const QString &eleve, const QString &classe) const
{
    // Read, planned and carried out under the lock: the lists planned from are the lists changed.
    FolderLock lock(m_files);
    if (const FolderLock::Outcome outcome = lock.acquire(); outcome != FolderLock::Outcome::Held)
        return lockRefusal(outcome);
    Plan plan(m_files);
    plan.deleteResults(eleve, classe);
    plan.stepsForPupil = plan.steps.size();
    const std::optional<QString> fichierListe = workingFolder::pupilList(classe);
    const std::optional<QStringList> lines = fichierListe ? plan.read(*fichierListe) : std::nullopt;
    if (lines) {
        QStringList left = *lines;
        left.removeAll(eleve);
        if (left.size() != lines->size()) {
            if (!left.isEmpty()) {
                plan.add(*fichierListe, TextFiles::linesText(left),
                         QStringLiteral("retirer %1 de la liste des élèves de la classe %2 (%3)")
                             .arg(eleve, classe, *fichierListe));
                plan.stepsForPupil = plan.steps.size();
            } else {
                // The pupil was the last of the class: the list goes, then the class.
                plan.add(*fichierListe, std::nullopt,
                         QStringLiteral("supprimer la liste des élèves de la classe %1 (%2)")
                             .arg(classe, *fichierListe));
                plan.stepsForPupil = plan.steps.size();
                plan.removeClass(classe);
                plan.stepsForClass = plan.steps.size();
            }
        }
    }
    Issue issue = carryOut(
        m_files, plan, Outcome::Done,
        QStringLiteral("Suppression des résultats de l'élève choisi : %1 (classe %2)").arg(eleve, classe));
    if (!plan.kept.isEmpty() && !plan.refusal) {
        issue.kept = QStringLiteral("Les résultats de %1 ont été gardés, car %2 est aussi dans la liste des "
                                    "élèves de la classe %3.")
                         .arg(eleve, plan.kept.first().first, plan.kept.first().second);
        if (issue.pupilGone && plan.stepsForPupil > 0)
            issue.kept += QStringLiteral(" Seul son nom a été retiré de la liste des élèves de la classe %1.")
                              .arg(classe);
    }
    return issue;
}

ResultsDeletion::Issue ResultsDeletion::deleteClass(const QString &classe) const
{
    const std::optional<QString> fichierListe = workingFolder::pupilList(classe);
    if (!fichierListe)
        return {Outcome::NoList, {}, {}, false, false};
    FolderLock lock(m_files);
    if (const FolderLock::Outcome outcome = lock.acquire(); outcome != FolderLock::Outcome::Held)
        return lockRefusal(outcome);
    if (!m_files.present(*fichierListe))
        return {Outcome::NoList, {}, {}, false, false};
    Plan plan(m_files);
    const std::optional<QStringList> eleves = plan.read(*fichierListe);
    for (const QString &eleve : eleves.value_or(QStringList()))
        plan.deleteResults(eleve, classe);
    plan.add(*fichierListe, std::nullopt,
             QStringLiteral("supprimer la liste des élèves de la classe %1 (%2)").arg(classe, *fichierListe));
    plan.removeClass(classe);
    plan.stepsForClass = plan.steps.size();
    // stepsForPupil stays 0: once anything went, the pupil shown goes with the class.
    Issue issue =
        carryOut(m_files, plan, Outcome::ClassEmptied,
                 QStringLiteral("Suppression des résultats de tous les élèves de la classe %1").arg(classe));
    if (!plan.kept.isEmpty() && !plan.refusal) {
        issue.kept =
            QStringLiteral("Les résultats de ces élèves ont été gardés, car leur nom est aussi dans la "
                           "liste des élèves d'une autre classe :");
        for (const auto &[name, other] : plan.kept)
            issue.kept += QStringLiteral("\n- %1 (classe %2)").arg(name, other);
    }
    return issue;
}
