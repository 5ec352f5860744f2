// SPDX-License-Identifier: GPL-3.0-or-later
#include "every_draw.h"

#include <QStringList>

namespace {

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
    const LetteredKind *kind = kindOf(kindCode);
    return kind ? kind->plan : DrawPlan{};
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

double EveryDraw::weight() const
{
    double w = 1.0;
    for (qsizetype i = 0; i < m_chosen.size(); ++i) {
        if (m_walked[i])
            w /= double(m_last[i] - m_min[i] + 1);
    }
    return w;
}
