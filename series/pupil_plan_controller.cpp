// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_plan_controller.h"

#include "current_choice.h"
#include "message_service.h"
#include "pupil_plan_frontend.h"
#include "pupil_plan_window.h"
#include "text_files.h"
#include "working_folder.h"

PupilPlanController::PupilPlanController(PupilPlanFrontend &frontend, CurrentChoice &choice,
                                         const AppServices &services, SettingsSource settings,
                                         QObject *parent)
    : QObject(parent), w(frontend), m_choice(choice), m_services(services), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("controleurPlanTravail"));
}

QList<PupilPlanRow> PupilPlanController::rows(const QList<PlanItemProgress> &progress,
                                              const std::function<QString(int)> &caption)
{
    // The row at this index is flagged as first, and only that row.
    const qsizetype first = planProgress::firstNotReached(progress);
    QList<PupilPlanRow> rows;
    for (qsizetype i = 0; i < progress.size(); ++i) {
        const PlanItemProgress &p = progress.at(i);
        // A goal of fewer than one series counts as one. A goalSeries of 0 and goalScore 12 shows
        // "12 points"; 3 shows "12 points, 3 fois".
        const int times = std::max(1, p.item.goalSeries);
        PupilPlanRow row;
        row.calculation = p.item.calculation;
        row.caption = caption(p.item.calculation);
        row.goal = times == 1 ? QStringLiteral("%1 points").arg(p.item.goalScore)
                              : QStringLiteral("%1 points, %2 fois").arg(p.item.goalScore).arg(times);
        row.reached = p.state == PlanState::Reached;
        row.first = i == first;
        switch (p.state) {
        case PlanState::Reached:
            row.state = QStringLiteral("✔ Atteint");
            break;
        case PlanState::Started:
            // With several series asked and at least one at the goal, the count is shown, e.g.
            // "Commencé : 2 fois sur 3". Otherwise the best score is shown.
            row.state = times > 1 && p.seriesAtGoal > 0
                            ? QStringLiteral("Commencé : %1 fois sur %2").arg(p.seriesAtGoal).arg(times)
                            : QStringLiteral("Commencé : meilleur score %1").arg(p.bestScore);
            break;
        case PlanState::NotStarted:
            row.state = QStringLiteral("Pas encore commencé");
            break;
        }
        rows.append(row);
    }
    return rows;
}

QList<PlanItem> PupilPlanController::currentPlan() const
{
    // There is no plan while no pupil is shown or chosen, or when there is no settings source.
    // m_settings is checked before it is called.
    if (w.shownPupilName().isEmpty() || m_choice.NomElève().isEmpty() || !m_settings)
        return {};
    return m_settings().planFor(w.shownClass(), m_choice.NomElève());
}

QList<PupilPlanRow> PupilPlanController::currentRows(QString *unreadable) const
{
    const QList<PlanItem> plan = currentPlan();
    if (plan.isEmpty())
        return {};
    QList<ResultsRecord> records;
    const TextFiles &files = *m_services.files;
    // With no results file, the records stay empty and every item reads as not started.
    if (const std::optional<QString> name = workingFolder::results(files, m_choice.NomElève());
        name && files.present(*name)) {
        // The name of an unreadable file is passed back only when the caller asks for it. Rows are
        // still built from empty records, and open() refuses to show them.
        if (const std::optional<QString> text = files.readAll(*name))
            records = planProgress::recordsOf(*text);
        else if (unreadable)
            *unreadable = *name;
    }
    // Each row's caption comes from the frontend, by calculation number.
    return rows(planProgress::of(plan, records), [this](int n) { return w.calculationCaption(n); });
}

void PupilPlanController::refresh()
{
    // The entry is enabled exactly when currentPlan() finds items.
    w.showPlanAvailable(!currentPlan().isEmpty());
}

void PupilPlanController::open()
{
    QString unreadable;
    const QList<PupilPlanRow> lines = currentRows(&unreadable);
    if (!unreadable.isEmpty()) {
        // Marks read from part of the results would tell the pupil wrong.
        m_services.messages->error(w.messageParent(),
                                   QStringLiteral("Ton plan de travail ne peut pas être montré : le fichier "
                                                  "\"%1\" n'a pas pu être lu.")
                                       .arg(unreadable));
        return;
    }
    if (lines.isEmpty()) {
        // The teacher took the plan away since the entry was enabled.
        w.showPlanAvailable(false);
        return;
    }
    auto *window = new frmPlanTravail(m_choice.NomElève(), lines);
    // A calculation picked in the window goes back through choose() to the frontend.
    connect(window, &frmPlanTravail::calculationChosen, this, &PupilPlanController::choose);
    w.openDialog(window);
}

void PupilPlanController::choose(int numCalcul)
{
    w.choosePlannedCalculation(numCalcul);
}
