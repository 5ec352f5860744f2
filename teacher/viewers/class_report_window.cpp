// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_window.h"

#include "class_report_csv.h"
#include "class_report_model.h"
#include "class_report_plan.h"
#include "class_report_printout.h"
#include "error_texts.h"
#include "export_command.h"
#include "journal_export.h"
#include "message_service.h"
#include "progress_chart.h"
#include "safe_names.h"
#include "save_file_dialog.h"
#include "text_files.h"
#include "ui_kit.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Background of the whole dialog, set once in the constructor through ui::setWindowBackground.
const QColor kFond(0xC0, 0xFF, 0xFF);
// Text colour shared by the legend, the plan explanation and the text line in the chart's place.
const QColor kBleuFonce(0x00, 0x00, 0x80);
// The designed size, in twips: the table shows about twelve pupils and eighteen calculations,
// the chart the rest of the height.
constexpr int kLargeur = 14400;
// Only sizeHint reads these two constants, turning each into pixels through ui::px.
constexpr int kHauteur = 10500;

// Shown in the chart's place at the opening, and again whenever the selection is not a pupil's
// cell of a calculation. It is used only when a chart exists.
const QString kChoisir = QStringLiteral("Cliquez sur une case du tableau pour voir les séries de l'élève "
                                        "à ce calcul.");
// Text of lblLegende, which sits beside the three boxes that give the level backgrounds.
const QString kLegende = QStringLiteral("Chaque ligne est un élève, chaque colonne un calcul (son numéro ; "
                                        "son titre s'affiche sous la souris). Chaque case donne le meilleur "
                                        "bilan sur 100 de l'élève à ce calcul, sur un fond qui dit son "
                                        "niveau ; la colonne « Séries » compte les séries jouées.");
// Text of the errors box at the opening, and whenever selectCell finds no pupil's cell of a
// calculation.
const QString kChoisirErreurs =
    QStringLiteral("Cliquez sur une case pour voir ici les mauvaises réponses de l'élève à ce calcul, "
                   "ou sur le numéro d'un calcul pour celles de toute la classe.");
// Set once in the constructor when there is no chart. showChart then returns at once, so this text
// stays for the whole opening.
const QString kSansGraphique = QStringLiteral("Le graphique n'est pas disponible : son module "
                                              "(librapidomath-graphique.so) n'a pas pu être chargé.");

// Builds the four buttons alike. Because autoDefault is off, a button that takes the focus does
// not become the dialog's default, so Enter in the table presses none of them.
QPushButton *reportButton(QWidget *parent, const char *name, const QString &caption, const QString &tooltip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setFont(ui::times(12, true));
    b->setAutoDefault(false);
    b->setMinimumSize(ui::px(1455), ui::px(495));
    b->setToolTip(tooltip);
    return b;
}
} // namespace

QString classReportTitle(const QString &classe)
{
    return QStringLiteral("Bilan de la classe ") + classe;
}

// The report is moved into the model, so from then on it is read only through m_model->report().
// The model keeps the address of m_journaux, which lives as long as this dialog.
frmBilanClasse::frmBilanClasse(ClassReport report, const TextFiles &files, MessageService &messages,
                               SaveFileDialog &enregistrement, const ChartFactory &graphique)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint),
      m_journaux(files), m_files(files), m_messages(messages), m_enregistrement(enregistrement)
{
    setObjectName(QStringLiteral("frmBilanClasse"));
    setWindowTitle(classReportTitle(report.classe));
    ui::setWindowBackground(this, kFond);
    setFont(ui::times(12));
    // Taken before the report is moved into the model just below, because the report must not be
    // read after the move.
    const QString illisibles = unreadableNote(report);
    m_model = new ClassReportModel(std::move(report), &m_journaux, this);

    tblBilan = new QTableView(this);
    tblBilan->setObjectName(QStringLiteral("tblBilan"));
    tblBilan->setModel(m_model);
    tblBilan->setFont(ui::times(11));
    tblBilan->setSelectionMode(QAbstractItemView::SingleSelection);
    tblBilan->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblBilan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblBilan->setCornerButtonEnabled(false);
    // Sizes set once rather than measured from every cell: the table may hold thousands.
    tblBilan->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Wide enough for the widest number a column holds, however large a count a file gives.
    const QFontMetrics chiffres(tblBilan->font());
    // Two digits' width of padding, added to every measured column width.
    const int marge = chiffres.horizontalAdvance(QStringLiteral("00"));
    // Every calculation column gets one width: the larger of the minimum of 660 twips and the
    // widest score text plus the padding.
    tblBilan->horizontalHeader()->setDefaultSectionSize(
        std::max(ui::px(660), chiffres.horizontalAdvance(m_model->widestScore()) + marge));
    // The last column counts the series played. It takes the largest of three widths: the minimum,
    // the widest count plus padding, and the heading "Séries" plus padding.
    tblBilan->horizontalHeader()->resizeSection(
        m_model->columnCount() - 1,
        std::max({ui::px(660), chiffres.horizontalAdvance(m_model->widestCount()) + marge,
                  tblBilan->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Séries")) +
                      marge}));
    // The plan's columns hold words: as wide as the widest ("100 commencé", "pas commencé").
    const int largeurPlan =
        std::max({chiffres.horizontalAdvance(planCellText({{}, PlanState::Started, 1, 0, -100})),
                  chiffres.horizontalAdvance(planStatusWord(PlanState::NotStarted)),
                  tblBilan->horizontalHeader()->fontMetrics().horizontalAdvance(planColumnHeading(77))}) +
        marge;
    // The plan's columns are the first ones, at indexes 0 to planColumnCount() - 1. Without a plan
    // the count is zero and no section is resized.
    for (int c = 0; c < m_model->planColumnCount(); ++c)
        tblBilan->horizontalHeader()->resizeSection(c, largeurPlan);
    tblBilan->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is fixed at the font's height plus 6 pixels, so no row is ever measured.
    tblBilan->verticalHeader()->setDefaultSectionSize(tblBilan->fontMetrics().height() + 6);
    tblBilan->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The cell chosen, by the mouse or the arrows; not the current cell the table takes with the
    // focus at the opening, which the teacher has not chosen.
    connect(tblBilan->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Under single selection this list holds at most one index. When the selection is cleared
        // it is empty, and an invalid index goes to selectCell, which treats that as nothing
        // chosen.
        const QModelIndexList choisies = tblBilan->selectionModel()->selectedIndexes();
        selectCell(choisies.isEmpty() ? QModelIndex() : choisies.first());
    });
    // A calculation's number clicked: the class's wrong answers on it.
    connect(tblBilan->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmBilanClasse::showClassErrors);

    lblIllisibles = new QLabel(this);
    lblIllisibles->setObjectName(QStringLiteral("lblIllisibles"));
    // Names read from files are shown as they are written, never as markup.
    lblIllisibles->setTextFormat(Qt::PlainText);
    lblIllisibles->setText(illisibles);
    lblIllisibles->setFont(ui::times(12, true));
    ui::setColors(lblIllisibles, QColor(0xC0, 0x00, 0x00), QColor());
    lblIllisibles->setWordWrap(true);
    // The label takes no room when unreadableNote gave an empty text.
    lblIllisibles->setVisible(!illisibles.isEmpty());

    lblLegende = new QLabel(kLegende, this);
    lblLegende->setObjectName(QStringLiteral("lblLegende"));
    lblLegende->setWordWrap(true);
    ui::setColors(lblLegende, kBleuFonce, QColor());
    auto *niveaux = new QHBoxLayout;
    niveaux->addWidget(lblLegende, 1);
    // One key box per score level, painted with the same background the model gives the cells of
    // that level, so the key always matches the table.
    const struct {
        const char *nom;
        ScoreLevel niveau;
        QString texte;
    } legende[] = {{"lblNiveauBas", ScoreLevel::Low, QStringLiteral("moins de 50")},
                   {"lblNiveauMoyen", ScoreLevel::Middle, QStringLiteral("de 50 à 89")},
                   {"lblNiveauHaut", ScoreLevel::High, QStringLiteral("90 et plus")}};
    for (const auto &n : legende) {
        auto *case_ = new QLabel(n.texte, this);
        case_->setObjectName(QString::fromLatin1(n.nom));
        case_->setFont(ui::times(11));
        case_->setAlignment(Qt::AlignCenter);
        case_->setFrameShape(QFrame::Box);
        case_->setMargin(3);
        ui::setColors(case_, Qt::black, ClassReportModel::levelBackground(n.niveau));
        niveaux->addWidget(case_);
    }

    // With a plan: what its columns show, its goals, and their backgrounds.
    lblPlan = new QLabel(this);
    lblPlan->setObjectName(QStringLiteral("lblPlan"));
    lblPlan->setTextFormat(Qt::PlainText);
    lblPlan->setWordWrap(true);
    ui::setColors(lblPlan, kBleuFonce, QColor());
    const ClassReport &lu = m_model->report();
    // When the explanation has lines, its first line is kept whole as the tooltip and replaced in
    // view by a shorter sentence.
    QStringList plan = planExplanation(lu);
    if (!plan.isEmpty()) {
        // The whole explanation under the mouse; in view, what leaves room for the chart.
        lblPlan->setToolTip(plan.first());
        plan.first() =
            QStringLiteral("Colonnes « Plan » : chaque élève face à l'objectif de son plan, avec son "
                           "meilleur bilan depuis ; une case sans mot est hors de son plan.");
    }
    // A problem with the plan goes first and makes lblPlan visible even when there is no
    // explanation at all.
    if (!lu.plan.problem.isEmpty())
        plan.prepend(QStringLiteral("Le plan de travail n'est pas montré. ") + lu.plan.problem);
    lblPlan->setText(plan.join(u'\n'));
    // The label is hidden only when there is neither an explanation nor a problem.
    lblPlan->setVisible(!plan.isEmpty());
    auto *niveauxPlan = new QHBoxLayout;
    niveauxPlan->addWidget(lblPlan, 1);
    const struct {
        const char *nom;
        PlanState etat;
    } legendePlan[] = {{"lblPlanAtteint", PlanState::Reached},
                       {"lblPlanCommence", PlanState::Started},
                       {"lblPlanPasCommence", PlanState::NotStarted}};
    for (const auto &n : legendePlan) {
        auto *case_ = new QLabel(planStatusWord(n.etat), this);
        case_->setObjectName(QString::fromLatin1(n.nom));
        case_->setFont(ui::times(11));
        case_->setAlignment(Qt::AlignCenter);
        case_->setFrameShape(QFrame::Box);
        case_->setMargin(3);
        ui::setColors(case_, Qt::black, ClassReportModel::planBackground(n.etat));
        // The plan's key boxes appear only when the model has plan columns, so a plan problem
        // alone shows its text without them.
        case_->setVisible(m_model->planColumnCount() > 0);
        niveauxPlan->addWidget(case_, 0, Qt::AlignTop);
    }

    // The text line is always the stack's first page. The chart, when there is one, is added after
    // it.
    pilProgression = new QStackedWidget(this);
    pilProgression->setObjectName(QStringLiteral("pilProgression"));
    lblProgression = new QLabel(pilProgression);
    lblProgression->setObjectName(QStringLiteral("lblProgression"));
    lblProgression->setTextFormat(Qt::PlainText);
    lblProgression->setAlignment(Qt::AlignCenter);
    lblProgression->setWordWrap(true);
    ui::setColors(lblProgression, kBleuFonce, QColor());
    pilProgression->addWidget(lblProgression);
    // An empty factory leaves m_graphique null, and so does a factory that returns null. The stack
    // then holds only the text line.
    m_graphique = graphique ? graphique(pilProgression) : nullptr;
    if (m_graphique)
        pilProgression->addWidget(m_graphique->widget());
    // With a chart, the line asks for a cell. Without one, it says why there is no chart.
    lblProgression->setText(m_graphique ? kChoisir : kSansGraphique);

    txtErreurs = new QPlainTextEdit(this);
    txtErreurs->setObjectName(QStringLiteral("txtErreurs"));
    txtErreurs->setReadOnly(true);
    txtErreurs->setFont(ui::times(11));
    txtErreurs->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtErreurs->setPlainText(kChoisirErreurs);
    auto *progression = new QHBoxLayout;
    progression->addWidget(pilProgression, 1);
    // The chart's place and the errors box share the row's width equally.
    progression->addWidget(txtErreurs, 1);

    cmdExporter = reportButton(
        this, "cmdExporter", QStringLiteral("&Exporter…"),
        QStringLiteral("Cliquez ici pour enregistrer le bilan dans un fichier pour un tableur."));
    cmdErreursClasse = reportButton(
        this, "cmdErreursClasse", QStringLiteral("Erreurs de la &classe"),
        QStringLiteral("Cliquez ici pour voir les mauvaises réponses de toute la classe au calcul choisi."));
    // Enabled only once a calculation column has been chosen, by a cell or by a header click.
    cmdErreursClasse->setEnabled(false);
    cmdImprimer = reportButton(this, "cmdImprimer", QStringLiteral("&Imprimer"),
                               QStringLiteral("Cliquez ici pour imprimer le tableau."));
    cmdQuitter = reportButton(this, "cmdQuitter", QStringLiteral("&Quitter"),
                              QStringLiteral("Cliquez ici pour quitter le bilan de la classe."));
    connect(cmdExporter, &QPushButton::clicked, this, &frmBilanClasse::exportReport);
    // Repeats the class view for the column remembered in m_colonne. The button is disabled
    // whenever m_colonne is -1.
    connect(cmdErreursClasse, &QPushButton::clicked, this, [this] { showClassErrors(m_colonne); });
    connect(cmdImprimer, &QPushButton::clicked, this, &frmBilanClasse::impressionDemandee);
    // Escape closes the dialog through reject(), as the button does.
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::reject);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(cmdErreursClasse);
    boutons->addWidget(cmdExporter);
    boutons->addWidget(cmdImprimer);
    boutons->addStretch();
    boutons->addWidget(cmdQuitter);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(ui::px(240), ui::px(240), ui::px(240), ui::px(240));
    // Of the spare height, the table takes 5 shares and the chart and errors row takes 4.
    colonne->addWidget(tblBilan, 5);
    colonne->addLayout(niveaux);
    colonne->addLayout(niveauxPlan);
    colonne->addWidget(lblIllisibles);
    colonne->addLayout(progression, 4);
    colonne->addLayout(boutons);

    setTabOrder(tblBilan, txtErreurs);
    setTabOrder(txtErreurs, cmdErreursClasse);
    setTabOrder(cmdErreursClasse, cmdExporter);
    setTabOrder(cmdExporter, cmdImprimer);
    setTabOrder(cmdImprimer, cmdQuitter);
    tblBilan->setFocus();
}

const ClassReport &frmBilanClasse::report() const
{
    // Since the constructor, the report belongs to the model. The reference stays valid while the
    // dialog lives.
    return m_model->report();
}

QSize frmBilanClasse::sizeHint() const
{
    return {ui::px(kLargeur), ui::px(kHauteur)};
}

void frmBilanClasse::selectCell(const QModelIndex &index)
{
    // The row of counts under a plan is no pupil's: as if nothing were chosen.
    const QModelIndex cellule = m_model->isPupilRow(index.row()) ? index : QModelIndex();
    // The chart is updated first, with the same filtered index, so a counts row or an empty
    // selection sends it back to its prompt as well.
    showChart(cellule);
    // An invalid index's column is -1. Whatever this returns for it, the isValid test below
    // rejects that case.
    const std::optional<int> numero = m_model->calculationOfColumn(cellule.column());
    cmdErreursClasse->setEnabled(cellule.isValid() && numero);
    if (!cellule.isValid() || !numero) {
        // The remembered column is forgotten, so the class button cannot act on an earlier choice.
        m_colonne = -1;
        txtErreurs->setPlainText(kChoisirErreurs);
        return;
    }
    m_colonne = cellule.column();
    // The table's row doubles as the index into eleves. isPupilRow has already ruled out the
    // counts row.
    const QString eleve = report().eleves.at(cellule.row()).nom;
    // The pupil's journal is reached through m_journaux, which the class view shares.
    txtErreurs->setPlainText(errorTexts::pupilDetail(eleve, *numero, m_journaux.pupil(eleve)));
}

void frmBilanClasse::showClassErrors(int column)
{
    const std::optional<int> numero = m_model->calculationOfColumn(column);
    // A column without a calculation number is ignored, and the box, the button and m_colonne stay
    // as they were.
    if (!numero)
        return;
    // The column is remembered so the button can show this view again. The cell selection is left
    // unchanged.
    m_colonne = column;
    cmdErreursClasse->setEnabled(true);
    QStringList eleves;
    for (const PupilReport &e : report().eleves)
        eleves.append(e.nom);
    // The first time, every pupil's journal is read: a second or so for a large class.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Every pupil's name is passed, so the class view covers the whole class even when no cell was
    // chosen.
    txtErreurs->setPlainText(
        errorTexts::classDetail(*numero, report().title(*numero), m_journaux.calculation(eleves, *numero)));
    QGuiApplication::restoreOverrideCursor();
}

void frmBilanClasse::showChart(const QModelIndex &index)
{
    // Without a chart, the text line keeps its explanation and the stack never switches.
    if (!m_graphique)
        return;
    const std::optional<int> numero = m_model->calculationOfColumn(index.column());
    if (!index.isValid() || !numero) {
        lblProgression->setText(kChoisir);
        pilProgression->setCurrentWidget(lblProgression);
        return;
    }
    const ClassReport &r = report();
    const QString eleve = r.eleves.at(index.row()).nom;
    const QList<ReportSeries> series = r.seriesDe(index.row(), *numero);
    // For a pupil who has no series of this calculation, a sentence naming the pupil and the
    // number is shown in place of an empty chart.
    if (series.isEmpty()) {
        lblProgression->setText(
            QStringLiteral("%1 n'a pas encore joué le calcul %2.").arg(eleve).arg(*numero));
        pilProgression->setCurrentWidget(lblProgression);
        return;
    }
    // The chart's title joins the pupil, the calculation number and its title. Its points are made
    // from the series by pointsDeProgression.
    m_graphique->showSeries(
        QStringLiteral("%1 : calcul %2, %3").arg(eleve).arg(*numero).arg(r.title(*numero)),
        pointsDeProgression(series));
    pilProgression->setCurrentWidget(m_graphique->widget());
}

void frmBilanClasse::exportReport()
{
    const ClassReport &r = report();
    // Three choices, each proposing a file name built from the class name. An empty name is
    // proposed when none can be built.
    const QList<SaveFileType> types{
        {QStringLiteral("Fichiers CSV pour tableur (*.csv)"), QStringLiteral("csv"),
         classReportFileName(r.classe).value_or(QString())},
        {QStringLiteral("Classeurs pour tableur (*.xlsx)"), QStringLiteral("xlsx"),
         classReportFileName(r.classe, QStringLiteral("xlsx")).value_or(QString())},
        {QStringLiteral("Réponses des élèves, fichiers CSV pour tableur (*.csv)"), QStringLiteral("csv"),
         classJournalsFileName(r.classe).value_or(QString())}};
    // Index in types of the journals entry. It must be kept in step with the list above.
    constexpr int kJournals = 2;
    int choisi = 0;
    // The dialog first opens in the working folder, on the report's CSV name.
    QString chemin = QDir(m_files.directory()).filePath(classReportFileName(r.classe).value_or(QString()));
    // A name the folder's own names could not hold is refused, and the dialog opens again on it.
    for (;;) {
        // The dialog reads and writes choisi. After a refusal, it opens again on the refused path
        // with the type last chosen.
        chemin = m_enregistrement.pathForSaving(this, QStringLiteral("Exporter le bilan de la classe"),
                                                chemin, types, &choisi);
        // Cancelling ends the export with no message.
        if (chemin.isEmpty())
            return;
        // Only the file-name part is judged, not the folder.
        const safeNames::Verdict verdict = safeNames::judgeFileName(QFileInfo(chemin).fileName());
        if (verdict == safeNames::Verdict::Safe)
            break;
        m_messages.error(this, safeNames::refusalMessage(verdict));
    }
    // The journals are written by their own export. Whatever the suffix, that file is never a
    // report.
    if (choisi == kJournals)
        return exportJournals(chemin);
    // The format follows the name's suffix, not the type chosen. A name ending in ".XLSX" chosen
    // under the CSV type is still written as a workbook, and every other suffix gives CSV.
    const ExportFormat format = chemin.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
                                    ? ExportFormat::Xlsx
                                    : ExportFormat::Csv;
    // An empty reason means the file was written. Otherwise the reason ends the error sentence,
    // followed by a full stop.
    if (const QString raison = exportClassReport(m_files, chemin, r, format); !raison.isEmpty()) {
        m_messages.error(this,
                         QStringLiteral("Le bilan de la classe « %1 » n'a pas été écrit : ").arg(r.classe) +
                             raison + u'.');
        return;
    }
    m_messages.inform(this, QStringLiteral("Rapidomath - Didora ruzoza"),
                      QStringLiteral("Le bilan de la classe a été enregistré dans le fichier :\n%1")
                          .arg(QDir::toNativeSeparators(chemin)));
}

void frmBilanClasse::exportJournals(const QString &chemin)
{
    const QString classe = report().classe;
    // Read now, not with the report: the journals are much larger and only this export needs them.
    const JournalExportReading lecture = readClassJournals(m_files, classe);
    QString raison;
    // With no journals, problem tells which read failed: UnknownClass means the class list, and
    // any other value means the pupil list.
    if (!lecture.journals)
        raison = lecture.problem == ReportProblem::UnknownClass
                     ? QStringLiteral("la classe n'est plus dans la liste des classes")
                     : QStringLiteral("la liste des élèves de la classe n'a pas pu être lue");
    else
        raison = writeClassJournals(m_files, chemin, *lecture.journals);
    // Both failure routes end up here as a non-empty reason, and writeClassJournals gives an empty
    // one on success.
    if (!raison.isEmpty()) {
        m_messages.error(this, QStringLiteral("Les réponses des élèves de la classe « %1 » n'ont pas été "
                                              "exportées : ")
                                       .arg(classe) +
                                   raison + u'.');
        return;
    }
    m_messages.inform(this, QStringLiteral("Rapidomath - Didora ruzoza"),
                      QStringLiteral("Les réponses des élèves de la classe ont été enregistrées dans le "
                                     "fichier :\n%1")
                          .arg(QDir::toNativeSeparators(chemin)));
}
