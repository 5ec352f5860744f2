// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_journals.h"

#include <QString>

// The French texts of the class report's error views: a pupil's wrong answers on a calculation,
// a calculation's wrong answers over the class, and the journal's lines of a cell's tooltip.
namespace errorTexts {

/// A rule as shown: its text, or "règle non notée" for a wrong click the journal names no rule for.
QString ruleName(const QString &rule);
/// "+ 10 : 7 fois".
QString ruleCount(const RuleCount &count);
/// "45 + 9 = 54 — cliqué 64 (+ 10)", each further wrong click after ", puis".
QString missedQuestion(const MissedQuestion &missed);
/// Milliseconds as seconds to the tenth, with a decimal comma: "3,4 s".
QString seconds(qint64 millis);

/// The pupil's detail beside the chart.
QString pupilDetail(const QString &pupil, int numCalcul, const PupilJournal &journal);
/// The calculation over the class: each rule, its count and the pupils who clicked it most.
QString classDetail(int numCalcul, const QString &title, const ClassJournals::ClassView &view);
/// The lines a cell's tooltip gains: the share right at the first try and the median time;
/// empty when the journal holds no series of the calculation.
QString tooltipLines(const CalculationAnswers *answers);

} // namespace errorTexts
