// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question.h"

#include <QString>
#include <optional>

/// Where the questions of a series come from: the description of the chosen calculation and the
/// question generator. The controller of a series only asks; tests may give scripted questions.
class QuestionSource {
  public:
    virtual ~QuestionSource() = default;
    /// Loads the description of calculation n for a new series. The text of an "Erreur" box,
    /// naming the file and the fault, when the series cannot be played from it.
    virtual std::optional<QString> load(int numCalcul) = 0;
    /// The title of the loaded description, for the results record.
    virtual QString title() const = 0;
    /// Draws the next question of the loaded description; Question::isRight judges a caption.
    virtual Question next() = 0;
};
