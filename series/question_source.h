// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series_rules.h"

#include <QString>
#include <array>
#include <optional>

/// A question as the main window shows it, with what the judge needs.
struct QuestionAffichee {
    QString calcul;                      ///< the caption of lblCalcul
    std::array<QString, 5> propositions; ///< the captions of cmdNombre1 .. cmdNombre5
    regles::BonneReponse bonne;
};

/// Where the questions of a series come from: the description of the chosen calculation and the
/// question generator. The controller of a series only asks; tests may give scripted questions.
class SourceQuestions {
  public:
    virtual ~SourceQuestions() = default;
    /// Loads the description of calculation n for a new series. The text of an "Erreur" box,
    /// naming the file and the fault, when the series cannot be played from it.
    virtual std::optional<QString> charger(int numCalcul) = 0;
    /// The title of the loaded description, for the results record.
    virtual QString titre() const = 0;
    /// Draws the next question of the loaded description.
    virtual QuestionAffichee suivante() = 0;
};
