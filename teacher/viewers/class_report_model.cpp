// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_model.h"

#include "class_journals.h"
#include "error_texts.h"

#include <QColor>
#include <QTextDocument>

#include <algorithm>

namespace {
// Makes the plural form, for example 1 gives "1 série" and 3 gives "3 séries".
QString series(int n)
{
    return n == 1 ? QStringLiteral("1 série") : QStringLiteral("%1 séries").arg(n);
}

// A title read from a file is shown as written: a tooltip would take "<b>" for markup.
QString plainTooltip(const QString &texte)
{
    // Text that does not look like markup is returned unchanged. Text that does is converted so
    // its tags show literally, kept on one line by WhiteSpaceNoWrap.
    return Qt::mightBeRichText(texte) ? Qt::convertFromPlainText(texte, Qt::WhiteSpaceNoWrap) : texte;
}

// Builds three lines: the series count, the last score with its date, and the best time in
// seconds.
QString infobulle(const CellSummary &c)
{
    return QStringLiteral("%1\nDernier bilan : %2, le %3\nMeilleur temps : %4 s")
        .arg(series(c.nbSeries))
        .arg(c.dernierBilan)
        .arg(c.derniereDate)
        .arg(c.meilleurTemps);
}
} // namespace

// m_columns is computed from m_report, which works because m_report is declared first and is
// already filled by the move. The journals pointer is dereferenced in data, so it must outlive the
// model.
ClassReportModel::ClassReportModel(ClassReport report, const ClassJournals *journals, QObject *parent)
    : QAbstractTableModel(parent), m_report(std::move(report)), m_columns(reportColumns(m_report)),
      m_journals(journals)
{
    // There is one cell per pupil and per calculation column. The count column and the count row
    // have none, so 25 pupils with 12 calculations give 300 unknown cells.
    m_cells.resize(m_report.eleves.size() * m_columns.size());
}

// For example, 25 pupils under a plan give 26 rows.
int ClassReportModel::rowCount(const QModelIndex &parent) const
{
    // Under a plan, a last row counts who has not reached each goal.
    return parent.isValid() ? 0 : static_cast<int>(m_report.eleves.size()) + (planColumnCount() > 0 ? 1 : 0);
}

// The extra column is the series count.
int ClassReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size()) + 1;
}

std::optional<int> ClassReportModel::calculationOfColumn(int column) const
{
    // The index equal to m_columns.size() is the count column, so it also gives nullopt.
    if (column < 0 || column >= m_columns.size())
        return std::nullopt;
    return m_columns.at(column);
}

const std::optional<CellSummary> &ClassReportModel::summary(int row, int column) const
{
    // Cells are stored row by row, so row 2, column 3 with 12 columns gives index 27. The row must
    // be a pupil's and the column a calculation's.
    Cell &cell = m_cells[row * m_columns.size() + column];
    // A nullopt result is cached too, so a calculation never played is not summed up again.
    if (!cell.known) {
        cell.summary = m_report.cell(row, m_columns.at(column));
        cell.known = true;
    }
    return cell.summary;
}

QString ClassReportModel::widestScore() const
{
    // Starting at 0 and 100 makes the width at least that of "100". For example, a lowest score of
    // -15 ties at 3 characters and gives "100", while -120 gives "-120".
    int plusPetit = 0;
    int plusGrand = 100;
    for (const PupilReport &eleve : m_report.eleves) {
        for (const ReportSeries &serie : eleve.series) {
            plusPetit = std::min(plusPetit, serie.bilan);
            plusGrand = std::max(plusGrand, serie.bilan);
        }
    }
    const QString bas = QString::number(plusPetit);
    const QString haut = QString::number(plusGrand);
    return bas.size() > haut.size() ? bas : haut;
}

QString ClassReportModel::widestCount() const
{
    // The count starts at 0, so a class with no series gives "0".
    qsizetype plusGrand = 0;
    for (const PupilReport &eleve : m_report.eleves)
        plusGrand = std::max(plusGrand, eleve.series.size());
    return QString::number(plusGrand);
}

QColor ClassReportModel::levelBackground(ScoreLevel level)
{
    switch (level) {
    case ScoreLevel::Low:
        return QColor(0xFFD0D0);
    case ScoreLevel::Middle:
        return QColor(0xFFF0B0);
    case ScoreLevel::High:
        return QColor(0xC8F0C8);
    }
    // A value outside the three levels gives an invalid color, which means no background.
    return {};
}

QColor ClassReportModel::planBackground(PlanState state)
{
    switch (state) {
    case PlanState::Reached:
        return QColor(0x90, 0xE0, 0x90);
    case PlanState::Started:
        return QColor(0xFF, 0xD8, 0x80);
    case PlanState::NotStarted:
        break;
    }
    // NotStarted, and any value not listed, is shown grey.
    return QColor(0xD8, 0xD8, 0xD8);
}

QVariant ClassReportModel::planData(int row, int numCalcul, int role) const
{
    if (!isPupilRow(row)) {
        // The row of counts.
        const int count = notReachedCount(m_report, numCalcul);
        if (role == Qt::DisplayRole)
            return count;
        if (role == Qt::ToolTipRole)
            return count == 1 ? QStringLiteral("1 élève n'a pas encore atteint l'objectif")
                              : QStringLiteral("%1 élèves n'ont pas encore atteint l'objectif").arg(count);
        // Other roles are invalid here, and data then returns nothing for the count row.
        return {};
    }
    const std::optional<PlanItemProgress> cell = planCell(m_report, row, numCalcul);
    // Without a plan cell, data falls back to the pupil's best-score cell for that calculation.
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return planCellText(*cell);
    case Qt::BackgroundRole:
        return planBackground(cell->state);
    case Qt::ToolTipRole: {
        QString text = QStringLiteral("Objectif : %1").arg(goalText(cell->item));
        // The start date is left out when it is invalid.
        if (cell->item.since.isValid())
            text +=
                QStringLiteral(", depuis le %1").arg(cell->item.since.toString(QStringLiteral("dd/MM/yyyy")));
        text += QStringLiteral("\n%1 depuis, dont %2 à l'objectif")
                    .arg(series(cell->seriesPlayed))
                    .arg(cell->seriesAtGoal);
        return text;
    }
    default:
        return {};
    }
}

QVariant ClassReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // Every valid cell is right-aligned, including the count row and the series count.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // A plan column answers first. Only an invalid answer falls through to the ordinary best-score
    // display.
    if (index.column() < planColumnCount()) {
        if (QVariant plan = planData(index.row(), m_columns.at(index.column()), role); plan.isValid())
            return plan;
    }
    if (!isPupilRow(index.row()))
        return {};
    const PupilReport &eleve = m_report.eleves.at(index.row());
    // No calculation means this is the last column, which holds the pupil's total series.
    if (!calculationOfColumn(index.column())) {
        const int nombre = static_cast<int>(eleve.series.size());
        if (role == Qt::DisplayRole)
            return nombre;
        if (role == Qt::ToolTipRole)
            return series(nombre) + QStringLiteral(" en tout");
        return {};
    }
    const std::optional<CellSummary> &cell = summary(index.row(), index.column());
    // A calculation never played leaves the cell empty, with no background and no tooltip.
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell->meilleurBilan;
    case Qt::BackgroundRole:
        return levelBackground(scoreLevelOf(cell->meilleurBilan));
    case Qt::ToolTipRole: {
        // Journal lines are added only when journals were given and the pupil's journal yields
        // text for this calculation.
        const QString journal =
            m_journals
                ? errorTexts::tooltipLines(m_journals->pupil(eleve.nom).of(m_columns.at(index.column())))
                : QString();
        return journal.isEmpty() ? infobulle(*cell) : infobulle(*cell) + u'\n' + journal;
    }
    default:
        return {};
    }
}

QVariant ClassReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        if (!isPupilRow(section)) {
            if (role == Qt::DisplayRole)
                return notReachedHeading();
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Pour chaque calcul du plan, le nombre d'élèves qui n'ont pas encore "
                                      "atteint l'objectif");
            return {};
        }
        const PupilReport &eleve = m_report.eleves.at(section);
        if (role == Qt::DisplayRole)
            return eleve.nom;
        // When the name is unusable, its tooltip wins over the one for unreadable results.
        if (role == Qt::ToolTipRole && !eleve.nomUtilisable)
            return QStringLiteral(
                "Ce nom ne peut pas être celui d'un fichier : ses résultats ne sont pas lus.");
        if (role == Qt::ToolTipRole && eleve.resultatsIllisibles)
            return QStringLiteral("Le fichier de résultats n'a pas pu être lu : ses séries manquent.");
        // A pupil whose results are missing stands out.
        if (role == Qt::ForegroundRole && (!eleve.nomUtilisable || eleve.resultatsIllisibles))
            return QColor(0xC0, 0x00, 0x00);
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    const std::optional<int> numero = calculationOfColumn(section);
    switch (role) {
    case Qt::DisplayRole:
        // A plan column's heading comes from planColumnHeading rather than the plain number.
        if (section < planColumnCount())
            return planColumnHeading(*numero);
        return numero ? QString::number(*numero) : QStringLiteral("Séries");
    case Qt::ToolTipRole:
        // The title comes from the report and goes through plainTooltip, so markup in it shows as
        // written.
        if (section < planColumnCount())
            return plainTooltip(QStringLiteral("Calcul du plan de travail : ") + m_report.title(*numero));
        return numero ? plainTooltip(m_report.title(*numero)) : QStringLiteral("Nombre de séries jouées");
    default:
        return {};
    }
}

// rang is the position in the whole list, not within a day: three series give ranks 1, 2 and 3.
QList<ProgressPoint> pointsDeProgression(const QList<ReportSeries> &series)
{
    QList<ProgressPoint> points;
    points.reserve(series.size());
    for (const ReportSeries &s : series)
        points.append({static_cast<int>(points.size()) + 1, s.bilan, s.nbSecondes, s.date});
    return points;
}
