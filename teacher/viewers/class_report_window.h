// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart_module.h"
#include "class_journals.h"
#include "class_report.h"

#include <QDate>
#include <QDialog>

#include <functional>

class ClassReportModel;
class MessageService;
class ProgressChart;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SaveFileDialog;
class TextFiles;

/// What the class report window takes from outside the program.
struct ClassReportParts {
    /// Where the progress chart comes from; empty: the window says there is no chart.
    ChartFactory graphique = {};
    /// Asks where to export; null: the desktop's save dialog.
    SaveFileDialog *enregistrement = nullptr;
    /// The day, for the printout; empty: the computer's clock.
    std::function<QDate()> aujourdhui = {};
};

/// frmBilanClasse: every pupil of a class against every calculation played, each cell the
/// pupil's best score; choosing a cell draws that pupil's series of that calculation below the
/// table, and beside it the pupil's wrong answers on it from the answer journal; choosing a
/// calculation's number (or "Erreurs de la classe") shows that calculation's wrong answers over
/// the class there instead. Journals are read only when a view needs them, each once.
/// The report is exported as a spreadsheet file (CSV or .xlsx) here; printing is the controller's,
/// which owns the printer (impressionDemandee).
class frmBilanClasse : public QDialog {
    Q_OBJECT
  public:
    /// files: the working folder, where the save dialog opens.
    frmBilanClasse(ClassReport report, const TextFiles &files, MessageService &messages,
                   SaveFileDialog &enregistrement, const ChartFactory &graphique);

    const ClassReport &report() const;
    /// The pupils' answer journals read so far.
    const ClassJournals &journals() const { return m_journaux; }
    /// The designed size; the opening fits it to the screen.
    QSize sizeHint() const override;

    QTableView *tblBilan = nullptr;
    /// What a line, a column and a cell of the table are, and the three backgrounds' levels
    /// (lblNiveauBas, lblNiveauMoyen, lblNiveauHaut beside it).
    QLabel *lblLegende = nullptr;
    QLabel *lblIllisibles = nullptr;
    /// Under a plan: what its columns show and its goals (lblPlanAtteint, lblPlanCommence,
    /// lblPlanPasCommence beside it give their backgrounds).
    QLabel *lblPlan = nullptr;
    /// The chart's place: a line of text (what to do, or why there is no chart) or the chart.
    QStackedWidget *pilProgression = nullptr;
    QLabel *lblProgression = nullptr;
    /// The wrong answers behind the marks: a pupil's on a calculation, or the class's.
    QPlainTextEdit *txtErreurs = nullptr;
    QPushButton *cmdErreursClasse = nullptr;
    QPushButton *cmdExporter = nullptr;
    QPushButton *cmdImprimer = nullptr;
    QPushButton *cmdQuitter = nullptr;

  signals:
    /// "Imprimer" was pressed: the report goes to the program's printer.
    void impressionDemandee();

  private:
    void selectCell(const QModelIndex &index);
    void showChart(const QModelIndex &index);
    /// The class's wrong answers on the calculation of a column.
    void showClassErrors(int column);
    /// Asks where and what, then writes the report as a CSV file or a workbook, by the name's
    /// suffix, or the class's answer journals as a CSV file.
    void exportReport();
    void exportJournals(const QString &chemin);

    ClassJournals m_journaux;
    ClassReportModel *m_model = nullptr;
    /// The column of the calculation last chosen, for "Erreurs de la classe"; -1: none.
    int m_colonne = -1;
    ProgressChart *m_graphique = nullptr; ///< owned through its widget, a child of pilProgression
    const TextFiles &m_files;
    MessageService &m_messages;
    SaveFileDialog &m_enregistrement;
};

/// The window's caption: "Bilan de la classe " + class.
QString classReportTitle(const QString &classe);
