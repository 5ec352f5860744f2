// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_settings_edit.h"

#include <algorithm>

namespace {

// Case-insensitive equality used for every group and pupil name here: "Groupe 1" and "groupe 1"
// count as the same.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool validRow(const QList<PlanItem> &plan, int row)
{
    return row >= 0 && row < plan.size();
}

} // namespace

ClassSettingsEdit::ClassSettingsEdit(ClassSetup setup, QStringList pupils, QDate today)
    : m_setup(std::move(setup)), m_pupils(std::move(pupils)), m_today(today)
{
}

const QList<PlanItem> &ClassSettingsEdit::plan(int plan) const
{
    // Shares planRef's choice of list; planRef only picks one, it changes nothing.
    return const_cast<ClassSettingsEdit *>(this)->planRef(plan);
}

QList<PlanItem> &ClassSettingsEdit::planRef(int plan)
{
    // Any index that names no group falls back to the class plan, not only kClassPlan: with two
    // groups, index 5 gives the class plan.
    if (plan >= 0 && plan < m_setup.groups.size())
        return m_setup.groups[plan].plan;
    return m_setup.plan;
}

bool ClassSettingsEdit::addItem(int plan, int calculation)
{
    QList<PlanItem> &items = planRef(plan);
    // The duplicate check looks only at this plan: the same calculation may be in the class plan
    // and in a group's plan.
    if (std::any_of(items.cbegin(), items.cend(),
                    [&](const PlanItem &i) { return i.calculation == calculation; }))
        return false;
    PlanItem item;
    item.calculation = calculation;
    item.since = m_today;
    items.append(item);
    return true;
}

void ClassSettingsEdit::removeItem(int plan, int row)
{
    QList<PlanItem> &items = planRef(plan);
    if (validRow(items, row))
        items.removeAt(row);
}

bool ClassSettingsEdit::moveItem(int plan, int row, int by)
{
    QList<PlanItem> &items = planRef(plan);
    // Both ends must be rows: row 0 with by -1 gives false, as does the last row with by 1.
    if (!validRow(items, row) || !validRow(items, row + by))
        return false;
    items.move(row, row + by);
    return true;
}

void ClassSettingsEdit::setGoal(int plan, int row, int score, int series)
{
    QList<PlanItem> &items = planRef(plan);
    if (!validRow(items, row))
        return;
    // For example score 150 becomes 100 and series 0 becomes 1.
    items[row].goalScore = std::clamp(score, 1, 100);
    items[row].goalSeries = std::clamp(series, 1, 99);
}

int ClassSettingsEdit::addGroup()
{
    PlanGroup group;
    // Tries Groupe 1, Groupe 2 and so on, stopping at the first name no group has in any case:
    // with Groupe 1 and Groupe 3 taken, the new group is Groupe 2.
    for (int n = 1;; ++n) {
        group.name = QStringLiteral("Groupe %1").arg(n);
        const bool taken = std::any_of(m_setup.groups.cbegin(), m_setup.groups.cend(),
                                       [&](const PlanGroup &g) { return sameName(g.name, group.name); });
        if (!taken)
            break;
    }
    m_setup.groups.append(group);
    return int(m_setup.groups.size()) - 1;
}

void ClassSettingsEdit::removeGroup(int group)
{
    if (group >= 0 && group < m_setup.groups.size())
        m_setup.groups.removeAt(group);
}

bool ClassSettingsEdit::renameGroup(int group, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (group < 0 || group >= m_setup.groups.size() || trimmed.isEmpty())
        return false;
    for (int g = 0; g < m_setup.groups.size(); ++g) {
        // The group's own current name is skipped, so a group may be renamed to a different case
        // of itself.
        if (g != group && sameName(m_setup.groups[g].name, trimmed))
            return false;
    }
    m_setup.groups[group].name = trimmed;
    return true;
}

void ClassSettingsEdit::setInGroup(int group, const QString &pupil, bool in)
{
    if (group < 0 || group >= m_setup.groups.size())
        return;
    for (int g = 0; g < m_setup.groups.size(); ++g) {
        // Putting in clears the pupil from every group, then appends the given spelling to the
        // chosen one; taking out clears the chosen group only. A pupil in group 0 put in group 1
        // leaves group 0.
        if (in || g == group)
            m_setup.groups[g].pupils.removeIf([&](const QString &name) { return sameName(name, pupil); });
    }
    if (in)
        m_setup.groups[group].pupils.append(pupil);
}

int ClassSettingsEdit::groupOf(const QString &pupil) const
{
    for (int g = 0; g < m_setup.groups.size(); ++g) {
        for (const QString &member : m_setup.groups[g].pupils) {
            if (sameName(member, pupil))
                return g;
        }
    }
    return kClassPlan;
}

PracticeOverrides ClassSettingsEdit::calculationPractice(int calculation) const
{
    for (const CalculationOverrides &c : m_setup.calculations) {
        if (c.calculation == calculation)
            return c.practice;
    }
    return {};
}

void ClassSettingsEdit::setCalculationPractice(int calculation, const PracticeOverrides &practice)
{
    m_setup.calculations.removeIf(
        [&](const CalculationOverrides &c) { return c.calculation == calculation; });
    if (practice.isEmpty())
        return;
    // Kept in the order of the calculations' numbers, as the menu lists them.
    auto at = std::find_if(m_setup.calculations.begin(), m_setup.calculations.end(),
                           [&](const CalculationOverrides &c) { return c.calculation > calculation; });
    // With lines for 3 and 12, setting 7 inserts it before 12; a number above all the others goes
    // at the end.
    m_setup.calculations.insert(at, CalculationOverrides{calculation, practice});
}

PracticeOverrides ClassSettingsEdit::pupilPractice(const QString &pupil) const
{
    for (const PupilOverrides &p : m_setup.pupils) {
        if (sameName(p.pupil, pupil))
            return p.practice;
    }
    return {};
}

void ClassSettingsEdit::setPupilPractice(const QString &pupil, const PracticeOverrides &practice)
{
    // A matching entry keeps its stored spelling; after the change, every entry left with no
    // setting is dropped, this one included.
    for (PupilOverrides &p : m_setup.pupils) {
        if (sameName(p.pupil, pupil)) {
            p.practice = practice;
            m_setup.pupils.removeIf([](const PupilOverrides &o) { return o.practice.isEmpty(); });
            return;
        }
    }
    if (!practice.isEmpty())
        m_setup.pupils.append(PupilOverrides{pupil, practice});
}

void ClassSettingsEdit::applyTo(ClassroomSettings &settings) const
{
    if (m_setup.isEmpty()) {
        // An empty setup removes the class's section rather than writing an empty one.
        settings.removeClass(m_setup.className);
        return;
    }
    ClassSetup &setup = settings.edit(m_setup.className);
    // The whole section returned by edit() is replaced by this one.
    setup = m_setup;
}
