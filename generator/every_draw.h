// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every question a description can ask, one at a time: EveryDraw gives the generator each
// combination of the draw outcomes that matter for the kind code, as an odometer does. The
// description check walks the main operands of a generic kind with it, and the test over the
// shipped files walks every kind.

#include "draws.h"
#include "kind_code.h"
#include "question_generator.h"

#include <QList>
#include <QString>

/// The plan of a kind code (its row of letteredKinds()); a generic code reads the main operand
/// only.
DrawPlan drawPlanFor(const QString &kindCode);

/// The outcomes of the draws, combination after combination. The main operand takes every value
/// of `mains` (its first only when the plan does not read it); the placement draws are always
/// 0, so button i shows proposal i: the right answer on the first button, then the four wrong
/// proposals in order.
class EveryDraw final : public Draws {
  public:
    EveryDraw(const DrawPlan &plan, OperandRange mains);

    qint64 floorTimes(Decimal m) override;

    /// Moves to the next combination; false once every combination was given.
    bool advance();

    /// Draws the generator made for the last question, and those the plan expects (its operand
    /// draws and five for the placement): a difference means the plan is out of date.
    qsizetype drawsMade() const { return m_index; }
    qsizetype drawsExpected() const { return m_walked.size() + 5; }

    /// The operands of the last question, for a message ("N = 45, d1 = 3, ...").
    QString describe() const;

    /// The chance that random draws give the last combination: the product, over the draws
    /// walked, of one over the number of outcomes the draw accepts. Summed over a whole walk it
    /// gives 1, so the share of the questions that have some property is the sum of the weights
    /// of those that have it. (Exact for whole bounds, as the shipped files have.)
    double weight() const;

  private:
    DrawPlan m_plan;
    qint64 m_lastMain; // the last outcome of the main draw
    QList<qint64> m_min;
    QList<bool> m_walked;
    QList<qint64> m_chosen;
    QList<qint64> m_last; // the last outcome of each draw chosen so far
    qsizetype m_index = 0;
};
