// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_choice.h"

#include "safe_names.h"

// The class dialog's messages, in NameChoiceTexts field order. The last field stays empty because
// nameRules::classes() sets no autreClasse, so add() never formats a question for a class.
const NameChoiceTexts kTextesClasse{
    QStringLiteral("Le nom de ta classe est déjà dans la liste !"),
    QStringLiteral("Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"),
    QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !"),
    QStringLiteral("Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !"),
    QStringLiteral("La liste des classes n'a pas pu être enregistrée : %1. La classe est choisie quand même, "
                   "mais elle ne sera plus dans la liste la prochaine fois."),
    QStringLiteral("La liste des classes n'a pas encore été enregistrée : %1. Attendez un instant, puis "
                   "cliquez de nouveau sur OK."),
    QString(), // a class name is never shared
};

// The pupil dialog's messages, in the same field order. Here add() fills dejaAilleurs: %1 gets the
// typed name and %2 the other class found.
const NameChoiceTexts kTextesEleve{
    QStringLiteral("Ton nom est déjà dans la liste !"),
    QStringLiteral("Tu n'as pas tapé ton nom dans la case Nouveau !"),
    QStringLiteral("Tu n'as pas cliqué sur ton nom !"),
    QStringLiteral("Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !"),
    QStringLiteral("La liste des élèves n'a pas pu être enregistrée : %1. Ton nom est choisi quand même, "
                   "mais il ne sera plus dans la liste la prochaine fois."),
    QStringLiteral("La liste des élèves n'a pas encore été enregistrée : %1. Attends un instant, puis "
                   "clique de nouveau sur OK."),
    // A results file is named after the pupil alone: a name in two classes is one file.
    QStringLiteral("%1 est déjà élève de la classe %2 : ses résultats seront communs aux deux classes. "
                   "Voulez-vous l'ajouter quand même ?"),
};

NameChoice::NameChoice(const NameChoiceTexts &textes, const QStringList &noms, NameRules regles)
    : m_textes(textes), m_liste(noms), m_regles(std::move(regles))
{
}

NameChoice::Addition NameChoice::add(const QString &saisie, bool confirme)
{
    // The list check comes before the empty check. So an empty name that is already an entry (an
    // empty line in the file) gets dejaDansListe rather than pasTape.
    if (m_liste.indexExact(saisie) >= 0)
        return {m_textes.dejaDansListe};
    if (saisie.isEmpty())
        return {m_textes.pasTape};
    // A refusal from the rules uses safeNames' wording, not m_textes. The pupil and class rules
    // read the list files on each call.
    if (const safeNames::Verdict verdict = m_regles.juger(saisie); verdict != safeNames::Verdict::Safe)
        return {safeNames::refusalMessage(verdict)};
    // autreClasse is an empty std::function for classes, so this step is skipped there. When
    // confirme is true, as on the second call after a "yes", the question is skipped and the name
    // is added.
    if (!confirme && m_regles.autreClasse) {
        // A question returns with refus unset and ligne still -1: nothing has been added yet.
        if (const std::optional<QString> autre = m_regles.autreClasse(saisie))
            return {std::nullopt, m_textes.dejaAilleurs.arg(saisie, *autre)};
    }
    // m_ajouts keeps the order of arrival for addToList(). The returned ligne is the sorted row
    // where the dialog inserts the name into its combo.
    m_ajouts.append(saisie);
    return {std::nullopt, std::nullopt, m_liste.add(saisie)};
}

// "OK" checks in a different order from add(): emptiness first, then membership, then the rules.
// The rules matter only for names that came in from the file.
std::optional<QString> NameChoice::validate(const QString &saisie) const
{
    if (saisie.isEmpty())
        return m_textes.pasClique;
    if (m_liste.indexExact(saisie) < 0)
        return m_textes.pasAjoute;
    // Only a hand-made list file can hold such a name: it is shown, but never chosen.
    if (const safeNames::Verdict verdict = m_regles.juger(saisie); verdict != safeNames::Verdict::Safe)
        return safeNames::refusalMessage(verdict);
    return std::nullopt;
}
