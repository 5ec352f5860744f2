// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The arithmetic and the texts of a series that need no window: the score, the clock labels,
/// the steps of the ray.
namespace seriesRules {

/// Responses in a series: the one that brings the total here ends it.
inline constexpr int responsesPerSeries = 20;
/// ProgressBar3 holds at this many seconds.
inline constexpr int clockBarSeconds = 150;

/// The reference time of the score unless the teacher sets another.
inline constexpr int defaultReferenceSeconds = 70;

/// 5 points a right response, one point per full 10 seconds away from the reference time (the
/// quotient truncated toward zero, so 61 to 79 seconds change nothing at 70), at most 100, no
/// lower bound. A series played without the clock has no time term: 5 points a right response.
int score(int nbJustes, int nbSecondes, int referenceSeconds = defaultReferenceSeconds, bool timed = true);
/// A score above 89 is greeted by Bravo, any other by Fin.
bool earnsBravo(int bilan);

/// What the clock shows after a tick: minutes (empty while 0), seconds 0..59, the bar held at 150.
struct Clock {
    QString minutes;
    QString secondes;
    int barre = 0;
};
Clock clock(int nbSecondes);

/// One tick of the ray after a click: off, yellow, off, then magenta and the verdict at the
/// fourth tick and every later one (the timer is stopped by the verdict).
enum class RayStep { None, Hide, Yellow, MagentaAndJudge };
RayStep rayStep(int topsRayon, int boutonChoisi);

} // namespace seriesRules
