// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

/// What the window "Réglages de la classe" changes in one class's setup, without the window: the
/// class's plan and its groups' plans, who is in which group, and the practice settings at the
/// class, calculation and pupil levels. "OK" then puts the result into the settings as the file
/// holds them (applyTo), leaving every other class as it is.
///
/// A plan is named by an index: kClassPlan for the class's own, 0.. for its groups in order.
class ClassSettingsEdit {
  public:
    static constexpr int kClassPlan = -1;

    /// pupils: the names the class list offers (names that may not become file names left out).
    /// today: the day a calculation added now enters its plan.
    ClassSettingsEdit(ClassSetup setup, QStringList pupils, QDate today);

    const ClassSetup &setup() const { return m_setup; }
    const QStringList &pupils() const { return m_pupils; }

    // --- Plans -----------------------------------------------------------------------------------
    const QList<PlanItem> &plan(int plan) const;
    /// Appends the calculation with the default goal, entering the plan today; false when the
    /// plan holds it already.
    bool addItem(int plan, int calculation);
    void removeItem(int plan, int row);
    /// Moves an item one place up (by -1) or down (by 1); false at the end it would leave.
    bool moveItem(int plan, int row, int by);
    /// The goal of an item, kept within what a series can score (1..100) and 1..99 series.
    void setGoal(int plan, int row, int score, int series);

    // --- Groups ----------------------------------------------------------------------------------
    /// A new group with an empty plan and the first free name "Groupe N"; its index.
    int addGroup();
    void removeGroup(int group);
    /// False, and nothing changes, for an empty name or one another group of the class has.
    bool renameGroup(int group, const QString &name);
    /// Puts the pupil in the group (out of any other: a pupil is in one group at most), or out of it.
    void setInGroup(int group, const QString &pupil, bool in);
    /// The group the pupil is in, or kClassPlan.
    int groupOf(const QString &pupil) const;

    // --- Practice settings -----------------------------------------------------------------------
    void setClassPractice(const PracticeOverrides &practice) { m_setup.practice = practice; }
    PracticeOverrides calculationPractice(int calculation) const;
    /// Settings left all unset remove the calculation's line.
    void setCalculationPractice(int calculation, const PracticeOverrides &practice);
    PracticeOverrides pupilPractice(const QString &pupil) const;
    void setPupilPractice(const QString &pupil, const PracticeOverrides &practice);

    /// This class's setup put into settings read from the file (another computer's changes to other
    /// classes stay); a setup left empty takes the class's section out.
    void applyTo(ClassroomSettings &settings) const;

  private:
    QList<PlanItem> &planRef(int plan);

    ClassSetup m_setup;
    QStringList m_pupils;
    QDate m_today;
};
