// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frm_bravo.h"
#include "frm_fin.h"

#include <QObject>
#include <QPointer>

class RapidomCalMen;

/// Greets the end of a series. The end of a series starts Timer2 (score above 89) or Timer3 of
/// the main window; at their ticks this opens the Bravo window for three seconds or the Fin
/// window for two, then closes it. The timers keep ticking until the next reset; later ticks
/// only close the window again.
///
/// A reset of the main window (the pupil presses "Rejouer" or chooses a calculation during the
/// display) stops both timers; it also closes a window still open, which otherwise nothing
/// would ever close.
class CelebrationController : public QObject {
    Q_OBJECT
  public:
    explicit CelebrationController(RapidomCalMen *window);
    ~CelebrationController() override;

    /// The window on screen, or null.
    frmBravo *bravo() const { return m_bravo; }
    frmFin *fin() const { return m_fin; }

    void surTimer2();
    void surTimer3();
    void fermerFenetres();

  private:
    RapidomCalMen *m_window;
    QPointer<frmBravo> m_bravo;
    QPointer<frmFin> m_fin;
};
