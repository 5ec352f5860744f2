// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_command.h"

#include "class_report.h"
#include "class_report_csv.h"
#include "class_report_plan.h"
#include "class_report_xlsx.h"
#include "file_problem.h"
#include "name_lists.h"
#include "report_file.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Zero and one take the singular.
QString plural(qsizetype n, const QString &singulier, const QString &pluriel)
{
    return QString::number(n) + QLatin1Char(' ') + (n > 1 ? pluriel : singulier);
}

// Which list could not be read: the class list, else the class's pupil list.
QString unreadableList(const TextFiles &files, const QString &classe)
{
    // Reads the class list again. If that read fails, the class list is named; otherwise the
    // failure was the pupil list of classe.
    if (registryFiles::LireClasses(files).illisible)
        return files.path(workingFolder::classList());
    return files.path(workingFolder::pupilList(classe).value_or(QString()));
}

} // namespace

QString exportSuffix(ExportFormat format)
{
    // Any format other than Xlsx gets "csv".
    return format == ExportFormat::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

QString exportClassReport(const TextFiles &files, const QString &chemin, const ClassReport &report,
                          ExportFormat format)
{
    // Judges the target first, so a refused path writes nothing in either format.
    if (const QString refus = exportTargetProblem(files, chemin); !refus.isEmpty())
        return refus;
    return format == ExportFormat::Xlsx ? writeClassReportXlsx(chemin, report)
                                        : writeClassReportCsv(chemin, report);
}

int exportClassReportCommand(const TextFiles &files, const QString &classe, const QString &fichier,
                             const QString &startFolder, ExportFormat format, QTextStream &out,
                             QTextStream &err)
{
    const QString laClasse = QStringLiteral("« %1 »").arg(classe);
    ReportReading lecture = readClassReport(files, classe);
    // Without a report, UnknownClass gets its own message naming the class list. Every other
    // problem is reported as the unreadable list that unreadableList() finds.
    if (!lecture.report) {
        if (lecture.problem == ReportProblem::UnknownClass)
            err << "La classe " << laClasse << " n'est pas dans la liste des classes ("
                << QDir::toNativeSeparators(files.path(workingFolder::classList()))
                << ") : aucun bilan n'a été écrit.\n";
        else
            err << "Le bilan de la classe " << laClasse << " n'a pas été écrit : "
                << describeProblem(FileProblem::Unreadable,
                                   QDir::toNativeSeparators(unreadableList(files, classe)))
                << ".\n";
        return 1;
    }

    // The workbook follows the plan; the CSV file keeps its columns.
    if (format == ExportFormat::Xlsx)
        readPlan(files, *lecture.report);

    QString chemin;
    if (fichier.isEmpty()) {
        // With no file given, the name is built from the class and the format's suffix, inside the
        // working folder. A class name that cannot serve as a file name stops the command with
        // status 1.
        const std::optional<QString> nom = classReportFileName(classe, exportSuffix(format));
        if (!nom) {
            err << "Le nom de la classe " << laClasse << " ne peut pas servir de nom de fichier : "
                << "indiquez le fichier à écrire après le nom de la classe. Aucun bilan n'a été écrit.\n";
            return 1;
        }
        chemin = files.path(*nom);
    } else {
        // A relative fichier is taken from the folder the command started in, and an absolute one
        // is kept as it is. cleanPath() then folds "." and "..".
        chemin = QDir::cleanPath(QDir(startFolder).absoluteFilePath(fichier));
    }
    const QString nomAffiche = QDir::toNativeSeparators(chemin);
    if (const QString raison = exportClassReport(files, chemin, *lecture.report, format); !raison.isEmpty()) {
        err << "Le bilan de la classe " << laClasse << " n'a pas été écrit : " << raison << ".\n";
        return 1;
    }

    const ClassReport &report = *lecture.report;
    out << "Bilan de la classe " << laClasse << " écrit dans " << nomAffiche << " : "
        << plural(report.recordCount(), QStringLiteral("série"), QStringLiteral("séries")) << '.';
    // Skipped records are told on out as part of the success line. Each pupil whose results could
    // not be read is warned about on err afterwards.
    if (report.enregistrementsIllisibles > 0)
        out << ' '
            << plural(report.enregistrementsIllisibles,
                      QStringLiteral("enregistrement illisible a été laissé"),
                      QStringLiteral("enregistrements illisibles ont été laissés"))
            << " de côté.";
    out << '\n';
    for (const PupilReport &eleve : report.eleves) {
        if (eleve.resultatsIllisibles)
            err << "Attention : le fichier "
                << QDir::toNativeSeparators(files.path(*workingFolder::results(eleve.nom)))
                << " n'a pas pu être lu ; les séries de " << eleve.nom << " manquent au bilan.\n";
    }
    if (!report.plan.problem.isEmpty())
        err << "Attention : " << report.plan.problem << " Le plan de travail manque au classeur.\n";
    // Returns 0 even after warnings about unread results or a missing plan, because the file was
    // written.
    return 0;
}
