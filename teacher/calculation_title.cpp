// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_title.h"

#include "text_files.h"

QString titreDuCalcul(const TextFiles &files, int numero)
{
    // Number 7 reads "Fichier 7.txt"; a negative number gets no blank.
    const QString name = QStringLiteral("Fichier%1%2.txt").arg(numero < 0 ? QString() : QStringLiteral(" ")).arg(numero);
    const QStringList lines = files.readLines(name).value_or(QStringList());
    // A missing, unreadable or one-line file gives an empty title.
    return lines.size() >= 2 ? lines.at(1) : QString();
}
