// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "name_rules.h"
#include "sorted_names.h"

#include <QString>
#include <optional>

/// What the class dialog and the pupil dialog decide, without their windows: both keep a sorted
/// list of names, add the edit text to it on "Ajouter" and accept the edit text on "OK" only
/// when it is one of the entries. They differ in the words of their messages and in the rules a
/// name must follow (name_rules.h).
struct NameChoiceTexts {
    QString dejaDansListe; ///< "Ajouter" of a name already in the list
    QString pasTape;       ///< "Ajouter" with an empty edit field
    QString pasClique;     ///< "OK" with an empty edit field
    QString pasAjoute;     ///< "OK" with a name that is not in the list
    QString pasEnregistre; ///< a name added could not be saved; %1 says why
    QString occupe;        ///< a name added waits: another computer holds the folder; %1 says so
    QString
        dejaAilleurs; ///< the question before adding a name another class lists: %1 the name, %2 the class
};

extern const NameChoiceTexts kTextesClasse;
extern const NameChoiceTexts kTextesEleve;

class NameChoice {
  public:
    NameChoice(const NameChoiceTexts &textes, const QStringList &noms, NameRules regles);

    const NameChoiceTexts &texts() const { return m_textes; }
    const SortedNames &list() const { return m_liste; }
    /// True once "Ajouter" has put a name in the list: the file then has news to keep.
    bool nameAdded() const { return !m_ajouts.isEmpty(); }
    /// The names "Ajouter" put in the list, in the order they came: what the file is to gain.
    const QStringList &additions() const { return m_ajouts; }

    struct Addition {
        std::optional<QString> refus = std::nullopt;    ///< the "Erreur" text, when the name was not added
        std::optional<QString> question = std::nullopt; ///< to ask first: the name was not added yet
        int ligne = -1;                                 ///< row of the added name
    };
    /// "Ajouter": the list is searched first, then the empty name is refused, then a name that
    /// may not become a file name; a name another class lists is added only once confirme, after
    /// the question. The dialog empties its edit field whatever the outcome.
    Addition add(const QString &saisie, bool confirme = false);

    /// "OK": the refusal to show, or nullopt when the edit text may be confirmed.
    std::optional<QString> validate(const QString &saisie) const;

  private:
    NameChoiceTexts m_textes;
    SortedNames m_liste;
    NameRules m_regles;
    QStringList m_ajouts;
};
