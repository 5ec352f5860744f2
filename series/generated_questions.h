// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"
#include "question_generator.h"
#include "question_source.h"

#include <optional>

class RandomSource;
class TextFiles;

/// The questions of the program: the description file of the calculation, loaded and checked,
/// and the question generator drawing from the program's random source.
class GeneratedQuestions final : public QuestionSource {
  public:
    GeneratedQuestions(const TextFiles &files, RandomSource &random);
    /// Same, with the folder of the shipped description files given.
    GeneratedQuestions(const TextFiles &files, RandomSource &random, QString shippedDir);

    std::optional<QString> load(int numCalcul) override;
    QString title() const override { return m_description.title; }
    Question next() override;

  private:
    const TextFiles &m_files;
    RandomSource &m_random;
    QString m_shippedDir;
    Description m_description;
    QuestionGenerator m_generateur;
    /// The first question of the series, drawn by load() to refuse a description that cannot
    /// give a sound one.
    std::optional<Question> m_premiere;
};
