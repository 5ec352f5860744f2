// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_results.h"

#include "results_file.h"
#include "text_files.h"
#include "working_folder.h"

#include <QRegularExpression>

QStringList listeResultatsClasse(const TextFiles &files, const QString &className, const QString &numberText)
{
    QStringList items;
    // An unreadable class list gives an empty result. Each pupil adds their name, what
    // lireLignesDuCalcul gives for them, and an empty separator.
    for (const QString &pupil : lireEleves(files, className).value_or(QStringList())) {
        items.append(pupil);
        items.append(lireLignesDuCalcul(files, pupil, numberText));
        items.append(QString());
    }
    return items;
}

QString texteNumeroCalcul(const TextFiles &computerFiles, int numCalcul)
{
    // Only 1 to 99 without a leading zero match, so "07", "100" or an empty first line fall back
    // to numCalcul.
    static const QRegularExpression calculationNumber(QStringLiteral("^[1-9][0-9]?$"));
    const QString firstLine = workingFolder::readChosenCalculationText(computerFiles).value_or(QString());
    if (calculationNumber.match(firstLine).hasMatch())
        return firstLine;
    return QString::number(numCalcul);
}
