// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_rules.h"

namespace seriesRules {

// The time term is the signed gap to the reference divided by 10. For example, 18 right answers in
// 95 s at a reference of 70 give q = 25 / 10 = 2, so the score is 90 - 2 = 88.
int score(int nbJustes, int nbSecondes, int referenceSeconds, bool timed)
{
    // C++ integer division truncates toward zero, which is the rule: 45 s gives back 2 points.
    const int q = timed ? (nbSecondes - referenceSeconds) / 10 : 0;
    const int brut = 5 * nbJustes - q;
    // Only the top is capped. For example, 20 right answers in 40 s give q = -3 and brut = 103,
    // which becomes 100, while a slow series can go below zero.
    return brut > 100 ? 100 : brut;
}

bool earnsBravo(int bilan)
{
    return bilan > 89;
}

Clock clock(int nbSecondes)
{
    Clock h;
    const int minutes = nbSecondes / 60;
    // For example, 125 s gives minutes "2", seconds "5" and a bar of 125, while 59 s leaves
    // minutes empty.
    h.minutes = minutes == 0 ? QString() : QString::number(minutes);
    h.secondes = QString::number(nbSecondes % 60);
    h.barre = nbSecondes < clockBarSeconds ? nbSecondes : clockBarSeconds;
    return h;
}

RayStep rayStep(int topsRayon, int boutonChoisi)
{
    // A button outside 1 to 5, such as the 0 that the counters start with before any click, draws
    // nothing at any tick.
    if (boutonChoisi < 1 || boutonChoisi > 5)
        return RayStep::None;
    switch (topsRayon) {
    case 1:
    case 3:
        return RayStep::Hide;
    case 2:
        return RayStep::Yellow;
    default:
        // A tick count of 0 or below draws nothing.
        return topsRayon >= 4 ? RayStep::MagentaAndJudge : RayStep::None;
    }
}

} // namespace seriesRules
