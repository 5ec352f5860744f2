// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_controller.h"

#include "message_service.h"
#include "results_record.h"
#include "series_frontend.h"
#include "sound_service.h"

#include <QTimer>

namespace {
QTimer *minuterie(QObject *parent, const char *name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromUtf8(name));
    timer->setInterval(interval);
    return timer;
}
} // namespace

SeriesController::SeriesController(SeriesFrontend &frontend, const AppServices &services,
                                   std::unique_ptr<QuestionSource> source, QObject *parent)
    : QObject(parent), w(frontend), m_services(services), m_source(std::move(source)),
      m_aujourdhui([] { return QDate::currentDate(); }), m_rayon(minuterie(this, "Rayon", 100)),
      m_timer1(minuterie(this, "Timer1", 1000))
{
    setObjectName(QStringLiteral("controleurSerie"));
    // Sixty ticks must make a minute: the time of a series is its number of ticks.
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_rayon, &QTimer::timeout, this, &SeriesController::tickRayon);
    connect(m_timer1, &QTimer::timeout, this, &SeriesController::tickHorloge);
    // Left running: while no answer button was clicked its ticks only count.
    m_rayon->start();
}

SeriesController::~SeriesController() = default;

void SeriesController::remettreAZero()
{
    m_etat.reset();
}

void SeriesController::arreter()
{
    m_rayon->stop();
    m_timer1->stop();
}

void SeriesController::jouer()
{
    m_eleve = w.NomElève();
    m_etat.reset();
    w.RemiseAZero();
    m_numCalcul = w.LireNbFichier();
    if (const std::optional<QString> erreur = m_source->charger(m_numCalcul)) {
        // Nothing can be drawn: the window stays between series.
        m_services.messages->error(w.fenetre(), *erreur);
        return;
    }
    poserQuestion();
    w.montrerSerieEnCours();
    m_timer1->start();
}

void SeriesController::poserQuestion()
{
    m_question = m_source->suivante();
    w.montrerQuestion(m_question.calculation, m_question.captions);
}

void SeriesController::cliquerBouton(int bouton)
{
    m_etat.clic(bouton);
    if (!m_rayon->isActive())
        m_rayon->start();
}

void SeriesController::tickRayon()
{
    const seriesRules::RayStep pas = m_etat.tickRayon();
    if (pas == seriesRules::RayStep::None)
        return;
    const int bouton = m_etat.counters().BoutonChoisi;
    w.montrerRayon(bouton, pas);
    if (pas == seriesRules::RayStep::MagentaAndJudge)
        JugerReponse(bouton);
}

void SeriesController::JugerReponse(int bouton)
{
    const bool juste = m_question.isRight(w.proposition(bouton));
    const SeriesState::Response reponse = m_etat.compter(juste);
    m_rayon->stop();
    if (juste) {
        if (w.sonsActifs())
            m_services.sounds->bonneReponse();
        w.montrerBonneReponse(m_etat.counters().NbJustes);
        poserQuestion();
    } else {
        if (w.sonsActifs())
            m_services.sounds->mauvaiseReponse();
        w.montrerMauvaiseReponse(bouton);
    }
    if (reponse.finDeSerie) {
        FinDeSerie();
        return;
    }
    w.montrerNombreReponses(reponse.nbRep);
}

void SeriesController::tickHorloge()
{
    w.montrerHorloge(m_etat.tickHorloge());
}

void SeriesController::FinDeSerie()
{
    const bool bravo = m_etat.terminer();
    m_timer1->stop();
    w.montrerFinDeSerie(m_etat.counters().NbRep, m_etat.counters().Bilan);
    emit serieTerminee(bravo);
    enregistrerSerie();
}

void SeriesController::enregistrerSerie()
{
    const SeriesCounters &c = m_etat.counters();
    const ResultsRecord e{m_numCalcul, m_source->titre(), c.NbJustes, c.Bilan, c.NbSecondes, m_aujourdhui()};
    switch (ajouterEnregistrement(*m_services.files, m_eleve, e)) {
    case RecordWrite::Written:
        return;
    case RecordWrite::UnusableName:
        m_services.messages->error(w.fenetre(),
                                   QStringLiteral("Le nom \"%1\" ne peut pas servir de nom de fichier : le "
                                                  "résultat de la série n'a pas été enregistré !")
                                       .arg(m_eleve));
        return;
    case RecordWrite::Failed:
        m_services.messages->error(w.fenetre(),
                                   QStringLiteral("Le résultat de la série n'a pas pu être enregistré "
                                                  "dans le fichier \"%1\" !")
                                       .arg(m_eleve + QStringLiteral(".txt")));
        return;
    }
}
