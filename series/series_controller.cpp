// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_controller.h"

#include "current_choice.h"
#include "message_service.h"
#include "mistakes_return.h"
#include "results_recorder.h"
#include "series_frontend.h"
#include "sound_service.h"
#include "text_files.h"
#include "working_folder.h"

#include <QTimer>

namespace {
// The timer is owned by parent and is left stopped with the given interval.
QTimer *makeTimer(QObject *parent, const char *name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromUtf8(name));
    timer->setInterval(interval);
    return timer;
}
} // namespace

// m_today defaults to the current date until setToday replaces it; the recorder is given both the
// folder's files and this computer's, and is owned by this controller.
SeriesController::SeriesController(SeriesFrontend &frontend, CurrentChoice &choice,
                                   const AppServices &services, std::unique_ptr<QuestionSource> source,
                                   QObject *parent)
    : QObject(parent), w(frontend), m_choice(choice), m_services(services), m_source(std::move(source)),
      m_today([] { return QDate::currentDate(); }), m_rayon(makeTimer(this, "Rayon", 100)),
      m_timer1(makeTimer(this, "Timer1", 1000)),
      m_recorder(new ResultsRecorder(*services.files, *services.localFiles, this))
{
    setObjectName(QStringLiteral("controleurSerie"));
    // Sixty ticks must make a minute: the time of a series is its number of ticks.
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_rayon, &QTimer::timeout, this, &SeriesController::rayTick);
    connect(m_timer1, &QTimer::timeout, this, &SeriesController::clockTick);
    // Left running: while no answer button was clicked its ticks only count.
    m_rayon->start();
    // The recorder's later news goes through tell(), so it waits like any other box while boxes
    // are held.
    connect(m_recorder, &ResultsRecorder::stillWaiting, this, &SeriesController::tellStillWaiting);
    connect(m_recorder, &ResultsRecorder::waitingBecause, this, &SeriesController::tellWaiting);
}

SeriesController::~SeriesController() = default;

void SeriesController::resetCounters()
{
    m_etat.reset();
    // A series left before its end writes nothing, and its missed questions are no longer offered.
    m_journal.start(m_numCalcul);
    // The clock shows again even if the last series was played without it.
    w.showClockVisible(true);
}

void SeriesController::stop()
{
    m_rayon->stop();
    // Only the two series timers stop; the recorder's retries are not touched here.
    m_timer1->stop();
}

void SeriesController::appendWaitingRecords()
{
    m_recorder->appendWaiting();
}

void SeriesController::play()
{
    // The pupil is fixed here for the whole series and its record, whatever the choice becomes
    // while it plays.
    m_eleve = m_choice.NomElève();
    m_etat.reset();
    w.RemiseAZero();
    m_numCalcul = m_choice.LireNbFichier();
    // Asked only after the calculation is read, since the settings depend on it.
    m_practice = m_practiceSource ? m_practiceSource(m_eleve, m_numCalcul) : PracticeSettings{};
    // Started before the load, so a calculation that fails to load still leaves a fresh journal.
    m_journal.start(m_numCalcul, m_practice.clock);
    if (const std::optional<QString> erreur = m_source->load(m_numCalcul)) {
        // Nothing can be drawn: the window stays between series.
        m_services.messages->error(w.messageParent(), *erreur);
        return;
    }
    // Planned before the first question is asked, so question 1 may itself be a returning one.
    planReturns();
    askQuestion();
    w.showSeriesInPlay();
    w.showClockVisible(m_practice.clock);
    // Without the clock the seconds are still counted, unseen: the record keeps the real time.
    m_timer1->start();
}

void SeriesController::planReturns()
{
    m_returning.clear();
    // Nothing comes back unless the settings ask for it and a random source exists.
    if (!m_practice.reviewMistakes || !m_services.random)
        return;
    // No journal yet, or one that cannot be read: nothing comes back, and the series goes on.
    const std::optional<QString> journal = workingFolder::journal(*m_services.files, m_eleve);
    const std::optional<QByteArray> bytes = journal ? m_services.files->readBytes(*journal) : std::nullopt;
    if (!bytes)
        return;
    // The due questions of this calculation and day, from the pupil's journal, placed by the
    // random source at the question numbers they will take.
    m_returning = mistakesReturn::plan(
        mistakesReturn::dueQuestions(answerJournal::read(*bytes).lines, m_numCalcul, m_today()),
        *m_services.random);
}

void SeriesController::askQuestion()
{
    // Question n is the one shown after n - 1 right responses.
    const auto returning = m_returning.find(m_etat.counters().NbJustes + 1);
    // Example: after 2 right responses the key looked up is 3. A returning question is erased once
    // shown; if a wrong response comes, askQuestion is not called, so the same question stays
    // until a right one.
    if (returning != m_returning.end()) {
        m_question = *returning;
        m_returning.erase(returning);
    } else {
        m_question = m_source->next();
    }
    w.showQuestion(m_question.calculation, m_question.captions);
    // Tells the journal the question is on screen, so the next response is timed from here.
    m_journal.questionShown();
}

void SeriesController::clickAnswer(int bouton)
{
    m_etat.click(bouton);
    m_journal.clicked();
    // The ray is stopped by each judging; a click restarts it.
    if (!m_rayon->isActive())
        m_rayon->start();
}

void SeriesController::rayTick()
{
    // Called every 100 ms; on most ticks no step is due and nothing is shown.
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
    // The caption is read from the window's button, the one the pupil saw.
    const QString clique = w.answerCaption(bouton);
    const bool juste = m_question.isRight(clique);
    const SeriesState::Response reponse = m_etat.count(juste);
    // Written before askQuestion replaces m_question, so the line keeps the question that was
    // judged.
    m_journal.judged(m_question, clique, juste, reponse.nbRep);
    // Nothing more happens on the ray until the next click.
    m_rayon->stop();
    if (juste) {
        if (w.soundsOn())
            m_services.sounds->rightAnswer();
        w.showRightAnswer(m_etat.counters().NbJustes);
        askQuestion();
    } else {
        if (w.soundsOn())
            m_services.sounds->wrongAnswer();
        w.showWrongAnswer(bouton);
    }
    // On the last response the score takes the place of the response count.
    if (reponse.finDeSerie) {
        FinDeSerie();
        return;
    }
    w.showResponseCount(reponse.nbRep);
}

void SeriesController::clockTick()
{
    // The seconds are counted on every tick; they are shown only when the clock is on.
    const seriesRules::Clock horloge = m_etat.clockTick();
    if (m_practice.clock)
        w.showClock(horloge);
}

void SeriesController::FinDeSerie()
{
    const bool bravo = m_etat.finish(m_practice.referenceSeconds, m_practice.clock);
    // The timer stops once the score is made, so the time in the record is that of the judging.
    m_timer1->stop();
    if (!m_practice.clock) {
        // The series is over: its time may show now, beside a score it did not change.
        w.showClock(seriesRules::clock(m_etat.counters().NbSecondes));
        w.showClockVisible(true);
    }
    w.showSeriesEnd(m_etat.counters().NbRep, m_etat.counters().Bilan);
    // Emitted before the record is written, so with a direct connection a receiver that calls
    // holdBoxes holds any box recordSeries opens.
    emit seriesEnded(bravo);
    recordSeries();
}

void SeriesController::recordSeries()
{
    const SeriesCounters &c = m_etat.counters();
    // The record is dated by m_today, and the series' journal lines go with it.
    const ResultsRecord e{m_numCalcul, m_source->title(), c.NbJustes, c.Bilan, c.NbSecondes, m_today()};
    switch (m_recorder->record(m_eleve, e, m_journal.lines())) {
    case RecordWrite::Written:
    case RecordWrite::Busy: // waits on this computer; the recorder tells why, if it must
        return;
    case RecordWrite::UnusableName:
        tell(QStringLiteral("Le nom \"%1\" ne peut pas servir de nom de fichier : le "
                            "résultat de la série n'a pas été enregistré !")
                 .arg(m_eleve));
        return;
    case RecordWrite::JournalLost: {
        // Without a journal path for this name, the pupil's name stands in the box.
        const QString journal = workingFolder::journal(*m_services.files, m_eleve).value_or(m_eleve);
        tell(QStringLiteral("Le résultat de la série a été enregistré, mais ses réponses n'ont pas pu être "
                            "écrites dans le journal : %1, et elles n'ont pas pu être gardées sur cet "
                            "ordinateur non plus !")
                 .arg(describeProblem(m_recorder->lastProblem(), journal)));
        return;
    }
    case RecordWrite::Failed: {
        const QString fichier = workingFolder::results(*m_services.files, m_eleve).value_or(m_eleve);
        tell(QStringLiteral("Le résultat de la série n'a pas pu être enregistré : %1, et il n'a pas pu "
                            "être gardé sur cet ordinateur non plus !")
                 .arg(describeProblem(m_recorder->lastProblem(), fichier)));
        return;
    }
    }
}

void SeriesController::recordReview(const QList<JournalLine> &lines)
{
    // An unusable name wrote no record either: the end of its series said so already.
    if (m_recorder->recordJournal(m_eleve, lines) != RecordWrite::Failed)
        return;
    const QString fichier = workingFolder::journal(*m_services.files, m_eleve).value_or(m_eleve);
    tell(QStringLiteral("Les réponses de la révision n'ont pas pu être enregistrées : %1, et elles n'ont pas "
                        "pu être gardées sur cet ordinateur non plus !")
             .arg(describeProblem(m_recorder->lastProblem(), fichier)));
}

void SeriesController::holdBoxes()
{
    m_holding = true;
}

void SeriesController::releaseBoxes()
{
    m_holding = false;
    // Taken one at a time: a box waits for its click, and more may come meanwhile.
    while (!m_held.isEmpty() && !m_holding)
        m_services.messages->error(w.messageParent(), m_held.takeFirst());
}

void SeriesController::tell(const QString &text)
{
    // While held, boxes queue in order of arrival.
    if (m_holding)
        m_held.append(text);
    else
        m_services.messages->error(w.messageParent(), text);
}

namespace {
// Each name in double quotes, joined by ", ": a.csv and b.csv give "a.csv", "b.csv".
QString quoted(const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names << QLatin1Char('"') + file + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}
} // namespace

void SeriesController::tellStillWaiting(const QStringList &resultsFiles)
{
    const QString text =
        resultsFiles.size() == 1
            ? QStringLiteral(
                  "Le dossier de travail est utilisé depuis plus d'une minute par un autre ordinateur : "
                  "un résultat n'a pas encore pu être enregistré dans le fichier %1. Il est gardé "
                  "sur cet ordinateur et sera enregistré à la fin d'une prochaine série ou au "
                  "prochain démarrage du programme.")
            : QStringLiteral(
                  "Le dossier de travail est utilisé depuis plus d'une minute par un autre ordinateur : "
                  "des résultats n'ont pas encore pu être enregistrés dans les fichiers %1. Ils sont "
                  "gardés sur cet ordinateur et seront enregistrés à la fin d'une prochaine série ou "
                  "au prochain démarrage du programme.");
    tell(text.arg(quoted(resultsFiles)));
}

void SeriesController::tellWaiting(const QStringList &resultsFiles, FileProblem why)
{
    // The reason is worded with the first file's name only, even when several files wait.
    const QString reason = describeProblem(why, resultsFiles.value(0));
    const QString text =
        resultsFiles.size() == 1
            ? QStringLiteral("Un résultat n'a pas pu être enregistré dans le fichier %1 : %2. Il est gardé "
                             "sur cet ordinateur et sera enregistré à la fin d'une prochaine série ou au "
                             "prochain démarrage du programme, quand le dossier de travail le permettra.")
            : QStringLiteral("Des résultats n'ont pas pu être enregistrés dans les fichiers %1 : %2. Ils "
                             "sont gardés sur cet ordinateur et seront enregistrés à la fin d'une "
                             "prochaine série ou au prochain démarrage du programme, quand le dossier de "
                             "travail le permettra.");
    tell(text.arg(quoted(resultsFiles), reason));
}
