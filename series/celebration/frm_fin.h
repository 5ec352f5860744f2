// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class SoundService;

/// The end window after a score of 89 or less: "Fin" on green, with its sound when it opens.
/// It is built afresh for each display.
class frmFin : public QWidget {
    Q_OBJECT
  public:
    explicit frmFin(SoundService *sounds, QWidget *parent = nullptr);

    QWidget *OLE1 = nullptr; ///< where the sound's holder was designed; draws nothing
    QLabel *lblFin = nullptr;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    SoundService *m_sounds;
    bool m_ouverte = false;
};
