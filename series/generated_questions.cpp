// SPDX-License-Identifier: GPL-3.0-or-later
#include "generated_questions.h"

#include "description_check.h"

QuestionsGenerees::QuestionsGenerees(const TextFiles &files, RandomSource &random)
    : QuestionsGenerees(files, random, shippedDescriptionDir())
{
}

QuestionsGenerees::QuestionsGenerees(const TextFiles &files, RandomSource &random, QString shippedDir)
    : m_files(files), m_random(random), m_shippedDir(std::move(shippedDir))
{
}

std::optional<QString> QuestionsGenerees::charger(int numCalcul)
{
    // A description that cannot give sound questions is refused whole: the previous one stays.
    PlayableDescription jouable = loadPlayableDescription(m_files, m_shippedDir, numCalcul);
    if (!jouable.ok())
        return jouable.error;
    m_description = *jouable.description;
    return std::nullopt;
}

QuestionAffichee QuestionsGenerees::suivante()
{
    const Question q = m_generateur.generate(m_description, m_random);
    QuestionAffichee affichee;
    affichee.calcul = q.calculation;
    affichee.propositions = q.captions;
    affichee.bonne.decimale = q.decimal;
    affichee.bonne.nombre = static_cast<int>(q.rightNumber);
    affichee.bonne.texte = q.rightText;
    return affichee;
}
