// SPDX-License-Identifier: GPL-3.0-or-later
#include "celebration_controller.h"

#include <QTimer>

namespace {

QTimer *makeTimer(QObject *parent, const char *name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromUtf8(name));
    timer->setInterval(1000);
    return timer;
}

/// Shows the window, or brings it back in front of the main window if the pupil clicked there.
void showWindow(QWidget *w)
{
    w->show();
    w->raise();
}

/// Closes the window if it is open; it deletes itself once closed.
template <typename W> void closeWindow(QPointer<W> &w)
{
    if (w)
        w->close();
    w = nullptr;
}

} // namespace

CelebrationController::CelebrationController(SoundService *sounds, QObject *parent)
    : QObject(parent), m_sounds(sounds), m_timer2(makeTimer(this, "Timer2")),
      m_timer3(makeTimer(this, "Timer3"))
{
    setObjectName(QStringLiteral("celebration"));
    connect(m_timer2, &QTimer::timeout, this, &CelebrationController::onTimer2);
    connect(m_timer3, &QTimer::timeout, this, &CelebrationController::onTimer3);
}

CelebrationController::~CelebrationController()
{
    // The windows have no parent (disabling the main window must not touch them).
    delete m_bravo;
    delete m_fin;
}

void CelebrationController::start(bool bravo)
{
    (bravo ? m_timer2 : m_timer3)->start();
    m_greeting = true;
    emit greetingStarted();
}

void CelebrationController::endGreeting()
{
    if (!m_greeting)
        return;
    m_greeting = false;
    emit greetingOver();
}

void CelebrationController::onTimer2()
{
    ++m_topsBravo;
    if (m_topsBravo < 4) {
        if (!m_bravo)
            m_bravo = new frmBravo(m_sounds);
        showWindow(m_bravo);
    } else {
        closeWindow(m_bravo);
        endGreeting();
    }
}

void CelebrationController::onTimer3()
{
    ++m_topsFin;
    if (m_topsFin < 3) {
        if (!m_fin)
            m_fin = new frmFin(m_sounds);
        showWindow(m_fin);
    } else {
        closeWindow(m_fin);
        endGreeting();
    }
}

void CelebrationController::RemiseAZero()
{
    m_timer2->stop();
    m_timer3->stop();
    m_topsBravo = m_topsFin = 0;
    closeWindows();
    endGreeting();
}

void CelebrationController::closeWindows()
{
    closeWindow(m_bravo);
    closeWindow(m_fin);
}
