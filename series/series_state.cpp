// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_state.h"

void SeriesState::reset()
{
    // NbRep is not cleared here; the next count recomputes it from the two counts zeroed on this
    // line.
    c.NbJustes = c.NbFaux = c.NbSecondes = c.TopsRayon = 0;
}

void SeriesState::click(int bouton)
{
    // Zeroing the ticks makes a click made while the ray is still running restart it at step 1 on
    // the new button.
    c.TopsRayon = 0;
    c.BoutonChoisi = bouton;
}

seriesRules::RayStep SeriesState::rayTick()
{
    ++c.TopsRayon;
    return seriesRules::rayStep(c.TopsRayon, c.BoutonChoisi);
}

SeriesState::Response SeriesState::count(bool juste)
{
    if (juste)
        ++c.NbJustes;
    else
        ++c.NbFaux;
    // NbRep is always derived from the two counts, never incremented on its own.
    c.NbRep = c.NbJustes + c.NbFaux;
    // The test is >=, so the flag also holds for any response counted past 20.
    return {c.NbRep, c.NbRep >= seriesRules::responsesPerSeries};
}

seriesRules::Clock SeriesState::clockTick()
{
    ++c.NbSecondes;
    return seriesRules::clock(c.NbSecondes);
}

bool SeriesState::finish(int referenceSeconds, bool timed)
{
    // The total is set to 20 whatever count reached.
    c.NbRep = seriesRules::responsesPerSeries;
    c.Bilan = seriesRules::score(c.NbJustes, c.NbSecondes, referenceSeconds, timed);
    return seriesRules::earnsBravo(c.Bilan);
}
