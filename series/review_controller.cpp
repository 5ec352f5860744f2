// SPDX-License-Identifier: GPL-3.0-or-later
#include "review_controller.h"

#include "message_service.h"
#include "review_frontend.h"
#include "review_rules.h"
#include "sound_service.h"

#include <QTimer>

ReviewController::ReviewController(ReviewFrontend &frontend, const AppServices &services, JournalSink journal,
                                   Clock clock, QObject *parent)
    : QObject(parent), w(frontend), m_services(services), m_journal(std::move(journal)),
      m_clock(std::move(clock)), m_pause(new QTimer(this))
{
    setObjectName(QStringLiteral("controleurRevue"));
    m_pause->setObjectName(QStringLiteral("pauseRevue"));
    m_pause->setSingleShot(true);
    m_pause->setInterval(mistakesReview::rightPauseMillis);
    connect(m_pause, &QTimer::timeout, this, &ReviewController::showNext);
}

ReviewController::~ReviewController() = default;

QDateTime ReviewController::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool ReviewController::start(int numCalcul, const QList<Question> &missed)
{
    // An empty list or a running review changes nothing: the state of the last review,
    // questionCount() included, stays as it was.
    if (missed.isEmpty() || running())
        return false;
    // Everything a previous review left is reset here, so rightFirstTime() and lines() count this
    // review alone; m_missed is kept after the end so questionCount() still reports it.
    m_numCalcul = numCalcul;
    m_missed = missed;
    m_next = 0;
    m_rightFirstTime = 0;
    m_lines.clear();
    w.showReviewStart();
    ask();
    return true;
}

void ReviewController::ask()
{
    // Takes the question at m_next and then advances; callers only come here while one is left,
    // since start() refuses an empty list and showNext() checks the count.
    m_question = mistakesReview::reordered(m_missed.at(m_next++), *m_services.random);
    // Cleared so that equality() stays empty until the first click on this question.
    m_equality.clear();
    m_stage = Stage::Asking;
    w.showReviewQuestion(m_question.calculation, m_question.captions);
    // Taken after the question is shown: the first click's time counts from here.
    m_shownAt = now();
}

void ReviewController::clickAnswer(int bouton)
{
    if (bouton < 1 || bouton > 5)
        return;
    // A green equality waits for its pause; after a red one only the right button goes on.
    if (m_stage != Stage::Asking && !(m_stage == Stage::WrongRed && bouton == m_question.rightButton))
        return;

    const QDateTime clicked = now();
    const QString caption = m_question.captions[static_cast<std::size_t>(bouton - 1)];
    const bool right = m_question.isRight(caption);
    JournalLine line;
    // The journal keeps the time to the second; so does this line, which reads back equal.
    line.when = clicked.addMSecs(-clicked.time().msec());
    line.numCalcul = m_numCalcul;
    // Numbered across the whole review, not per question: a wrong click then the right one on the
    // first question give 1 and 2, and the next question's first click gives 3.
    line.nbRep = static_cast<int>(m_lines.size()) + 1;
    line.question = m_question.calculation.trimmed();
    line.captions = m_question.captions;
    line.rightCaption = m_question.captions[static_cast<std::size_t>(m_question.rightButton - 1)];
    line.clicked = caption;
    line.right = right;
    line.rule = m_question.ruleOf(caption);
    // Time since the question was shown or since the last judged click; a clock set back gives 0
    // rather than a negative time.
    line.millis = qMax<qint64>(0, m_shownAt.msecsTo(clicked));
    line.type = answerJournal::kReview;
    m_lines.append(line);
    m_shownAt = clicked;

    // Only a first click counts: the right click after a red equality comes in WrongRed.
    if (right && m_stage == Stage::Asking)
        ++m_rightFirstTime;
    if (w.soundsOn()) {
        if (right)
            m_services.sounds->rightAnswer();
        else
            m_services.sounds->wrongAnswer();
    }
    m_equality = mistakesReview::equality(m_question);
    // The right click after a red one also turns green, so it too gets the pause before the next
    // question.
    m_stage = right ? Stage::RightGreen : Stage::WrongRed;
    w.showReviewVerdict(m_equality, right, m_question.rightButton);
    if (right)
        m_pause->start();
}

void ReviewController::showNext()
{
    if (m_stage != Stage::RightGreen)
        return;
    // Stopped in case showNext is called before the pause runs out.
    m_pause->stop();
    if (m_next < m_missed.size())
        ask();
    else
        finish(true);
}

void ReviewController::leave()
{
    if (running())
        finish(false);
}

void ReviewController::stop()
{
    // Unlike finish(), sends nothing to the journal and does not call showReviewEnd.
    m_pause->stop();
    m_stage = Stage::Idle;
    m_lines.clear();
}

void ReviewController::finish(bool toTheEnd)
{
    // Idle is set first, so running() is already false while the sink and the window are called.
    m_pause->stop();
    m_stage = Stage::Idle;
    // Leaving before any click sends nothing.
    if (!m_lines.isEmpty() && m_journal)
        m_journal(m_lines);
    w.showReviewEnd();
    if (toTheEnd)
        m_services.messages->inform(w.messageParent(), QStringLiteral("Revoir mes erreurs"),
                                    mistakesReview::summary(m_rightFirstTime, questionCount()));
}
