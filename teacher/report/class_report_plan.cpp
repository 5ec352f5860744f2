// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_plan.h"

#include "calculation_title.h"
#include "class_settings_file.h"

namespace {

// Compares with Qt's Unicode case folding, so a group listing "LÉA" still matches "Léa" in the
// class list.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A linear search that returns the first item of that calculation, or nullptr; the pointer stays
// valid as long as the list does.
const PlanItem *itemOf(const QList<PlanItem> &plan, int numCalcul)
{
    for (const PlanItem &item : plan)
        if (item.calculation == numCalcul)
            return &item;
    return nullptr;
}

QString planText(const ClassReport &report, const QList<PlanItem> &plan)
{
    QStringList items;
    for (const PlanItem &item : plan) {
        const QString title = report.title(item.calculation);
        // Without any title the item reads as number and goal alone, e.g. "12 (90 ou plus, 1
        // série)"; items are joined by " ; ".
        items << (title.isEmpty()
                      ? QStringLiteral("%1 (%2)").arg(item.calculation).arg(goalText(item))
                      : QStringLiteral("%1 %2 (%3)").arg(item.calculation).arg(title, goalText(item)));
    }
    return items.join(QStringLiteral(" ; "));
}

} // namespace

void applyPlan(ClassReport &report, const ClassroomSettings &settings,
               const std::function<QString(int)> &titleOf, const QString &problem)
{
    ReportPlan plan;
    plan.problem = problem;
    if (const ClassSetup *setup = settings.find(report.classe)) {
        plan.classPlan = setup->plan;
        for (const PlanGroup &group : setup->groups)
            if (!group.plan.isEmpty())
                plan.groups.append(group);
        // plan.calculs holds each calculation once, in the order first met: the class plan, then
        // each group's additions. For example, class plan 5, 12 and a group's 12, 3 give 5, 12, 3.
        for (const PlanItem &item : plan.classPlan)
            if (!plan.calculs.contains(item.calculation))
                plan.calculs.append(item.calculation);
        for (const PlanGroup &group : std::as_const(plan.groups))
            for (const PlanItem &item : group.plan)
                if (!plan.calculs.contains(item.calculation))
                    plan.calculs.append(item.calculation);
        // Titles are fetched only for plan calculations that no pupil has played, and only when
        // titleOf is given; played ones take their title from the records through
        // ClassReport::title.
        for (int numero : std::as_const(plan.calculs))
            if (titleOf && !report.calculs.contains(numero))
                plan.titles.insert(numero, titleOf(numero));
        // Rows of plan.pupils and plan.pupilGroups line up with report.eleves.
        for (const PupilReport &eleve : std::as_const(report.eleves)) {
            plan.pupils.append(settings.planFor(report.classe, eleve.nom));
            QString groupName;
            // Every group is scanned without stopping, so a pupil named in two groups keeps the
            // later group's name; groups with an empty plan were dropped above, so their pupils
            // get an empty group name.
            for (const PlanGroup &group : std::as_const(plan.groups))
                for (const QString &pupil : group.pupils)
                    if (sameName(pupil, eleve.nom))
                        groupName = group.name;
            plan.pupilGroups.append(groupName);
        }
    }
    // report.plan is replaced on every call, so a class with no setup ends with an empty plan that
    // carries only the problem text.
    report.plan = plan;
}

void readPlan(const TextFiles &files, ClassReport &report)
{
    const classSettingsFile::Reading reading = classSettingsFile::read(files);
    // The lambda holds files by reference; applyPlan only calls titleOf while it runs.
    applyPlan(
        report, reading.settings, [&files](int n) { return calculationTitle(files, n); }, reading.problem);
}

QList<int> reportColumns(const ClassReport &report)
{
    // Plan calculations keep their plan order, then the played ones not in the plan follow in
    // number order; e.g. plan 12, 5 and played 3, 5, 20 give 12, 5, 3, 20.
    QList<int> columns = report.plan.calculs;
    for (int numero : report.calculs)
        if (!columns.contains(numero))
            columns.append(numero);
    return columns;
}

std::optional<PlanItemProgress> planCell(const ClassReport &report, qsizetype eleve, int numCalcul)
{
    // plan.pupils is empty when the class has no setup, so every cell is then nullopt.
    if (eleve < 0 || eleve >= report.plan.pupils.size())
        return std::nullopt;
    const PlanItem *item = itemOf(report.plan.pupils.at(eleve), numCalcul);
    if (!item)
        return std::nullopt;
    // Only this calculation's series are passed on, with dates turned into QDate by reportDay,
    // which gives an invalid date for text not in dd/MM/yyyy form.
    QList<ResultsRecord> played;
    for (const ReportSeries &serie : report.eleves.at(eleve).series)
        if (serie.numCalcul == numCalcul)
            played.append({serie.numCalcul, serie.titre, serie.nbJustes, serie.bilan, serie.nbSecondes,
                           reportDay(serie.date)});
    return planProgress::of(*item, played);
}

int notReachedCount(const ClassReport &report, int numCalcul)
{
    int count = 0;
    for (qsizetype eleve = 0; eleve < report.eleves.size(); ++eleve) {
        const std::optional<PlanItemProgress> cell = planCell(report, eleve, numCalcul);
        // Both Started and NotStarted count; pupils whose plan lacks the calculation give nullopt
        // and are skipped.
        if (cell && cell->state != PlanState::Reached)
            ++count;
    }
    return count;
}

QString planStatusWord(PlanState state)
{
    switch (state) {
    case PlanState::Reached:
        return QStringLiteral("atteint");
    case PlanState::Started:
        return QStringLiteral("commencé");
    case PlanState::NotStarted:
        break;
    }
    return QStringLiteral("pas commencé");
}

QString planCellText(const PlanItemProgress &progress)
{
    const QString word = planStatusWord(progress.state);
    // The best score is shown only once a series has been played, as in "95 atteint"; otherwise
    // the word stands alone.
    return progress.seriesPlayed > 0 ? QStringLiteral("%1 %2").arg(progress.bestScore).arg(word) : word;
}

QString planColumnHeading(int numCalcul)
{
    return QStringLiteral("Plan %1").arg(numCalcul);
}

QString notReachedHeading()
{
    return QStringLiteral("Pas atteint");
}

QString goalText(const PlanItem &item)
{
    // Any goalSeries of 1 or less is written as a single series.
    return item.goalSeries > 1
               ? QStringLiteral("%1 ou plus, %2 séries").arg(item.goalScore).arg(item.goalSeries)
               : QStringLiteral("%1 ou plus, 1 série").arg(item.goalScore);
}

QStringList planExplanation(const ClassReport &report)
{
    const ReportPlan &plan = report.plan;
    // plan.calculs is empty when there is no setup, or when neither the class nor any group has a
    // plan item.
    if (plan.calculs.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral(
        "Les colonnes « Plan » sont les calculs du plan de travail. Chaque élève y est jugé sur son "
        "plan (celui de son groupe, sinon celui de la classe) : « atteint » quand l'objectif est "
        "atteint, « commencé » quand il a joué ce calcul depuis son entrée au plan sans l'atteindre "
        "encore, « pas commencé » sinon ; le nombre est son meilleur bilan depuis. Une case sans mot : "
        "ce calcul n'est pas dans son plan, elle donne son meilleur bilan. La ligne « Pas atteint » "
        "compte les élèves qui n'ont pas encore atteint l'objectif.");
    if (!plan.classPlan.isEmpty())
        lines << QStringLiteral("Plan de la classe : %1.").arg(planText(report, plan.classPlan));
    for (const PlanGroup &group : plan.groups)
        lines << QStringLiteral("Plan du groupe « %1 » (%2) : %3.")
                     .arg(group.name, group.pupils.join(QStringLiteral(", ")), planText(report, group.plan));
    return lines;
}
