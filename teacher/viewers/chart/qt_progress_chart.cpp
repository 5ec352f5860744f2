// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_progress_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QHelpEvent>
#include <QLineSeries>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSeuilBravo = 90;
// The dates a wide chart shows apart, each "jj/mm" under its day's series.
constexpr qsizetype kEtiquettesMax = 15;
// How near a point the mouse tells it: about the marker's size.
constexpr double kRayonSurvol = 8;

QFont times(double points, bool bold = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

/// A whole-number axis whose ticks fall every interval from anchor.
QValueAxis *makeAxis(const QString &titre, double min, double max, double anchor, double interval)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(titre);
    axis->setTitleFont(times(10, true));
    axis->setLabelsFont(times(10));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setRange(min, max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(anchor);
    axis->setTickInterval(interval);
    return axis;
}

/// A step of 1, 2, 5, 10, 20, 50... that cuts the extent into at most `parts` parts: the chart is
/// low, and Qt Charts elides every label of an axis whose labels would touch.
double readableStep(double etendue, int parts)
{
    for (double facteur = 1;; facteur *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            if (etendue / (m * facteur) <= parts)
                return m * facteur;
        }
    }
}

/// The horizontal axis: one span per day, under that day's series side by side, labelled with
/// the date. When the days are too many for their labels to stand apart, only some are labelled
/// (the first, then every few), the others keeping their span; a label must be unique on the
/// axis, so an unlabelled span, or a day met again further on, gets zero-width spaces added.
QCategoryAxis *makeDateAxis(const QList<ProgressPoint> &points, double debut, double fin)
{
    auto *axis = new QCategoryAxis;
    axis->setTitleText(QStringLiteral("Date"));
    axis->setTitleFont(times(10, true));
    axis->setLabelsFont(times(10));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setStartValue(debut);
    axis->setRange(debut, fin);

    // The runs of series of one day, in order.
    struct Run {
        QString date;
        int dernier = 0; // the rank of its last series
    };
    QList<Run> jours;
    bool plusieursAnnees = false;
    for (const ProgressPoint &p : points) {
        if (jours.isEmpty() || jours.last().date != p.date)
            jours.append({p.date, p.rang});
        jours.last().dernier = p.rang;
        plusieursAnnees = plusieursAnnees || p.date.right(4) != points.first().date.right(4);
    }
    const qsizetype pas = std::max<qsizetype>(1, (jours.size() + kEtiquettesMax - 1) / kEtiquettesMax);
    QSet<QString> prises;
    for (qsizetype i = 0; i < jours.size(); ++i) {
        // "15/09", with the year when the series span more than one ("15/09/26").
        const QString &date = jours.at(i).date;
        QString etiquette =
            i % pas == 0 ? (plusieursAnnees ? date.left(6) + date.right(2) : date.left(5)) : QString();
        while (etiquette.isEmpty() || prises.contains(etiquette))
            etiquette += QChar(0x200B);
        prises.insert(etiquette);
        axis->append(etiquette, jours.at(i).dernier + 0.5);
    }
    // Past a month of days, the lines between them would hide the points.
    axis->setGridLineVisible(jours.size() <= 31);
    return axis;
}

QLineSeries *makeLineSeries(const QString &nom, const QColor &couleur, Qt::PenStyle style, bool points)
{
    auto *series = new QLineSeries;
    series->setName(nom);
    QPen pen(couleur);
    pen.setWidthF(points ? 2 : 1.5);
    pen.setStyle(style);
    series->setPen(pen);
    series->setPointsVisible(points);
    return series;
}
} // namespace

QtProgressChart::QtProgressChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("graProgression"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->legend()->setFont(times(10));
    chart()->setTitleFont(times(12, true));
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void QtProgressChart::showSeries(const QString &titre, const QList<ProgressPoint> &points)
{
    m_points = points;
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    // The chart draws its title as markup: a title read from a file is escaped to show as written.
    c->setTitle(titre.toHtmlEscaped());

    auto *bilans = makeLineSeries(QStringLiteral("Bilan"), QColor(0x0000C0), Qt::SolidLine, true);
    auto *temps = makeLineSeries(QStringLiteral("Temps (secondes)"), QColor(0xC06000), Qt::DotLine, true);
    int bilanMin = 0;
    int secondesMax = 0;
    for (const ProgressPoint &p : points) {
        bilans->append(p.rang, p.bilan);
        temps->append(p.rang, p.nbSecondes);
        bilanMin = std::min(bilanMin, p.bilan);
        secondesMax = std::max(secondesMax, p.nbSecondes);
    }
    // Smaller points when there are many, so that they stay apart.
    for (QLineSeries *series : {bilans, temps})
        series->setMarkerSize(points.size() > 20 ? 5 : 8);
    const double debut = 0.5;
    const double fin = std::max<qsizetype>(1, points.size()) + 0.5;
    auto *bravo = makeLineSeries(QStringLiteral("Bravo (90)"), QColor(0x008000), Qt::DashLine, false);
    bravo->append(debut, kSeuilBravo);
    bravo->append(fin, kSeuilBravo);

    // A margin above 100 and below the lowest score, so that no point is cut in half; the labels
    // stay on the tens, and reach below 0 only for a negative score.
    const double bas = bilanMin < 0 ? std::floor((bilanMin - 5) / 10.0) * 10 : -5;
    QCategoryAxis *axeSeries = makeDateAxis(points, debut, fin);
    QValueAxis *axeBilan = makeAxis(QStringLiteral("Bilan sur 100"), bas, 105, 0, readableStep(105 - bas, 6));
    const double hautTemps = std::max(10.0, std::ceil(secondesMax * 1.1 / 10) * 10);
    QValueAxis *axeTemps = makeAxis(QStringLiteral("Secondes"), 0, hautTemps, 0, readableStep(hautTemps, 6));
    c->addAxis(axeSeries, Qt::AlignBottom);
    c->addAxis(axeBilan, Qt::AlignLeft);
    c->addAxis(axeTemps, Qt::AlignRight);
    for (QLineSeries *series : {bravo, bilans, temps}) {
        c->addSeries(series);
        series->attachAxis(axeSeries);
        series->attachAxis(series == temps ? axeTemps : axeBilan);
    }
    m_bilans = bilans;
    m_temps = temps;
}

qsizetype QtProgressChart::pointAt(const QPoint &position) const
{
    if (!m_bilans || !m_temps)
        return -1;
    const QPointF ici = chart()->mapFromScene(mapToScene(position));
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        for (QLineSeries *series : {m_bilans, m_temps}) {
            const QPointF point = chart()->mapToPosition(series->at(i), series);
            if (QLineF(point, ici).length() <= kRayonSurvol)
                return i;
        }
    }
    return -1;
}

// The view's tooltip event, found from the mouse's place: the scene would answer it with no text
// (hiding any tip shown meanwhile), and the series' hover signals come as a leave of one line
// after the enter of the other where the two lines cross.
bool QtProgressChart::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QChartView::viewportEvent(event);
    const auto *aide = static_cast<QHelpEvent *>(event);
    const qsizetype i = pointAt(aide->pos());
    if (i < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const ProgressPoint &p = m_points.at(i);
    QToolTip::showText(aide->globalPos(),
                       QStringLiteral("Série %1, le %2\nBilan : %3 sur 100\nTemps : %4 s")
                           .arg(p.rang)
                           .arg(p.date)
                           .arg(p.bilan)
                           .arg(p.nbSecondes),
                       viewport());
    return true;
}
