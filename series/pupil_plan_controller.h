// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "class_settings.h"
#include "plan_progress.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CurrentChoice;
class PupilPlanFrontend;

/// One line of "Mon plan de travail", its texts ready to show.
struct PupilPlanRow {
    int calculation = 0;
    QString caption; ///< number and title, as the "Opérations" menu shows it
    QString goal;    ///< "90 points" or "90 points, 2 fois"
    QString state;   ///< where the pupil stands
    bool reached = false;
    bool first = false; ///< the first calculation not reached: the one to work on now
};

/// "Mon plan de travail": the plan the teacher set for the pupil shown (their group's, else their
/// class's), each calculation with its goal and whether the pupil's results reach it; choosing
/// one chooses it as the "Opérations" menu does. The plan is read from the classroom's settings
/// each time it may have changed (a pupil chosen, a series ended, the menu opened), so that a
/// plan the teacher sets on another computer shows without a restart.
class PupilPlanController : public QObject {
    Q_OBJECT
  public:
    /// The classroom's settings as the file holds them now; a damaged file gives none (the pupil
    /// cannot mend it: the teacher's window reports it).
    using SettingsSource = std::function<ClassroomSettings()>;

    PupilPlanController(PupilPlanFrontend &frontend, CurrentChoice &choice, const AppServices &services,
                        SettingsSource settings, QObject *parent = nullptr);

    /// The texts of the plan's lines, the first item not reached marked first.
    static QList<PupilPlanRow> rows(const QList<PlanItemProgress> &progress,
                                    const std::function<QString(int)> &caption);

    /// The pupil's plan and where they stand on it, read now; empty without a pupil or a plan.
    /// *unreadable (if given) names the results file when it could not be read.
    QList<PupilPlanRow> currentRows(QString *unreadable = nullptr) const;

  public slots:
    /// Reads the settings again and enables the entry when the pupil shown has a plan.
    void refresh();
    /// Opens "Mon plan de travail" (frmPlanTravail) over the main window.
    void open();
    /// A calculation chosen in the window.
    void choose(int numCalcul);

  private:
    QList<PlanItem> currentPlan() const;

    PupilPlanFrontend &w;
    CurrentChoice &m_choice;
    AppServices m_services;
    SettingsSource m_settings;
};
