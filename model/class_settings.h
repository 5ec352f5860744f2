// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// What the teacher sets for a class: the plan of work (calculations to reach, for the class and
/// for groups of its pupils) and how its pupils practise (the clock, the reference time of the
/// score, mistakes brought back, reading aloud). Kept for every class in the classroom folder's
/// "reglages.ini"; with nothing set, a series is played as it always was.
///
/// These are plain values: reading and writing the file, and the windows that change them, live
/// elsewhere. Class and pupil names are compared without regard to case, as file names are.

/// A calculation of a plan and its goal: a score reached by a number of series played since the
/// calculation entered the plan.
struct PlanItem {
    int calculation = 0; ///< 1..77
    int goalScore = 90;  ///< where Bravo starts
    int goalSeries = 1;  ///< how many series must reach goalScore
    QDate since;         ///< the day the calculation entered the plan: earlier series do not count

    friend bool operator==(const PlanItem &, const PlanItem &) = default;
};

/// A group of the class's pupils with a plan of their own.
struct PlanGroup {
    QString name; ///< the teacher's name for the group ("Groupe 1")
    QStringList pupils;
    QList<PlanItem> plan;

    friend bool operator==(const PlanGroup &, const PlanGroup &) = default;
};

/// Practice settings at one level (the class, a calculation, a pupil): a value left unset takes
/// the level above.
struct PracticeOverrides {
    std::optional<bool> clock;           ///< "Chronomètre"
    std::optional<int> referenceSeconds; ///< the reference time of the score (70 by default)
    std::optional<bool> reviewMistakes;  ///< "Reprendre les erreurs"
    std::optional<bool> readAloud;       ///< read each new question aloud

    bool isEmpty() const { return !clock && !referenceSeconds && !reviewMistakes && !readAloud; }
    friend bool operator==(const PracticeOverrides &, const PracticeOverrides &) = default;
};

struct CalculationOverrides {
    int calculation = 0;
    PracticeOverrides practice;
    friend bool operator==(const CalculationOverrides &, const CalculationOverrides &) = default;
};

struct PupilOverrides {
    QString pupil;
    PracticeOverrides practice;
    friend bool operator==(const PupilOverrides &, const PupilOverrides &) = default;
};

/// Everything set for one class.
struct ClassSetup {
    QString className;
    QList<PlanItem> plan;                     ///< the class's plan, in the teacher's order
    QList<PlanGroup> groups;                  ///< a pupil is in at most one group
    PracticeOverrides practice;               ///< the class's own settings
    QList<CalculationOverrides> calculations; ///< per calculation
    QList<PupilOverrides> pupils;             ///< per pupil

    bool isEmpty() const;
    friend bool operator==(const ClassSetup &, const ClassSetup &) = default;
};

/// How one pupil practises one calculation, every level applied.
struct PracticeSettings {
    bool clock = true;
    int referenceSeconds = 70;
    bool reviewMistakes = false;
    bool readAloud = false;
    friend bool operator==(const PracticeSettings &, const PracticeSettings &) = default;
};

/// The settings of every class of the folder.
struct ClassroomSettings {
    QList<ClassSetup> classes;

    /// The class's setup, or null when nothing is set for it.
    const ClassSetup *find(const QString &className) const;
    /// The class's setup, made empty when missing.
    ClassSetup &edit(const QString &className);

    /// The plan the pupil follows in the class: their group's, else the class's; empty when none.
    QList<PlanItem> planFor(const QString &className, const QString &pupil) const;
    /// The most specific setting wins: the pupil's, then the calculation's, then the class's,
    /// then the program's defaults.
    PracticeSettings practiceFor(const QString &className, const QString &pupil, int calculation) const;

    /// Whether the teacher set reading aloud for the pupil (their own setting, else their
    /// class's); nullopt when neither says, and the computer's own choice then holds.
    std::optional<bool> readAloudFor(const QString &className, const QString &pupil) const;

    /// A pupil renamed: their place in groups and their settings follow, in every class.
    void renamePupil(const QString &from, const QString &to);
    /// A pupil who leaves a class: out of its groups and its per-pupil settings.
    void removePupil(const QString &className, const QString &pupil);
    /// A class renamed: its setup follows.
    void renameClass(const QString &from, const QString &to);
    /// A class removed: its setup goes.
    void removeClass(const QString &className);

    friend bool operator==(const ClassroomSettings &, const ClassroomSettings &) = default;
};
