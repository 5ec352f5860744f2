// SPDX-License-Identifier: GPL-3.0-or-later
#include "generated_questions.h"

#include "description_check.h"

GeneratedQuestions::GeneratedQuestions(const TextFiles &files, RandomSource &random)
    : GeneratedQuestions(files, random, shippedDescriptionDir())
{
}

GeneratedQuestions::GeneratedQuestions(const TextFiles &files, RandomSource &random, QString shippedDir)
    : m_files(files), m_random(random), m_shippedDir(std::move(shippedDir))
{
}

std::optional<QString> GeneratedQuestions::charger(int numCalcul)
{
    // A description that cannot give sound questions is refused whole: the previous one stays.
    PlayableDescription jouable = loadPlayableDescription(m_files, m_shippedDir, numCalcul);
    if (!jouable.ok())
        return jouable.error;
    m_description = *jouable.description;
    return std::nullopt;
}
