// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_plan_window.h"

#include "ui_kit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Colours of the window: kBackground for the window and the label's ground, kFirst for the cells
// of the line to work on now, kSelected for the selected line, kReached for the state text of
// reached lines, kTitle for the label's text.
const QColor kBackground(0xC0, 0xFF, 0xFF);
const QColor kFirst(0xFF, 0xFF, 0x80);
const QColor kSelected(0xFF, 0xD0, 0x40);
const QColor kReached(0x00, 0x80, 0x00);
const QColor kTitle(0x00, 0x00, 0xC0);
} // namespace

// With no parent and only the title and close hints under CustomizeWindowHint, the window has a
// close button but no minimize or maximize button. The rows are kept so that a selected table row
// maps back to its calculation.
frmPlanTravail::frmPlanTravail(const QString &pupil, const QList<PupilPlanRow> &rows)
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_rows(rows)
{
    setObjectName(QStringLiteral("frmPlanTravail"));
    setWindowTitle(QStringLiteral("Mon plan de travail - ") + pupil);
    ui::setWindowBackground(this, kBackground);
    setFont(ui::times(12));

    lblPlan =
        ui::label(this, "lblPlan",
                  QStringLiteral("Voici les calculs que ton enseignant t'a donnés. Le calcul sur fond "
                                 "jaune est le prochain à travailler. Choisis un calcul, puis clique sur "
                                 "« Choisir »."),
                  0, 0, 0, 0, ui::times(12, true), {kTitle, kBackground, false, Qt::AlignLeft});
    // The label is created with zero geometry and sized by the layout, so the text has to wrap to
    // the dialog's width.
    lblPlan->setWordWrap(true);

    // One table row for each plan line, in the order given, and one column each for caption, goal
    // and state.
    grdPlan = new QTableWidget(int(rows.size()), 3, this);
    grdPlan->setObjectName(QStringLiteral("grdPlan"));
    grdPlan->setHorizontalHeaderLabels(
        {QStringLiteral("Calcul"), QStringLiteral("Objectif"), QStringLiteral("Où j'en suis")});
    grdPlan->verticalHeader()->hide();
    grdPlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlan->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPlan->setFont(ui::times(12));
    // The line selected shows in a deeper yellow with black text, so that the highlighted line,
    // selected at first, still reads as yellow.
    QPalette selection = grdPlan->palette();
    // Both the Active and Inactive groups are set, so the selected line keeps its colour when
    // focus leaves the table.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(group, QPalette::Highlight, kSelected);
        selection.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    grdPlan->setPalette(selection);
    // This stays 0 when no line is marked first, for example when every goal is reached, so the
    // top line is selected. If several lines were marked, the last one would win.
    int current = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const PupilPlanRow &row = rows.at(r);
        const QStringList texts{row.caption, row.goal, row.state};
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts.at(c));
            // The marking goes on all three cells, so the whole line shows bold on kFirst.
            if (row.first) {
                QFont bold = grdPlan->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(kFirst);
                current = r;
            }
            // Only the state column turns kReached; the caption and goal keep the table's colours.
            if (row.reached && c == 2)
                item->setForeground(kReached);
            grdPlan->setItem(r, c, item);
        }
    }
    grdPlan->resizeColumnsToContents();
    grdPlan->horizontalHeader()->setStretchLastSection(true);
    // This is guarded, because an empty table has no row to select.
    if (!rows.isEmpty())
        grdPlan->selectRow(current);
    // The double click has already made its row current, which chooseSelected reads.
    connect(grdPlan, &QTableWidget::cellDoubleClicked, this, [this] { chooseSelected(); });

    cmdChoisir = new QPushButton(QStringLiteral("&Choisir"), this);
    cmdChoisir->setObjectName(QStringLiteral("cmdChoisir"));
    cmdChoisir->setFont(ui::times(14.25));
    cmdChoisir->setToolTip(QStringLiteral("Clique ici pour travailler le calcul choisi."));
    // Enter in the list presses it: the list edits nothing and leaves the key to the window.
    cmdChoisir->setDefault(true);
    connect(cmdChoisir, &QPushButton::clicked, this, &frmPlanTravail::chooseSelected);
    cmdFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setFont(ui::times(14.25));
    // Focus on Fermer does not make it the default, so Enter still presses Choisir.
    cmdFermer->setAutoDefault(false);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdChoisir);
    buttons->addWidget(cmdFermer);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPlan);
    layout->addWidget(grdPlan, 1);
    layout->addLayout(buttons);
    // Wide enough for the longest title and its goal on one line.
    setMinimumSize(860, 380);
    // With focus on the table, the arrow keys move the selection at once.
    grdPlan->setFocus();
    ui::centerOnScreen(this);
}

void frmPlanTravail::chooseSelected()
{
    const int r = grdPlan->currentRow();
    // currentRow gives -1 when nothing is current; choosing then does nothing and the window stays
    // open.
    if (r < 0 || r >= m_rows.size())
        return;
    const int chosen = m_rows.at(r).calculation;
    // Closed first, so that the main window is enabled again when it shows the choice.
    accept();
    // Receivers get the calculation after the dialog has already returned from accept.
    emit calculationChosen(chosen);
}
