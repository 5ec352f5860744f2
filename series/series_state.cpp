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

regles::PasRayon SeriesState::tickRayon()
{
    ++c.TopsRayon;
    return regles::pasRayon(c.TopsRayon, c.BoutonChoisi);
}

SeriesState::Reponse SeriesState::compter(bool juste)
{
    if (juste)
        ++c.NbJustes;
    else
        ++c.NbFaux;
    c.NbRep = c.NbJustes + c.NbFaux;
    return {c.NbRep, c.NbRep >= regles::reponsesParSerie};
}

regles::Horloge SeriesState::tickHorloge()
{
    ++c.NbSecondes;
    return regles::horloge(c.NbSecondes);
}

bool SeriesState::terminer()
{
    c.NbRep = regles::reponsesParSerie;
    c.Bilan = regles::bilan(c.NbJustes, c.NbSecondes);
    return regles::meriteBravo(c.Bilan);
}
