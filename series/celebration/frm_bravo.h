// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class ContourRectangle;
class QLabel;
class QTimer;
class SoundService;

/// The congratulation window after a score above 89. When it opens it plays the fanfare and
/// starts its animation from nothing: six nested rectangles appear from the outside in, one
/// every 200 ms, then the word "Bravo !". It is built afresh for each display.
class frmBravo : public QWidget {
    Q_OBJECT
  public:
    explicit frmBravo(SoundService *sounds, QWidget *parent = nullptr);

    /// Ticks of Timer1 since the window opened.
    int TopsAnimation = 0;

    QTimer *Timer1 = nullptr;                  ///< 200 ms, the animation; stopped until the window opens
    QWidget *BRAVO = nullptr;                  ///< where the fanfare's holder was designed; draws nothing
    std::array<ContourRectangle *, 6> Ligne{}; ///< outermost first
    QLabel *Label1 = nullptr;                  ///< "Bravo !"

    /// A tick of Timer1: the next rectangle, and the word at the seventh tick.
    void onTimer1();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void openWindow();

    SoundService *m_sounds;
    bool m_ouverte = false;
};
