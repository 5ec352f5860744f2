// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_state.h"

void EtatSerie::clic(int bouton)
{
    c.TopsRayon = 0;
    c.BoutonChoisi = bouton;
}

regles::PasRayon EtatSerie::tickRayon()
{
    ++c.TopsRayon;
    return regles::pasRayon(c.TopsRayon, c.BoutonChoisi);
}

EtatSerie::Reponse EtatSerie::compter(bool juste)
{
    if (juste)
        ++c.NbJustes;
    else
        ++c.NbFaux;
    c.NbRep = c.NbJustes + c.NbFaux;
    return {c.NbRep, c.NbRep >= regles::reponsesParSerie};
}

regles::Horloge EtatSerie::tickHorloge()
{
    ++c.NbSecondes;
    return regles::horloge(c.NbSecondes);
}

bool EtatSerie::terminer()
{
    c.NbRep = regles::reponsesParSerie;
    c.Bilan = regles::bilan(c.NbJustes, c.NbSecondes);
    return regles::meriteBravo(c.Bilan);
}
