// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_journal.h"
#include "app_services.h"
#include "question.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

class QTimer;
class ReviewFrontend;

/// "Revoir mes erreurs": after a series, the questions the pupil got wrong at least once come
/// back, once each and in the order they were played, with the same numbers and their proposals
/// on other buttons. No clock, no score, no results record: a right click shows the whole equality
/// in green and, after a pause, the next question; a wrong click shows it in red and waits for a
/// click on the right button, which it marks. Every click is a line of the pupil's journal, of type
/// "révision", numbered in the order clicked; the lines go out together when the review ends,
/// whether it ran to its end or the pupil left it (Escape). The end tells how many questions were
/// right at the first click.
///
/// What it works on comes from outside: the missed questions when it starts, where its journal
/// lines go, and the clock that dates each click.
class ReviewController : public QObject {
    Q_OBJECT
  public:
    /// Where the lines of a review go when it ends (the pupil's journal in the program).
    using JournalSink = std::function<void(const QList<JournalLine> &)>;
    /// The local date and time, to the millisecond: when each click happened.
    using Clock = std::function<QDateTime()>;

    /// What the review shows at the moment.
    enum class Stage {
        Idle,       ///< no review running
        Asking,     ///< a question waits for its first click
        WrongRed,   ///< the equality in red; only the right button answers
        RightGreen, ///< the equality in green, until the pause ends
    };

    /// The proposals are reordered with services.random; services.sounds and services.messages
    /// give the sounds of a click and the closing box. A null clock reads the computer's clock.
    ReviewController(ReviewFrontend &frontend, const AppServices &services, JournalSink journal,
                     Clock clock = {}, QObject *parent = nullptr);
    ~ReviewController() override;

    /// Starts a review of these questions of calculation numCalcul, as the series showed them.
    /// Nothing happens, and false comes back, when there is none or a review is running.
    bool start(int numCalcul, const QList<Question> &missed);

    Stage stage() const { return m_stage; }
    bool running() const { return m_stage != Stage::Idle; }
    /// The question on screen, its proposals in the review's order.
    const Question &question() const { return m_question; }
    /// The equality shown after the last click (empty while a question waits for its first).
    const QString &equality() const { return m_equality; }
    /// The questions of the running (or last) review, and how many were right at the first click.
    int questionCount() const { return static_cast<int>(m_missed.size()); }
    int rightFirstTime() const { return m_rightFirstTime; }
    /// The clicks of the running review, as the journal will get them.
    const QList<JournalLine> &lines() const { return m_lines; }
    /// The pause on a green equality; its end shows the next question.
    QTimer *pause() const { return m_pause; }

  public slots:
    /// Answer button 1 to 5 (or its key).
    void clickAnswer(int bouton);
    /// The pause is over: the next question, or the end.
    void showNext();
    /// Escape: the review stops; the lines of the clicks made so far go to the journal.
    void leave();
    /// The program ends: the review stops and writes nothing, as a series in progress.
    void stop();

  private:
    void ask();
    void finish(bool toTheEnd);
    QDateTime now() const;

    ReviewFrontend &w;
    AppServices m_services;
    JournalSink m_journal;
    Clock m_clock;
    QTimer *m_pause;

    Stage m_stage = Stage::Idle;
    int m_numCalcul = 0;
    QList<Question> m_missed;
    qsizetype m_next = 0; ///< the missed question to ask next
    Question m_question;
    QString m_equality;
    QDateTime m_shownAt; ///< the question shown, or its last judged click
    int m_rightFirstTime = 0;
    QList<JournalLine> m_lines;
};
