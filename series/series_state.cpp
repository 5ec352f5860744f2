// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_state.h"

void SeriesState::reset()
{
    c.NbJustes = c.NbFaux = c.NbSecondes = c.TopsRayon = 0;
}

void SeriesState::clic(int bouton)
{
    c.TopsRayon = 0;
    c.BoutonChoisi = bouton;
}

seriesRules::RayStep SeriesState::tickRayon()
{
    ++c.TopsRayon;
    return seriesRules::pasRayon(c.TopsRayon, c.BoutonChoisi);
}

SeriesState::Response SeriesState::compter(bool juste)
{
    if (juste)
        ++c.NbJustes;
    else
        ++c.NbFaux;
    c.NbRep = c.NbJustes + c.NbFaux;
    return {c.NbRep, c.NbRep >= seriesRules::reponsesParSerie};
}

seriesRules::Clock SeriesState::tickHorloge()
{
    ++c.NbSecondes;
    return seriesRules::horloge(c.NbSecondes);
}

bool SeriesState::terminer()
{
    c.NbRep = seriesRules::reponsesParSerie;
    c.Bilan = seriesRules::bilan(c.NbJustes, c.NbSecondes);
    return seriesRules::meriteBravo(c.Bilan);
}
