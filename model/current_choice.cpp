// SPDX-License-Identifier: GPL-3.0-or-later
#include "current_choice.h"

#include "working_folder.h"

CurrentChoice::CurrentChoice(const TextFiles &computerFiles, QObject *parent)
    : QObject(parent), m_computerFiles(computerFiles)
{
    setObjectName(QStringLiteral("CurrentChoice"));
}

ChoiceWrite CurrentChoice::chooseCalculation(int number)
{
    // The number and flag are set before the write and the signal is sent even when it failed, so
    // the choice stands either way.
    m_numCalcul = number;
    m_calculationChosen = true;
    const ChoiceWrite written = EcrireNbFichier();
    emit calculationChosen(m_numCalcul);
    return written;
}

ChoiceWrite CurrentChoice::EcrireNbFichier() const
{
    return workingFolder::writeChosenCalculation(m_computerFiles, m_numCalcul) ? ChoiceWrite::Written
                                                                               : ChoiceWrite::Failed;
}

int CurrentChoice::LireNbFichier()
{
    // A file that yields no number keeps NumCalcul and sends no calculationRead.
    if (const std::optional<int> number = workingFolder::readChosenCalculation(m_computerFiles)) {
        m_numCalcul = *number;
        emit calculationRead(m_numCalcul);
    }
    return m_numCalcul;
}

void CurrentChoice::choosePupil(const QString &name)
{
    m_nomEleve = name;
    emit pupilChosen(m_nomEleve);
}
