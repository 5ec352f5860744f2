// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_report.h"
#include "plan_progress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TextFiles;

// The class report follows the teacher's plan of work: the plan's calculations are its first
// columns, played or not; a pupil whose plan holds the calculation (their group's plan, else the
// class's) gets in its cell where they stand against the goal, with their best score since the
// calculation entered the plan; a pupil whose plan does not hold it gets the ordinary cell, their
// best score. A last line counts, for each calculation of the plan, the pupils who have not
// reached its goal. The window, the printout and the workbook show the same texts.

/// Fills report.plan from the settings of the report's class; with none set, the report is as
/// before. titleOf: the title of a calculation of the plan (its description file's), for the
/// calculations nobody played; problem: why the settings file could not be read, to be shown.
void applyPlan(ClassReport &report, const ClassroomSettings &settings,
               const std::function<QString(int)> &titleOf = {}, const QString &problem = {});

/// applyPlan() with the classroom folder's settings file ("reglages.ini") and the calculations'
/// description files; a damaged settings file leaves the plan out and says why.
void readPlan(const TextFiles &files, ClassReport &report);

/// The columns of the report's table: the plan's calculations, then every other one played, in
/// number order.
QList<int> reportColumns(const ClassReport &report);

/// A pupil's cell in a column of the plan (the item of their plan and where they stand on it);
/// nullopt when their plan does not hold the calculation.
std::optional<PlanItemProgress> planCell(const ClassReport &report, qsizetype eleve, int numCalcul);

/// How many pupils whose plan holds the calculation have not reached its goal.
int notReachedCount(const ClassReport &report, int numCalcul);

/// "atteint", "commencé", "pas commencé".
QString planStatusWord(PlanState state);
/// The text of a plan cell: "95 atteint", "60 commencé", "pas commencé".
QString planCellText(const PlanItemProgress &progress);
/// The heading of a plan column: "Plan 12".
QString planColumnHeading(int numCalcul);
/// The heading of the line of counts.
QString notReachedHeading();
/// The goal of an item: "90 ou plus, 2 séries".
QString goalText(const PlanItem &item);
/// What the plan columns show, in sentences, and each plan with its goals ("Plan de la classe : …",
/// "Plan du groupe « Lecteurs » (Léa, Tom) : …"); empty without a plan.
QStringList planExplanation(const ClassReport &report);
