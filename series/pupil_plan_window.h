// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupil_plan_controller.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

/// frmPlanTravail, "Mon plan de travail": the pupil's plan, one line a calculation with its goal
/// and where the pupil stands, the first one not reached highlighted and selected. A double
/// click, Enter or "Choisir" chooses the selected calculation and closes the window; it only
/// shows the lines it is given and says which one was chosen.
class frmPlanTravail : public QDialog {
    Q_OBJECT
  public:
    frmPlanTravail(const QString &pupil, const QList<PupilPlanRow> &rows);

    QLabel *lblPlan = nullptr;
    QTableWidget *grdPlan = nullptr;
    QPushButton *cmdChoisir = nullptr;
    QPushButton *cmdFermer = nullptr;

  signals:
    /// The window has closed on this choice.
    void calculationChosen(int numCalcul);

  private:
    void chooseSelected();

    QList<PupilPlanRow> m_rows;
};
