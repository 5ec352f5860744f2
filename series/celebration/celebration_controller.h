// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frm_bravo.h"
#include "frm_fin.h"

#include <QObject>
#include <QPointer>

class QTimer;
class SoundService;

/// Greets the end of a series. It owns Timer2 and Timer3: the end of a series starts Timer2
/// (score above 89) or Timer3; at their ticks this opens the Bravo window for three seconds or
/// the Fin window for two, then closes it. The timers keep ticking until the next reset; later
/// ticks only close the window again.
///
/// A reset of the main window (the pupil presses "Rejouer" or chooses a calculation during the
/// display) stops both timers; it also closes a window still open, which otherwise nothing
/// would ever close.
class CelebrationController : public QObject {
    Q_OBJECT
  public:
    CelebrationController(SoundService *sounds, QObject *parent = nullptr);
    ~CelebrationController() override;

    /// The window on screen, or null.
    frmBravo *bravo() const { return m_bravo; }
    frmFin *endWindow() const { return m_fin; }

    QTimer *Timer2() const { return m_timer2; } ///< 1000 ms, the Bravo display
    QTimer *Timer3() const { return m_timer3; } ///< 1000 ms, the Fin display
    int TopsBravo() const { return m_topsBravo; }
    int TopsFin() const { return m_topsFin; }

  signals:
    /// A series ended and its greeting begins: nothing should open beneath its window.
    void greetingStarted();
    /// The window closed (its time was up, or the main window was reset).
    void greetingOver();

  public slots:
    /// The end of a series: Bravo or Fin from the next tick on.
    void start(bool bravo);
    void onTimer2();
    void onTimer3();
    /// The window's reset: timers stopped, ticks back to zero, an open window closed.
    void RemiseAZero();
    void closeWindows();

  private:
    void endGreeting();

    SoundService *m_sounds;
    bool m_greeting = false;
    QTimer *m_timer2;
    QTimer *m_timer3;
    int m_topsBravo = 0;
    int m_topsFin = 0;
    QPointer<frmBravo> m_bravo;
    QPointer<frmFin> m_fin;
};
