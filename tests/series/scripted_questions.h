// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_source.h"

#include <QList>

/// Questions whose right answer sits on a button the test chooses: question i asks "i + 10" and
/// shows 10 + i on that button and 11 + i .. 14 + i on the others, made by the rules "+ 1" .. "+ 4".
class ScriptedQuestions final : public QuestionSource {
  public:
    /// Where the right answer of the next questions goes (button 1 to 5), cycled; 1 when empty.
    QList<int> boutonsJustes;
    std::optional<QString> refus; ///< what load() answers
    int chargements = 0;
    int tirages = 0;
    int dernierNumero = 0;

    std::optional<QString> load(int numCalcul) override
    {
        ++chargements;
        dernierNumero = numCalcul;
        return refus;
    }
    QString title() const override { return QStringLiteral("Ajouter 10"); }
    Question next() override
    {
        const int i = tirages++;
        const int juste = boutonsJustes.isEmpty() ? 1 : boutonsJustes.at(i % boutonsJustes.size());
        Question q;
        q.calculation = QStringLiteral("%1 + 10").arg(i);
        int faux = 11 + i;
        for (int b = 1; b <= 5; ++b) {
            // A wrong proposal n more than the right one is made by the rule "+ n".
            if (b != juste)
                q.rules[static_cast<size_t>(b - 1)] = QStringLiteral("+ %1").arg(faux - 10 - i);
            q.captions[static_cast<size_t>(b - 1)] = QString::number(b == juste ? 10 + i : faux++);
        }
        q.rightButton = juste;
        q.rightNumber = 10 + i;
        q.rightText = QString::number(10 + i);
        return q;
    }
    /// The button holding the right answer of the question on screen.
    int rightButton() const
    {
        return boutonsJustes.isEmpty() ? 1 : boutonsJustes.at((tirages - 1) % boutonsJustes.size());
    }
};
