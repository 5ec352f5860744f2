// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series_rules.h"
#include "window_frontend.h"

#include <QString>
#include <array>

/// What a series asks of the window it is played in, at the level of what happens rather than
/// which control changes. The main window implements it; tests may give a fake. The calculation
/// and the pupil of a series come from CurrentChoice, not from the window.
class SeriesFrontend : public virtual WindowFrontend {
  public:
    /// Whether the "&Sons" switch is on.
    virtual bool soundsOn() const = 0;

    /// The reset before a series: counters shown at zero, score hidden, "Jouer" enabled.
    virtual void RemiseAZero() = 0;
    virtual void EffacerQuestion() = 0;
    virtual void BloquerBoutons() = 0;

    /// The series has started: the window goes into play (menus, "Jouer", hints).
    virtual void showSeriesInPlay() = 0;
    /// A question: its calculation and the five captions, every answer button enabled.
    virtual void showQuestion(const QString &calcul, const std::array<QString, 5> &propositions) = 0;
    /// The caption of answer button 1 to 5, which the judge compares.
    virtual QString answerCaption(int bouton) const = 0;
    /// One step of the ray toward answer button 1 to 5 (Cacher, Jaune or MagentaEtJuger).
    virtual void showRayStep(int bouton, seriesRules::RayStep pas) = 0;
    /// A right answer: every line of the ray shows, with the new count of right answers.
    virtual void showRightAnswer(int nbJustes) = 0;
    /// A wrong answer on that button: the button is disabled and "FAUX !" shows.
    virtual void showWrongAnswer(int bouton) = 0;
    virtual void showResponseCount(int nbRep) = 0;
    virtual void showClock(const seriesRules::Clock &horloge) = 0;
    /// Whether the clock (its minutes, its seconds and its bar) shows: hidden during a series
    /// played without the clock, shown again after it.
    virtual void showClockVisible(bool visible) = 0;
    /// The end of a series: the total, the score, "Rejouer", and the window between series.
    virtual void showSeriesEnd(int nbRep, int bilan) = 0;
};
