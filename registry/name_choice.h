// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sorted_names.h"

#include <QString>
#include <optional>

/// What the class dialog and the pupil dialog decide, without their windows: both keep a sorted
/// list of names, add the edit text to it on "Ajouter" and accept the edit text on "OK" only
/// when it is one of the entries. They differ only in the words of their messages.
struct NameChoiceTexts {
    QString dejaDansListe; ///< "Ajouter" of a name already in the list
    QString pasTape;       ///< "Ajouter" with an empty edit field
    QString pasClique;     ///< "OK" with an empty edit field
    QString pasAjoute;     ///< "OK" with a name that is not in the list
    QString pasEnregistre; ///< a name added could not be saved; %1 says why
};

extern const NameChoiceTexts kTextesClasse;
extern const NameChoiceTexts kTextesEleve;

class NameChoice {
  public:
    NameChoice(const NameChoiceTexts &textes, const QStringList &noms);

    const NameChoiceTexts &textes() const { return m_textes; }
    const SortedNames &liste() const { return m_liste; }
    /// True once "Ajouter" has put a name in the list: the file then has news to keep.
    bool nomAjoute() const { return m_liste.taille() > m_lus; }

    struct Addition {
        std::optional<QString> refus; ///< the "Erreur" text, when the name was not added
        int ligne = -1;               ///< row of the added name
    };
    /// "Ajouter": the list is searched first, then the empty name is refused, then a name that
    /// may not become a file name. The dialog empties its edit field whatever the outcome.
    Addition ajouter(const QString &saisie);

    /// "OK": the refusal to show, or nullopt when the edit text may be confirmed.
    std::optional<QString> valider(const QString &saisie) const;

  private:
    NameChoiceTexts m_textes;
    SortedNames m_liste;
    qsizetype m_lus = 0; ///< how many names the file gave
};
