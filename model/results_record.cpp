// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_record.h"

#include "folder_lock.h"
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

RecordWrite appendRecord(const TextFiles &files, const QString &pupil, const ResultsRecord &e)
{
    FolderLock lock(files);
    switch (lock.tryAcquire()) {
    case FolderLock::Outcome::Held:
        break;
    case FolderLock::Outcome::Busy:
        return RecordWrite::Busy;
    case FolderLock::Outcome::Refused:
        return RecordWrite::Failed;
    }
    return appendRecordText(files, pupil, texteEnregistrement(e));
}

RecordWrite appendRecordText(const TextFiles &files, const QString &pupil, const QString &text)
{
    // Judged again now: a class listed since the series began may have made the name a list's.
    const std::optional<QString> fichier = workingFolder::results(files, pupil);
    if (!fichier)
        return RecordWrite::UnusableName;
    return files.append(*fichier, text) ? RecordWrite::Written : RecordWrite::Failed;
}
