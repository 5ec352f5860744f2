// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout.h"

#include "results_file.h"

namespace {
const QString kProgramme = QStringLiteral("Rapidomath - Didora ruzoza");
// Column headings over the data lines, written as the items they were printed from.
const QString kEnteteDonnees = QStringLiteral("Résultat ") + QStringLiteral("    Bilan           ") +
                               QStringLiteral("Temps             ") + QStringLiteral("Date");

// Every heading font is Times New Roman; only the size and the bold, italic and underline flags
// change from line to line.
PrintFont times(double points, bool bold = false, bool italic = false, bool underline = false)
{
    return {QStringLiteral("Times New Roman"), points, bold, italic, underline};
}

// The data lines are set in a fixed-width font, so the columns of the results file stay aligned on
// paper.
PrintFont courier()
{
    return {QStringLiteral("Courier New"), 12};
}

void appendLines(Printout &printout, const QStringList &texts, const PrintFont &font)
{
    for (const QString &text : texts)
        printout.lines.append({text, font});
}
} // namespace

// Nothing is built when the name is empty or readResults gives no results, so the caller has
// nothing to print.
std::optional<Printout> pupilPrintout(const TextFiles &files, const QString &pupil)
{
    if (pupil.isEmpty())
        return std::nullopt;
    const auto results = readResults(files, pupil);
    if (!results)
        return std::nullopt;

    Printout printout;
    printout.subject = QStringLiteral("Résultats de ") + pupil;
    // The first line is blank and has no font, so it goes out in the device's own font before any
    // heading font is set.
    printout.lines = {
        {QString(), std::nullopt},
        {kProgramme, times(20, true)},
        {QString(), times(14)},
        {QStringLiteral("Résultats de ") + pupil, times(14, false, false, true)},
        {QString(), times(14, false, false, true)},
        {QStringLiteral("Fichier") + QStringLiteral("    Vaziri "), times(10)},
        {kEnteteDonnees, times(10)},
        {QStringLiteral("sur 20") + QStringLiteral("      sur 100"), times(10)},
    };
    appendLines(printout, *results, courier());
    return printout;
}

Printout classPrintout(const TextFiles &files, const QString &className, const PrintedCalculation &calcul)
{
    const QString numberText = QString::number(calcul.numero);
    // With the Menu form, 12 becomes " 12 " and -3 becomes "-3 ", with no leading space; with the
    // File form, 12 stays "12".
    const QString numero =
        calcul.forme == NumberForm::Menu
            ? (calcul.numero < 0 ? QString() : QStringLiteral(" ")) + numberText + QLatin1Char(' ')
            : numberText;

    Printout printout;
    // The subject uses the bare number in both forms, so the PDF copy's file name does not depend
    // on the form.
    printout.subject =
        QStringLiteral("Résultats de la classe %1 pour le calcul %2").arg(className, numberText);
    printout.lines = {
        {QString(), std::nullopt},
        {kProgramme, times(20, true)},
        {QString(), times(20)},
        {numero + QStringLiteral("   ") + calcul.titre, times(16, false, true, true)},
        {QString(), times(12, false, true)},
        {QString(), times(12, true)},
        {kEnteteDonnees, times(10)},
    };
    // A pupil list that cannot be read counts as empty. Each pupil then gets a blank line, an
    // underlined name and that pupil's lines for this calculation.
    for (const QString &pupil : readPupilList(files, className).value_or(QStringList())) {
        printout.lines.append({QString(), times(14)});
        printout.lines.append({QStringLiteral("Résultats de ") + pupil, times(14, false, false, true)});
        appendLines(printout, readCalculationLines(files, pupil, numberText), courier());
    }
    return printout;
}
