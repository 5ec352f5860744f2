// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_settings.h"

namespace {

// Keeps the teacher's per-class settings as plain values, and every class and pupil name is
// matched case-insensitively through sameName. find and edit look up a class's setup, and edit
// appends an empty setup when no name matches. planFor and practiceFor work out what one pupil
// gets by going from the most specific level to the class. The rename and remove methods keep
// groups and per-pupil entries in step when names change or pupils and classes go.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// Fills what `base` leaves unset from `above`.
PracticeOverrides under(const PracticeOverrides &base, const PracticeOverrides &above)
{
    // Presence is what counts here, not the value: a base clock set to false wins over an above
    // clock set to true.
    return {base.clock ? base.clock : above.clock,
            base.referenceSeconds ? base.referenceSeconds : above.referenceSeconds,
            base.reviewMistakes ? base.reviewMistakes : above.reviewMistakes,
            base.readAloud ? base.readAloud : above.readAloud};
}

void renameIn(QStringList &names, const QString &from, const QString &to)
{
    for (QString &name : names) {
        if (sameName(name, from))
            name = to;
    }
    // When the new name was already in the list, the list keeps one copy of it; removeDuplicates
    // compares with case, so "x" and "X" both stay.
    names.removeDuplicates();
}

} // namespace

bool ClassSetup::isEmpty() const
{
    return plan.isEmpty() && groups.isEmpty() && practice.isEmpty() && calculations.isEmpty() &&
           pupils.isEmpty();
}

const ClassSetup *ClassroomSettings::find(const QString &className) const
{
    for (const ClassSetup &setup : classes) {
        if (sameName(setup.className, className))
            return &setup;
    }
    return nullptr;
}

ClassSetup &ClassroomSettings::edit(const QString &className)
{
    for (ClassSetup &setup : classes) {
        if (sameName(setup.className, className))
            return setup;
    }
    // The new setup stores className as given; later finds still match it in any case.
    classes.append(ClassSetup{className, {}, {}, {}, {}, {}});
    return classes.last();
}

QList<PlanItem> ClassroomSettings::planFor(const QString &className, const QString &pupil) const
{
    const ClassSetup *setup = find(className);
    if (!setup)
        return {};
    // Groups are checked in list order and the first one listing the pupil wins; a pupil in no
    // group gets the class plan, which may be empty.
    for (const PlanGroup &group : setup->groups) {
        for (const QString &member : group.pupils) {
            if (sameName(member, pupil))
                return group.plan;
        }
    }
    return setup->plan;
}

PracticeSettings ClassroomSettings::practiceFor(const QString &className, const QString &pupil,
                                                int calculation) const
{
    // chosen starts unset, and each under keeps what is already chosen, so the pupil level beats
    // the calculation level, which beats the class. Within a level the first matching entry wins:
    // entries for calculation 5 with 60 and then 90 seconds give 60.
    PracticeOverrides chosen;
    if (const ClassSetup *setup = find(className)) {
        for (const PupilOverrides &p : setup->pupils) {
            if (sameName(p.pupil, pupil))
                chosen = under(chosen, p.practice);
        }
        for (const CalculationOverrides &c : setup->calculations) {
            if (c.calculation == calculation)
                chosen = under(chosen, c.practice);
        }
        chosen = under(chosen, setup->practice);
    }
    // Any field that no level set takes the default: clock on, 70 seconds, no review, no reading
    // aloud.
    const PracticeSettings defaults;
    return {chosen.clock.value_or(defaults.clock),
            chosen.referenceSeconds.value_or(defaults.referenceSeconds),
            chosen.reviewMistakes.value_or(defaults.reviewMistakes),
            chosen.readAloud.value_or(defaults.readAloud)};
}

std::optional<bool> ClassroomSettings::readAloudFor(const QString &className, const QString &pupil) const
{
    const ClassSetup *setup = find(className);
    if (!setup)
        return std::nullopt;
    for (const PupilOverrides &p : setup->pupils) {
        // A pupil entry that leaves readAloud unset is passed over, and the class value holds,
        // which may be nullopt; calculation entries play no part here.
        if (sameName(p.pupil, pupil) && p.practice.readAloud)
            return p.practice.readAloud;
    }
    return setup->practice.readAloud;
}

void ClassroomSettings::renamePupil(const QString &from, const QString &to)
{
    for (ClassSetup &setup : classes) {
        for (PlanGroup &group : setup.groups)
            renameIn(group.pupils, from, to);
        for (PupilOverrides &p : setup.pupils) {
            // Per-pupil entries are only renamed, not merged, so practiceFor then uses the first
            // one that matches.
            if (sameName(p.pupil, from))
                p.pupil = to;
        }
    }
}

void ClassroomSettings::removePupil(const QString &className, const QString &pupil)
{
    for (ClassSetup &setup : classes) {
        // Only setups whose name matches are changed, whereas renamePupil acts in every class.
        if (!sameName(setup.className, className))
            continue;
        for (PlanGroup &group : setup.groups)
            group.pupils.removeIf([&](const QString &name) { return sameName(name, pupil); });
        setup.pupils.removeIf([&](const PupilOverrides &p) { return sameName(p.pupil, pupil); });
    }
}

void ClassroomSettings::renameClass(const QString &from, const QString &to)
{
    // Every setup whose name matches is renamed, not only the first.
    for (ClassSetup &setup : classes) {
        if (sameName(setup.className, from))
            setup.className = to;
    }
}

void ClassroomSettings::removeClass(const QString &className)
{
    classes.removeIf([&](const ClassSetup &setup) { return sameName(setup.className, className); });
}
