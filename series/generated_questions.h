// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"
#include "question_generator.h"
#include "question_source.h"

class RandomSource;
class TextFiles;

/// The questions of the program: the description file of the calculation, loaded and checked,
/// and the question generator drawing from the program's random source.
class GeneratedQuestions final : public QuestionSource {
  public:
    GeneratedQuestions(const TextFiles &files, RandomSource &random);
    /// Same, with the folder of the shipped description files given.
    GeneratedQuestions(const TextFiles &files, RandomSource &random, QString shippedDir);

    std::optional<QString> charger(int numCalcul) override;
    QString titre() const override { return m_description.title; }
    Question suivante() override { return m_generateur.generate(m_description, m_random); }

  private:
    const TextFiles &m_files;
    RandomSource &m_random;
    QString m_shippedDir;
    Description m_description;
    QuestionGenerator m_generateur;
};
