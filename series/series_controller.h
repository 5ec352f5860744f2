// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_source.h"
#include "series_state.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>

class RapidomCalMen;

/// Plays a series in the main window: "Jouer", the answer buttons (also keys 1 to 5), the ray,
/// the judging, the clock and the end with its score and results record. The counters are the
/// main window's; EtatSerie says how they change and this class shows the outcome.
class ControleurSerie : public QObject {
    Q_OBJECT
  public:
    ControleurSerie(RapidomCalMen *window, std::unique_ptr<SourceQuestions> source);
    ~ControleurSerie() override;

    /// The day a series ends, for its record; the clock's date unless a test fixes it.
    void setAujourdhui(std::function<QDate()> aujourdhui) { m_aujourdhui = std::move(aujourdhui); }

    /// What the judge compares a clicked caption with, for the question on screen.
    const regles::BonneReponse &bonneReponse() const { return m_bonne; }

    // The handlers of the window's controls and timers, public so tests drive a series tick by tick.
    void jouer();
    void cliquerBouton(int bouton);
    void tickRayon();
    void tickHorloge();
    void JugerReponse(int bouton);
    void FinDeSerie();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void poserQuestion();
    void enregistrerSerie();

    RapidomCalMen *w;
    std::unique_ptr<SourceQuestions> m_source;
    EtatSerie m_etat;
    regles::BonneReponse m_bonne;
    QString m_eleve; ///< whose results file the series goes to, fixed when it starts
    std::function<QDate()> m_aujourdhui;
};
