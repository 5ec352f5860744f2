// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_deletion.h"

#include "text_files.h"
#include "working_folder.h"

#include <QStringList>

namespace {

ResultsDeletion::Issue erreur(const QString &text)
{
    return {ResultsDeletion::Outcome::Error, text};
}
ResultsDeletion::Issue illisible(const QString &file)
{
    return erreur(
        QStringLiteral("Le fichier %1 n'a pas pu être lu ; rien n'a été supprimé après lui.").arg(file));
}
ResultsDeletion::Issue nonReecrit(const QString &file)
{
    return erreur(
        QStringLiteral("Le fichier %1 n'a pas pu être modifié ; rien n'a été supprimé après lui.").arg(file));
}

} // namespace

ResultsDeletion::Issue ResultsDeletion::supprimer(const QString &file) const
{
    if (m_files.remove(file))
        return {};
    return erreur(QStringLiteral("Le fichier %1 n'a pas pu être supprimé ; rien n'a été supprimé après lui.")
                      .arg(file));
}

ResultsDeletion::Issue ResultsDeletion::retirerClasse(const QString &classe) const
{
    const QString classes = workingFolder::classList();
    if (!m_files.exists(classes))
        return {};
    const std::optional<QStringList> lines = m_files.readLines(classes);
    if (!lines)
        return illisible(classes);
    QStringList kept = *lines;
    kept.removeAll(classe);
    if (kept.size() == lines->size())
        return {}; // the class was not listed: the file stays as it is
    // A list file is never left empty: an empty one would read as a class with an empty name.
    if (kept.isEmpty())
        return supprimer(classes);
    return m_files.writeLines(classes, kept) ? Issue{} : nonReecrit(classes);
}

ResultsDeletion::Issue ResultsDeletion::supprimerEleve(const QString &eleve, const QString &classe) const
{
    if (const std::optional<QString> resultats = workingFolder::results(m_files, eleve)) {
        if (const Issue issue = supprimer(*resultats); issue.outcome == Outcome::Error)
            return issue;
    }
    const std::optional<QString> fichierListe = workingFolder::pupilList(classe);
    if (!fichierListe)
        return {};
    const QString &liste = *fichierListe;
    if (!m_files.exists(liste))
        return {};
    const std::optional<QStringList> lines = m_files.readLines(liste);
    if (!lines)
        return illisible(liste);
    QStringList kept = *lines;
    kept.removeAll(eleve);
    if (kept.size() == lines->size())
        return {}; // the pupil was not in the list: nothing to rewrite
    if (!kept.isEmpty())
        return m_files.writeLines(liste, kept) ? Issue{} : nonReecrit(liste);

    // The pupil was the last of the class: the list goes, then the class.
    if (const Issue issue = supprimer(liste); issue.outcome == Outcome::Error)
        return issue;
    if (const Issue issue = retirerClasse(classe); issue.outcome == Outcome::Error)
        return issue;
    return {Outcome::ClassEmptied, {}};
}

ResultsDeletion::Issue ResultsDeletion::supprimerClasse(const QString &classe) const
{
    const std::optional<QString> fichierListe = workingFolder::pupilList(classe);
    if (!fichierListe || !m_files.exists(*fichierListe))
        return {Outcome::NoList, {}};
    const QString &liste = *fichierListe;
    const std::optional<QStringList> eleves = m_files.readLines(liste);
    if (!eleves)
        return illisible(liste);
    for (const QString &eleve : *eleves) {
        // A hand-made line that is no acceptable name ("../x", "CLASSES") names no results file.
        const std::optional<QString> resultats = workingFolder::results(m_files, eleve);
        if (!resultats)
            continue;
        if (const Issue issue = supprimer(*resultats); issue.outcome == Outcome::Error)
            return issue;
    }
    if (const Issue issue = supprimer(liste); issue.outcome == Outcome::Error)
        return issue;
    if (const Issue issue = retirerClasse(classe); issue.outcome == Outcome::Error)
        return issue;
    return {Outcome::ClassEmptied, {}};
}
