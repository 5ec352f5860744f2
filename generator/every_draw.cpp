// SPDX-License-Identifier: GPL-3.0-or-later
#include "every_draw.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int D1 = 1, S = 2, P = 3, D2 = 4, D3 = 5;
const char *const SmallNames[] = {"N", "d1", "s", "p", "d2", "d3"};
constexpr qsizetype CommonDraws = 6; // N, d1, s, p, d2, d3

/// The last outcome of Int(rnd() × m): m − 1 for a whole m, Int(m) otherwise.
qint64 lastOutcome(Decimal m)
{
    return m.isWhole() ? m.floor() - 1 : m.floor();
}

} // namespace

DrawPlan drawPlanFor(const QString &kindCode)
{
    static const QHash<QString, DrawPlan> plans{
        {"+ b", {{D1, S}, {}}},
        {"+ c", {{D1}, {}}},
        {"+ d", {{D1, D2}, {}}},
        {"+ e", {{D1}, {}}},
        {"+ f", {{D1, D2}, {}}},
        {"+ g", {{D1, D2}, {}}},
        {"+ h", {{P}, {}}},
        {"+ i", {{D1, D2}, {}}},
        {"+ j", {{D1, D2}, {}, false}},
        {"+ k", {{D1, D2, D3}, {}, false}},
        {"+ l", {{D1, D2}, {}, false}},
        {"+ m", {{D1, S, D2, D3}, {}}},
        {"- c", {{D1}, {}}},
        {"- d", {{D1}, {}}},
        {"- e", {{}, {{"N", 2, 1}, {"d1", 0, 1}, {"u1", 2, 1}, {"u2", 0, 1}}, false}},
        {"- f", {{D1}, {}}},
        {"- g",
         {{}, {{"N", 2, 1}, {"d1", 0, 1}, {"u1", 2, 1}, {"u2", 0, 1}, {"d2", 2, 1}, {"u3", 0, 1}}, false}},
        {"- h", {{D1}, {}}},
        {"- i", {{P}, {}}},
        {"- j", {{D1, D2, D3}, {}}},
        {"- k", {{D1}, {{"d2", 0, 1}, {"d3", 0, 0}}}},
        {"- l", {{D1, D2, D3}, {}}},
        {"- m", {{}, {{"d1", 0, 1}}}},
        {"+- a", {{S, D2}, {}}},
        {"+- b", {{S, D2}, {}}},
        {"x a", {{P}, {}}},
        {"x b", {{D2}, {}}},
        {"x e", {{D1, S, P, D2, D3}, {}}},
        {"x f", {{D1}, {}}},
        {"x g", {{D1, D2}, {}}},
        {"x h", {{D1, D2}, {}}},
        {"x i", {{D1, D2}, {}}},
        {": e", {{D1}, {}}},
        {": f", {{D1}, {}}},
        {": g", {{S}, {}}},
        {": h", {{S}, {}}},
        {": k", {{D1, P}, {}}},
    };
    return plans.value(kindCode); // "+ a", "- n", "x c", "x d", ": a" to ": d", ": i", ": j", generic
}

EveryDraw::EveryDraw(const DrawPlan &plan, OperandRange mains)
    : m_plan(plan), m_lastMain((plan.readsMainOperand ? mains.high : mains.low) - 1)
{
    m_min = {mains.low - 1, 0, 0, 0, 0, 0};
    m_walked = {true, false, false, false, false, false};
    for (int small : plan.smallDraws)
        m_walked[small] = true;
    for (const LaterDraw &draw : plan.later) {
        m_min << draw.min;
        m_walked << plan.walkLater;
    }
}

qint64 EveryDraw::floorTimes(Decimal m)
{
    const qsizetype i = m_index++;
    if (i >= m_walked.size())
        return 0; // the placement on the buttons: one order is enough
    if (i == m_chosen.size()) {
        // A later draw's range may hang on earlier outcomes (d1 from 1 to N): it is taken when
        // the draw is first made in this combination.
        m_chosen << m_min[i];
        m_last << (!m_walked[i] ? m_min[i] : i == 0 ? m_lastMain : lastOutcome(m));
    }
    return m_chosen[i];
}

bool EveryDraw::advance()
{
    m_index = 0;
    for (qsizetype j = m_chosen.size() - 1; j >= 0; --j) {
        if (m_chosen[j] < m_last[j]) {
            ++m_chosen[j];
            m_chosen.resize(j + 1);
            m_last.resize(j + 1);
            return true;
        }
    }
    return false;
}

QString EveryDraw::describe() const
{
    QStringList parts;
    for (qsizetype i = 0; i < m_chosen.size(); ++i) {
        if (!m_walked[i])
            continue;
        if (i < CommonDraws) {
            parts << QStringLiteral("%1 = %2").arg(QLatin1String(SmallNames[i])).arg(m_chosen[i] + 1);
        } else {
            const LaterDraw &d = m_plan.later[i - CommonDraws];
            parts << QStringLiteral("%1 = %2").arg(QLatin1String(d.name)).arg(m_chosen[i] + d.offset);
        }
    }
    return parts.join(QStringLiteral(", "));
}
