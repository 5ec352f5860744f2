// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series_rules.h"

/// The counters of a series. They are the main window's own members (other parts of the program
/// read and reset them), so the series works on references to them rather than on copies.
struct CompteursSerie {
    int &NbJustes;
    int &NbFaux;
    int &NbRep;
    int &NbSecondes;
    int &Bilan;
    int &BoutonChoisi;
    int &TopsRayon;
};

/// The course of a series from the first click to the score, without any window: each event
/// updates the counters and says what the window has to show.
class EtatSerie {
  public:
    explicit EtatSerie(CompteursSerie compteurs) : c(compteurs) {}

    /// A click on answer button k: the ray starts again for k, nothing is judged yet.
    void clic(int bouton);

    /// One tick of the ray: which step to draw on line BoutonChoisi.
    regles::PasRayon tickRayon();

    struct Reponse {
        int nbRep = 0;
        bool finDeSerie = false; ///< this response brought the total to 20
    };
    /// Counts a judged response; a wrong one counts toward the 20 like a right one.
    Reponse compter(bool juste);

    /// One second of the clock.
    regles::Horloge tickHorloge();

    /// The end of a series: the total is 20 and the score is computed. True for Bravo.
    bool terminer();

  private:
    CompteursSerie c;
};
