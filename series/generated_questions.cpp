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

std::optional<QString> GeneratedQuestions::load(int numCalcul)
{
    // A description that cannot give sound questions is refused whole: the previous one stays.
    PlayableDescription jouable = loadPlayableDescription(m_files, m_shippedDir, numCalcul);
    if (!jouable.ok())
        return jouable.error;
    // The first question is drawn now: when none of its draws is sound, the series is refused
    // too. Later in the series, such a question is shown as its last draw made it.
    QuestionGenerator generateur = m_generateur; // the state kept between questions goes on
    const DrawnQuestion premiere = generateur.draw(*jouable.description, m_random);
    if (!premiere.sound())
        return unsoundQuestionsMessage(descriptionFileName(numCalcul), premiere);
    m_description = *jouable.description;
    m_generateur = std::move(generateur);
    m_premiere = premiere.question;
    return std::nullopt;
}

Question GeneratedQuestions::next()
{
    if (m_premiere) {
        Question premiere = std::move(*m_premiere);
        m_premiere.reset();
        return premiere;
    }
    return m_generateur.generate(m_description, m_random);
}
