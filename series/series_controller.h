// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "class_settings.h"
#include "file_problem.h"
#include "question.h"
#include "question_source.h"
#include "series_journal.h"
#include "series_state.h"

#include <QDate>
#include <QMap>
#include <QObject>
#include <functional>
#include <memory>

class CurrentChoice;
class QTimer;
class ResultsRecorder;
class SeriesFrontend;

/// Plays a series: "Jouer", the answer buttons, the ray, the judging, the clock and the end with
/// its score and results record. It owns the counters (through SeriesState) and the two timers
/// of a series, and shows everything through its SeriesFrontend. The calculation and the pupil
/// come from the CurrentChoice when a series starts.
class SeriesController : public QObject {
    Q_OBJECT
  public:
    SeriesController(SeriesFrontend &frontend, CurrentChoice &choice, const AppServices &services,
                     std::unique_ptr<QuestionSource> source, QObject *parent = nullptr);
    ~SeriesController() override;

    /// The day a series ends, for its record; the clock's date unless a test fixes it.
    void setToday(std::function<QDate()> aujourdhui) { m_today = std::move(aujourdhui); }
    /// The moment of each click, for the journal; the clock's unless a test fixes it.
    void setClock(std::function<QDateTime()> now) { m_journal.setClock(std::move(now)); }
    /// The steady clock (milliseconds) that times each response, for the journal.
    void setSteadyClock(std::function<qint64()> millis) { m_journal.setSteadyClock(std::move(millis)); }

    /// How the pupil practises the calculation, asked once when a series starts, after the
    /// calculation is read: the clock, the reference time of the score, mistakes brought back.
    /// Without a source, the program's defaults.
    using PracticeSource = std::function<PracticeSettings(const QString &pupil, int numCalcul)>;
    void setPracticeSource(PracticeSource source) { m_practiceSource = std::move(source); }
    /// The practice settings of the series being played or last played.
    const PracticeSettings &practice() const { return m_practice; }
    /// The missed questions still to come back in the series being played, by question number.
    const QMap<int, Question> &returningQuestions() const { return m_returning; }

    const SeriesCounters &counters() const { return m_etat.counters(); }
    /// The question on screen, with what the judge compares a clicked caption with.
    const Question &question() const { return m_question; }
    /// The calculation of the series being played or last played.
    int NumCalcul() const { return m_numCalcul; }
    /// Each question of the series being played or last played that got at least one wrong
    /// response, once, in the order shown; empty once the window is reset.
    QList<Question> missedQuestions() const { return m_journal.missedQuestions(); }

    QTimer *Rayon() const { return m_rayon; }   ///< 100 ms, the ray; always running
    QTimer *Timer1() const { return m_timer1; } ///< 1000 ms, the clock of a series

    /// Lines of a review of the last series' mistakes, for the journal of that series' pupil,
    /// written or kept waiting as a series' lines are; a box says when they are lost.
    void recordReview(const QList<JournalLine> &lines);

  signals:
    /// The score is shown and the record written: Bravo (score above 89) or Fin greets it.
    void seriesEnded(bool bravo);

  public slots:
    // The handlers of the window's controls and timers, public so tests drive a series tick by tick.
    void play();
    void clickAnswer(int bouton);
    void rayTick();
    void clockTick();
    void JugerReponse(int bouton);
    void FinDeSerie();
    /// The window was reset (a calculation chosen): the counters go back to zero with it, and the
    /// journal lines and missed questions of the last series are dropped.
    void resetCounters();
    /// The program ends: no more ticks.
    void stop();
    /// At start: the records earlier runs left waiting on this computer go to the folder.
    void appendWaitingRecords();
    /// While the Bravo or Fin window greets the series, the boxes about its record wait, so that
    /// none opens beneath that window; released, they open in turn.
    void holdBoxes();
    void releaseBoxes();

  private:
    void askQuestion();
    void planReturns();
    void recordSeries();
    void tell(const QString &text);
    void tellStillWaiting(const QStringList &resultsFiles);
    void tellWaiting(const QStringList &resultsFiles, FileProblem why);

    SeriesFrontend &w;
    CurrentChoice &m_choice;
    AppServices m_services;
    std::unique_ptr<QuestionSource> m_source;
    SeriesState m_etat;
    SeriesJournal m_journal; ///< the responses of the series, written with its record
    Question m_question;
    int m_numCalcul = 0;
    QString m_eleve; ///< whose results file the series goes to, fixed when it starts
    std::function<QDate()> m_today;
    PracticeSource m_practiceSource;
    PracticeSettings m_practice;
    QMap<int, Question> m_returning; ///< missed questions shown again, by question number
    QTimer *m_rayon;
    QTimer *m_timer1;
    ResultsRecorder *m_recorder;
    bool m_holding = false;
    QStringList m_held; ///< boxes waiting for the greeting to end
};
