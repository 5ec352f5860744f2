// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_fixture.h"

#include "name_lists.h"
#include "results_record.h"
#include "text_files.h"

#include <QStringList>

bool writeReportClass(const QString &dossier, const ClassSize &taille)
{
    const TextFiles files(dossier);
    const QString classe = QStringLiteral("CM1");
    QStringList eleves;
    for (int p = 0; p < taille.eleves; ++p)
        eleves << QStringLiteral("Élève %1").arg(p + 1, 2, 10, QLatin1Char('0'));
    if (!registryFiles::EcrireClasses(files, {classe}) || !registryFiles::EcrireEleves(files, classe, eleves))
        return false;
    // Titles are indexed by calculation number: index 0 is an empty placeholder, and calculation c
    // finds its title at titres.at(c).
    QStringList titres{QString()};
    for (int c = 1; c <= taille.calculs; ++c)
        titres << QStringLiteral("Calcul %1 : ajouter des dizaines à des nombres de 3 chiffres").arg(c);
    for (int p = 0; p < taille.eleves; ++p) {
        QString texte;
        // r advances once per record, so the values cycle: nbJustes 10 to 20, bilan -10 to 100
        // ((r*7)%111 is 0..110), seconds 45 to 244, months 1 to 12, days 1 to 28 (valid in every
        // month). For example, r=0 gives 10 right, bilan -10, 45 s and 1 January.
        int r = p; // each pupil's scores start elsewhere
        for (int s = 0; s < taille.seriesParCalcul; ++s) {
            // The calculation loop is inside the series loop, so a file holds series 1 of every
            // calculation, then series 2, and so on.
            for (int c = 1; c <= taille.calculs; ++c, ++r) {
                ResultsRecord e;
                e.numCalcul = c;
                e.titre = titres.at(c);
                e.nbJustes = 10 + r % 11;
                e.bilan = -10 + (r * 7) % 111;
                e.nbSecondes = 45 + (r * 13) % 200;
                e.date = QDate(2026, 1 + r % 12, 1 + r % 28);
                texte += resultsRecord::text(e);
            }
        }
        // Stops at the first pupil whose file fails, and the files already written stay.
        if (!files.writeAll(eleves.at(p) + QStringLiteral(".txt"), texte))
            return false;
    }
    return true;
}
