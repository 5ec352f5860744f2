// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal_export.h"

#include "answer_journal.h"
#include "csv_fields.h"
#include "file_problem.h"
#include "name_lists.h"
#include "report_file.h"
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QTextStream>

namespace {

// Zero and one take the singular.
QString plural(qsizetype n, const QString &singulier, const QString &pluriel)
{
    return QString::number(n) + QLatin1Char(' ') + (n > 1 ? pluriel : singulier);
}

} // namespace

JournalExportReading readClassJournals(const TextFiles &files, const QString &classe)
{
    const registryFiles::NameList classes = registryFiles::LireClasses(files);
    // Three checks run in order: the class list must be readable, it must name classe, and the
    // class's pupil list must be readable. Only the second check gives UnknownClass.
    if (classes.illisible)
        return {std::nullopt, ReportProblem::Unreadable};
    if (!classes.noms.contains(classe))
        return {std::nullopt, ReportProblem::UnknownClass};
    const registryFiles::NameList liste = registryFiles::LireEleves(files, classe);
    if (liste.illisible)
        return {std::nullopt, ReportProblem::Unreadable};

    JournalExport journals;
    journals.classe = classe;
    // The byte-order mark tells spreadsheets the file is UTF-8, so accents come out right.
    journals.csv = QByteArrayLiteral("\xEF\xBB\xBF") +
                   (QStringLiteral("Classe;Élève;") + answerJournal::header()).toUtf8() + "\r\n";
    // The class field and its separator are built once and begin every exported line.
    const QString classeCsv = csvFields::text(classe) + u';';
    QStringList vus; // a name listed twice is exported once
    // Silently skips a pupil whose name judgePupil() does not pass as Safe against the class
    // names, and any name already exported.
    for (const QString &nom : liste.noms) {
        // The classes are read once for all pupils: the same rule as workingFolder::journal(files, ...).
        if (safeNames::judgePupil(nom, classes.noms) != safeNames::Verdict::Safe || vus.contains(nom))
            continue;
        vus << nom;
        const std::optional<QString> fichier = workingFolder::journal(nom);
        // A pupil with no journal file is not an error: nothing is exported for that pupil and
        // nothing is reported.
        if (!fichier || !files.present(*fichier))
            continue;
        // When the journal folder leads outside, no journal is read, and each journal present
        // counts as unreadable.
        const std::optional<QByteArray> octets =
            files.leadsOutside(workingFolder::journalFolder()) ? std::nullopt : files.readBytes(*fichier);
        if (!octets) {
            journals.unreadable << *fichier;
            continue;
        }
        const answerJournal::Contents contenu = answerJournal::read(*octets);
        const QString debut = classeCsv + csvFields::text(nom) + u';';
        // Each journal line keeps its own fields after the class and pupil fields and ends in
        // CRLF, like the header.
        for (const JournalLine &ligne : contenu.lines)
            journals.csv += (debut + answerJournal::fields(ligne) + QStringLiteral("\r\n")).toUtf8();
        // lines counts only the lines that were read; damaged ones are summed separately for the
        // command's message.
        journals.lines += int(contenu.lines.size());
        journals.damaged += contenu.damaged;
    }
    return {journals, ReportProblem::UnknownClass};
}

std::optional<QString> classJournalsFileName(const QString &classe)
{
    // "Réponses " + name + ".csv" is no longer than the class's pupil list "ELEVES" + name + ".txt"
    // allows, and no device nor file of the program: the name is judged as the class is.
    if (safeNames::judgeClass(classe) != safeNames::Verdict::Safe)
        return std::nullopt;
    // For a class named CM1, this gives "Réponses CM1.csv".
    return QStringLiteral("Réponses ") + classe + QStringLiteral(".csv");
}

QString writeClassJournals(const TextFiles &files, const QString &chemin, const JournalExport &journals)
{
    // Checks the target before writing any byte, then replaces the file whole.
    if (const QString refus = exportTargetProblem(files, chemin); !refus.isEmpty())
        return refus;
    return writeWholeFile(chemin, journals.csv);
}

int exportClassJournalsCommand(const TextFiles &files, const QString &classe, const QString &fichier,
                               const QString &startFolder, QTextStream &out, QTextStream &err)
{
    const QString laClasse = QStringLiteral("« %1 »").arg(classe);
    const JournalExportReading lecture = readClassJournals(files, classe);
    if (!lecture.journals) {
        // Finds the unreadable file as the report command does: the class list when it fails to
        // read, otherwise the class's pupil list.
        if (lecture.problem == ReportProblem::UnknownClass)
            err << "La classe " << laClasse << " n'est pas dans la liste des classes ("
                << QDir::toNativeSeparators(files.path(workingFolder::classList()))
                << ") : aucune réponse n'a été exportée.\n";
        else
            err << "Les réponses de la classe " << laClasse << " n'ont pas été exportées : "
                << describeProblem(FileProblem::Unreadable,
                                   QDir::toNativeSeparators(files.path(
                                       registryFiles::LireClasses(files).illisible
                                           ? workingFolder::classList()
                                           : workingFolder::pupilList(classe).value_or(QString()))))
                << ".\n";
        return 1;
    }

    QString chemin;
    if (fichier.isEmpty()) {
        const std::optional<QString> nom = classJournalsFileName(classe);
        if (!nom) {
            err << "Le nom de la classe " << laClasse << " ne peut pas servir de nom de fichier : "
                << "indiquez le fichier à écrire après le nom de la classe. Aucune réponse n'a été "
                   "exportée.\n";
            return 1;
        }
        chemin = files.path(*nom);
    } else {
        // A relative fichier is taken from the folder the command started in, and an absolute one
        // is kept as it is, both then cleaned.
        chemin = QDir::cleanPath(QDir(startFolder).absoluteFilePath(fichier));
    }
    const JournalExport &journals = *lecture.journals;
    if (const QString raison = writeClassJournals(files, chemin, journals); !raison.isEmpty()) {
        err << "Les réponses de la classe " << laClasse << " n'ont pas été exportées : " << raison << ".\n";
        return 1;
    }

    out << "Réponses de la classe " << laClasse << " écrites dans " << QDir::toNativeSeparators(chemin)
        << " : " << plural(journals.lines, QStringLiteral("réponse"), QStringLiteral("réponses")) << '.';
    // Damaged lines are told on out with the count. Unreadable journals follow on err, one warning
    // each, and the status stays 0.
    if (journals.damaged > 0)
        out << ' '
            << plural(journals.damaged, QStringLiteral("ligne illisible a été laissée"),
                      QStringLiteral("lignes illisibles ont été laissées"))
            << " de côté.";
    out << '\n';
    for (const QString &journal : journals.unreadable)
        err << "Attention : le fichier " << QDir::toNativeSeparators(files.path(journal))
            << " n'a pas pu être lu ; ses réponses manquent à l'export.\n";
    return 0;
}
