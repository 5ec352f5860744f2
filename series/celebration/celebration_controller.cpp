// SPDX-License-Identifier: GPL-3.0-or-later
#include "celebration_controller.h"

#include "main_window.h"

#include <QTimer>

namespace {

/// Shows the window, or brings it back in front of the main window if the pupil clicked there.
void montrer(QWidget *w)
{
    w->show();
    w->raise();
}

/// Closes the window if it is open; it deletes itself once closed.
template <typename W> void fermer(QPointer<W> &w)
{
    if (w)
        w->close();
    w = nullptr;
}

} // namespace

CelebrationController::CelebrationController(RapidomCalMen *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("celebration"));
    connect(window->Timer2, &QTimer::timeout, this, &CelebrationController::surTimer2);
    connect(window->Timer3, &QTimer::timeout, this, &CelebrationController::surTimer3);
    connect(window, &RapidomCalMen::remiseAZeroFaite, this, &CelebrationController::fermerFenetres);
}

CelebrationController::~CelebrationController()
{
    // The windows have no parent (disabling the main window must not touch them).
    delete m_bravo;
    delete m_fin;
}

void CelebrationController::surTimer2()
{
    ++m_window->TopsBravo;
    if (m_window->TopsBravo < 4) {
        if (!m_bravo)
            m_bravo = new frmBravo(m_window->services().sounds);
        montrer(m_bravo);
    } else {
        fermer(m_bravo);
    }
}

void CelebrationController::surTimer3()
{
    ++m_window->TopsFin;
    if (m_window->TopsFin < 3) {
        if (!m_fin)
            m_fin = new frmFin(m_window->services().sounds);
        montrer(m_fin);
    } else {
        fermer(m_fin);
    }
}

void CelebrationController::fermerFenetres()
{
    fermer(m_bravo);
    fermer(m_fin);
}
