// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_printout.h"

#include "class_report.h"
#include "class_report_plan.h"
#include "working_folder.h"

#include <algorithm>

namespace {
// kProgramme heads the page. The name column is between 6 and 18 characters wide, blank included.
const QString kProgramme = QStringLiteral("Rapidomath - Didora ruzoza");
constexpr int kLargeurNomMin = 6;
constexpr int kLargeurNomMax = 18;

PrintFont times(double points, bool bold = false, bool underline = false)
{
    return {QStringLiteral("Times New Roman"), points, bold, false, underline};
}

PrintFont courier(bool bold = false)
{
    return {QStringLiteral("Courier New"), 10, bold};
}

/// A column of the table: its heading and one text per pupil, right-aligned in its width; under
/// a plan, the count of pupils who have not reached its goal.
struct Column {
    QString entete;
    QStringList cases;
    int largeur = 0;
    QString pasAtteint;
};

/// The characters of Times New Roman 10 that surely fit across the page: a longer sentence is cut
/// into lines at its blanks, since a printed line is never wrapped.
constexpr int kLargeurPhrase = 95;

// Lines are filled word by word. A line of 90 characters followed by a 6-letter word would reach
// 97 > 95, so the word starts the next line. A single word longer than 95 stands alone, and runs
// of blanks collapse.
QStringList wrapped(const QString &phrase)
{
    QStringList lignes;
    QString ligne;
    for (const QString &mot : phrase.split(u' ', Qt::SkipEmptyParts)) {
        if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > kLargeurPhrase) {
            lignes << ligne;
            ligne.clear();
        }
        ligne += ligne.isEmpty() ? mot : u' ' + mot;
    }
    if (!ligne.isEmpty())
        lignes << ligne;
    return lignes;
}

QString nameInColumn(const QString &nom, int largeur)
{
    // A name longer than width − 1 keeps width − 2 characters plus an ellipsis, so a blank always
    // ends the column. At width 7, "Alexandre" gives "Alexa…" plus one blank, while a 6-letter
    // name stays whole.
    const QString coupe = nom.size() > largeur - 1 ? nom.left(largeur - 2) + QChar(0x2026) : nom;
    return coupe.leftJustified(largeur);
}

QList<Column> columns(const ClassReport &report)
{
    QList<Column> result;
    const QList<int> calculs = reportColumns(report);
    for (qsizetype c = 0; c < calculs.size(); ++c) {
        const int numero = calculs.at(c);
        // Columns at positions below the plan's count of calculations are the plan's. The plan's
        // cell text wins, and the best score serves when there is none.
        const bool duPlan = c < report.plan.calculs.size();
        Column colonne{duPlan ? planColumnHeading(numero) : QString::number(numero), {}, 0, {}};
        for (qsizetype eleve = 0; eleve < report.eleves.size(); ++eleve) {
            if (const auto plan = duPlan ? planCell(report, eleve, numero) : std::nullopt) {
                colonne.cases.append(planCellText(*plan));
                continue;
            }
            const auto cell = report.cell(eleve, numero);
            // A pupil who never played this calculation gets a blank cell, not a 0.
            colonne.cases.append(cell ? QString::number(cell->meilleurBilan) : QString());
        }
        if (duPlan)
            colonne.pasAtteint = QString::number(notReachedCount(report, numero));
        result.append(colonne);
    }
    // The series count always comes last, after every calculation column.
    Column series{QStringLiteral("Séries"), {}, 0, {}};
    for (const PupilReport &eleve : report.eleves)
        series.cases.append(QString::number(eleve.series.size()));
    result.append(series);
    for (Column &c : result) {
        qsizetype largeur = c.entete.size();
        for (const QString &texte : c.cases)
            largeur = std::max(largeur, texte.size());
        largeur = std::max(largeur, c.pasAtteint.size());
        // Headings, cells and the not-reached count all set the width. For example, heading "12"
        // with cells "100" and "85" gives 3 + 2 = 5.
        c.largeur = static_cast<int>(largeur) + 2;
    }
    return result;
}
} // namespace

// One sentence per pupil whose results held unreadable records. The unreadable records of the
// report that no pupil accounts for get a sentence of their own. The result is empty when
// everything was read.
QString unreadableNote(const ClassReport &report)
{
    QStringList phrases;
    // Each file that holds unreadable records, so that the teacher knows where to look.
    int nommes = 0;
    for (const PupilReport &eleve : report.eleves) {
        const int n = eleve.enregistrementsIllisibles;
        if (n == 0)
            continue;
        nommes += n;
        const QString fichier =
            workingFolder::results(eleve.nom).value_or(eleve.nom + QStringLiteral(".txt"));
        phrases
            << (n == 1 ? QStringLiteral("1 enregistrement illisible dans %1 n'a pas été compté.").arg(fichier)
                       : QStringLiteral("%1 enregistrements illisibles dans %2 n'ont pas été comptés.")
                             .arg(n)
                             .arg(fichier));
    }
    // For example, 5 unreadable records in the report with 2 and 1 named leaves 3 in the closing
    // sentence.
    const int autres = report.enregistrementsIllisibles - nommes;
    if (autres == 1)
        phrases << QStringLiteral("1 enregistrement illisible n'a pas été compté.");
    else if (autres > 1)
        phrases << QStringLiteral("%1 enregistrements illisibles n'ont pas été comptés.").arg(autres);
    // These pupils' whole results files failed. They are listed in one sentence, since none of
    // their series counts.
    QStringList eleves;
    for (const PupilReport &eleve : report.eleves) {
        if (eleve.resultatsIllisibles)
            eleves << eleve.nom;
    }
    if (eleves.size() == 1)
        phrases << QStringLiteral("Le fichier de résultats de %1 n'a pas pu être lu : ses séries manquent.")
                       .arg(eleves.first());
    else if (eleves.size() > 1)
        phrases << QStringLiteral("Les fichiers de résultats de %1 n'ont pas pu être lus : leurs séries "
                                  "manquent.")
                       .arg(eleves.join(QStringLiteral(", ")));
    return phrases.join(u' ');
}

Printout classReportPrintout(const ClassReport &report, const QDate &imprime)
{
    Printout printout;
    // The subject also names the PDF copy when no printer takes the job.
    printout.subject = QStringLiteral("Bilan de la classe ") + report.classe;
    printout.lines = {
        {QString(), std::nullopt},
        {kProgramme, times(20, true)},
        {QString(), times(14)},
        {QStringLiteral("Bilan de la classe ") + report.classe, times(14, false, true)},
        {QString(), times(10)},
        {QStringLiteral("Imprimé le ") + imprime.toString(QStringLiteral("dd/MM/yyyy")), times(10)},
        {QStringLiteral("Meilleur bilan sur 100 de chaque élève à chaque calcul joué ; la dernière "
                        "colonne compte ses séries."),
         times(10)},
    };

    // Starting at the minimum minus one makes the width at least 6. A longest name of 10 gives 11,
    // while 25 is capped at 18 and cut with an ellipsis.
    qsizetype plusLong = kLargeurNomMin - 1;
    for (const PupilReport &eleve : report.eleves)
        plusLong = std::max(plusLong, eleve.nom.size());
    if (!report.plan.calculs.isEmpty())
        plusLong = std::max(plusLong, notReachedHeading().size());
    const int largeurNom = static_cast<int>(std::min<qsizetype>(plusLong + 1, kLargeurNomMax));

    // Blocks of columns as wide as the page allows, at least one column each.
    const QList<Column> table = columns(report);
    // Each block takes its first column even when that column alone is wider than the page, so the
    // loop always moves on.
    for (qsizetype debut = 0; debut < table.size();) {
        qsizetype fin = debut;
        int largeur = largeurNom;
        while (fin < table.size() &&
               (fin == debut || largeur + table[fin].largeur <= kLargeurImpressionBilan))
            largeur += table[fin++].largeur;

        // Every block repeats the pupils' names and its own heading row, so each printed part
        // reads alone.
        QString entete = nameInColumn(QStringLiteral("Élève"), largeurNom);
        for (qsizetype c = debut; c < fin; ++c)
            entete += table[c].entete.rightJustified(table[c].largeur);
        printout.lines.append({QString(), times(10)});
        printout.lines.append({entete, courier(true)});
        for (qsizetype eleve = 0; eleve < report.eleves.size(); ++eleve) {
            QString ligne = nameInColumn(report.eleves[eleve].nom, largeurNom);
            for (qsizetype c = debut; c < fin; ++c)
                ligne += table[c].cases[eleve].rightJustified(table[c].largeur);
            printout.lines.append({ligne, courier()});
        }
        // The not-reached row appears only under a plan, aligned under each column's count.
        if (!report.plan.calculs.isEmpty()) {
            QString ligne = nameInColumn(notReachedHeading(), largeurNom);
            for (qsizetype c = debut; c < fin; ++c)
                ligne += table[c].pasAtteint.rightJustified(table[c].largeur);
            printout.lines.append({ligne, courier(true)});
        }
        debut = fin;
    }

    // The plan's sentences are cut at blanks, since a printed line is never wrapped.
    if (const QStringList plan = planExplanation(report); !plan.isEmpty()) {
        printout.lines.append({QString(), times(10)});
        printout.lines.append({QStringLiteral("Plan de travail"), times(12, true)});
        for (const QString &phrase : plan)
            for (const QString &ligne : wrapped(phrase))
                printout.lines.append({ligne, times(10)});
    }
    // Each column number shown in the table is spelled out here with its calculation's title.
    if (const QList<int> calculs = reportColumns(report); !calculs.isEmpty()) {
        printout.lines.append({QString(), times(10)});
        printout.lines.append({QStringLiteral("Calculs"), times(12, true)});
        for (int numero : calculs)
            printout.lines.append(
                {QStringLiteral("%1 : %2").arg(numero).arg(report.title(numero)), times(10)});
    }
    // The note about unreadable records ends the printout, and only when there is one.
    if (const QString illisibles = unreadableNote(report); !illisibles.isEmpty()) {
        printout.lines.append({QString(), times(10)});
        printout.lines.append({illisibles, times(10)});
    }
    return printout;
}
