// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series_rules.h"

/// The counters of a series, owned by its SeriesState.
struct SeriesCounters {
    int NbJustes = 0;
    int NbFaux = 0;
    int NbRep = 0;
    int NbSecondes = 0;
    int Bilan = 0;
    int BoutonChoisi = 0;
    int TopsRayon = 0;
};

/// The course of a series from the first click to the score, without any window: each event
/// updates the counters and says what the window has to show.
class SeriesState {
  public:
    const SeriesCounters &counters() const { return c; }

    /// What a reset of the window clears: the responses, the clock and the ray's ticks. The
    /// last score and the last clicked button stay until the next series sets them.
    void reset();

    /// A click on answer button k: the ray starts again for k, nothing is judged yet.
    void click(int bouton);

    /// One tick of the ray: which step to draw on line BoutonChoisi.
    seriesRules::RayStep rayTick();

    struct Response {
        int nbRep = 0;
        bool finDeSerie = false; ///< this response brought the total to 20
    };
    /// Counts a judged response; a wrong one counts toward the 20 like a right one.
    Response count(bool juste);

    /// One second of the clock.
    seriesRules::Clock clockTick();

    /// The end of a series: the total is 20 and the score is computed (seriesRules::score). True
    /// for Bravo.
    bool finish(int referenceSeconds = seriesRules::defaultReferenceSeconds, bool timed = true);

  private:
    SeriesCounters c;
};
