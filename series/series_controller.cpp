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
      m_today([] { return QDate::currentDate(); }), m_rayon(minuterie(this, "Rayon", 100)),
      m_timer1(minuterie(this, "Timer1", 1000))
{
    setObjectName(QStringLiteral("controleurSerie"));
    // Sixty ticks must make a minute: the time of a series is its number of ticks.
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_rayon, &QTimer::timeout, this, &SeriesController::rayTick);
    connect(m_timer1, &QTimer::timeout, this, &SeriesController::clockTick);
    // Left running: while no answer button was clicked its ticks only count.
    m_rayon->start();
}

SeriesController::~SeriesController() = default;

void SeriesController::resetCounters()
{
    m_etat.reset();
}

void SeriesController::stop()
{
    m_rayon->stop();
    m_timer1->stop();
}

void SeriesController::play()
{
    m_eleve = w.NomElève();
    m_etat.reset();
    w.RemiseAZero();
    m_numCalcul = w.LireNbFichier();
    if (const std::optional<QString> erreur = m_source->charger(m_numCalcul)) {
        // Nothing can be drawn: the window stays between series.
        m_services.messages->error(w.messageParent(), *erreur);
        return;
    }
    askQuestion();
    w.showSeriesInPlay();
    m_timer1->start();
}

void SeriesController::askQuestion()
{
    m_question = m_source->suivante();
    w.showQuestion(m_question.calculation, m_question.captions);
}

void SeriesController::clickAnswer(int bouton)
{
    m_etat.click(bouton);
    if (!m_rayon->isActive())
        m_rayon->start();
}

void SeriesController::rayTick()
{
    const seriesRules::RayStep pas = m_etat.rayTick();
    if (pas == seriesRules::RayStep::None)
        return;
    const int bouton = m_etat.counters().BoutonChoisi;
    w.showRayStep(bouton, pas);
    if (pas == seriesRules::RayStep::MagentaAndJudge)
        JugerReponse(bouton);
}

void SeriesController::JugerReponse(int bouton)
{
    const bool juste = m_question.isRight(w.answerCaption(bouton));
    const SeriesState::Response reponse = m_etat.count(juste);
    m_rayon->stop();
    if (juste) {
        if (w.soundsOn())
            m_services.sounds->bonneReponse();
        w.showRightAnswer(m_etat.counters().NbJustes);
        askQuestion();
    } else {
        if (w.soundsOn())
            m_services.sounds->mauvaiseReponse();
        w.showWrongAnswer(bouton);
    }
    if (reponse.finDeSerie) {
        FinDeSerie();
        return;
    }
    w.showResponseCount(reponse.nbRep);
}

void SeriesController::clockTick()
{
    w.showClock(m_etat.clockTick());
}

void SeriesController::FinDeSerie()
{
    const bool bravo = m_etat.finish();
    m_timer1->stop();
    w.showSeriesEnd(m_etat.counters().NbRep, m_etat.counters().Bilan);
    emit seriesEnded(bravo);
    recordSeries();
}

void SeriesController::recordSeries()
{
    const SeriesCounters &c = m_etat.counters();
    const ResultsRecord e{m_numCalcul, m_source->titre(), c.NbJustes, c.Bilan, c.NbSecondes, m_today()};
    switch (ajouterEnregistrement(*m_services.files, m_eleve, e)) {
    case RecordWrite::Written:
        return;
    case RecordWrite::UnusableName:
        m_services.messages->error(w.messageParent(),
                                   QStringLiteral("Le nom \"%1\" ne peut pas servir de nom de fichier : le "
                                                  "résultat de la série n'a pas été enregistré !")
                                       .arg(m_eleve));
        return;
    case RecordWrite::Failed:
        m_services.messages->error(w.messageParent(),
                                   QStringLiteral("Le résultat de la série n'a pas pu être enregistré "
                                                  "dans le fichier \"%1\" !")
                                       .arg(m_eleve + QStringLiteral(".txt")));
        return;
    }
}
