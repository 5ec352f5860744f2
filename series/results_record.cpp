// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_record.h"

#include "text_files.h"
#include "working_folder.h"

namespace {
// One blank before a number that is not negative, the sign in its place otherwise.
QString precedeDunBlanc(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// The extra blank that right-aligns a number in a column one character wider than its usual form.
QString aligne(int n, int seuil)
{
    return (n < seuil ? QStringLiteral(" ") : QString()) + precedeDunBlanc(n);
}

QString deuxChiffres(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const QString finDeLigne = QStringLiteral("\r\n");
} // namespace

QString texteEnregistrement(const ResultsRecord &e)
{
    const QString entete = (e.numCalcul < 10 ? QStringLiteral(" ") : QString()) +
                           QString::number(e.numCalcul) + QStringLiteral("    ") + e.titre;
    const QString date = deuxChiffres(e.date.day()) + QLatin1Char('/') + deuxChiffres(e.date.month()) +
                         QLatin1Char('/') + QString::number(e.date.year());
    const QString donnees = aligne(e.nbJustes, 10) + QStringLiteral("  ") + aligne(e.bilan, 100) +
                            QStringLiteral("   ") + aligne(e.nbSecondes, 100) + QStringLiteral("   ") + date;
    return entete + finDeLigne + donnees + finDeLigne + finDeLigne;
}

RecordWrite ajouterEnregistrement(const TextFiles &files, const QString &nomEleve, const ResultsRecord &e)
{
    const std::optional<QString> fichier = workingFolder::results(files, nomEleve);
    if (!fichier)
        return RecordWrite::UnusableName;
    return files.append(*fichier, texteEnregistrement(e)) ? RecordWrite::Written : RecordWrite::Failed;
}
