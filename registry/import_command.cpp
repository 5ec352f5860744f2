// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_command.h"

#include "class_list_reader.h"
#include "import_plan.h"

#include <QDir>
#include <QTextStream>

int importPupilsCommand(const TextFiles &files, const QString &fichier, const QString &classe, bool apply,
                        const QString &startFolder, QTextStream &out, QTextStream &err)
{
    // fichier is resolved against startFolder and cleaned, so "../liste.csv" names the list beside
    // that folder; the cleaned path is the one printed.
    const QString path = QDir::cleanPath(QDir(startFolder).absoluteFilePath(fichier));
    // The command always reads names as first name then last name.
    const classListReader::Reading reading =
        classListReader::readFile(path, classListReader::NameOrder::FirstLast);
    if (!reading.problem.isEmpty()) {
        err << reading.problem << " Aucun élève n'a été ajouté.\n";
        return 1;
    }
    // The plan is made even with no class column and no --classe: every line then comes out
    // refused for lack of a class, and the preview shows why.
    const ImportPlan plan = ImportPlan::make(files, reading.rows, classe);
    out << "Fichier " << QDir::toNativeSeparators(path) << " (" << reading.format << ")\n";
    if (!reading.classColumn)
        out << (classe.isEmpty() ? QStringLiteral("Le fichier ne dit pas la classe des élèves : indiquez-la "
                                                  "avec --classe CLASSE.\n")
                                 : QStringLiteral("Tous les élèves vont dans la classe %1.\n").arg(classe));
    out << plan.previewText();
    if (!apply) {
        out << "Rien n'a été écrit : ajoutez --oui pour importer.\n";
        return 0;
    }
    // With nothing to add, the folder is neither locked nor written, and the command still
    // succeeds.
    if (plan.count(ImportPlan::Status::Add) == 0) {
        out << "Aucun élève à ajouter : rien n'a été écrit.\n";
        return 0;
    }
    if (const QString problem = plan.apply(files); !problem.isEmpty()) {
        err << problem << '\n';
        return 1;
    }
    out << "Import fait : " << plan.count(ImportPlan::Status::Add) << " élève(s) ajouté(s).\n";
    return 0;
}
