// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_xlsx.h"

#include "class_report.h"
#include "class_report_plan.h"
#include "report_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// A spreadsheet's column is measured in characters of its default font; a little room is left
// on each side, and a text longer than a line is not worth a wider column.
constexpr double kMargeColonne = 2;
constexpr int kLargeurMax = 60;
constexpr int kLargeurDate = 10; // "jj/mm/aaaa"

/// The widest text of each column, in characters.
class ColumnWidths {
  public:
    // Grows the list with zero widths up to colonne, then keeps the larger of the stored width and
    // the new one capped at kLargeurMax. An 80-character title stores 60, and a later 12-character
    // one leaves it at 60.
    void fit(int colonne, qsizetype caracteres)
    {
        if (colonne >= m_largeurs.size())
            m_largeurs.resize(colonne + 1, 0);
        m_largeurs[colonne] =
            std::max(m_largeurs[colonne], static_cast<int>(std::min<qsizetype>(caracteres, kLargeurMax)));
    }
    void fit(int colonne, const QString &texte) { fit(colonne, texte.size()); }
    // Counts the characters of n written in decimal, with the minus sign of a negative one: 100
    // counts 3, and -5 counts 2.
    void fitNumber(int colonne, int n) { fit(colonne, QString::number(n).size()); }
    // Sets each column from 0 up to the highest one fitted to its width plus kMargeColonne, so 60
    // gives 62. A column never fitted but lying below a fitted one gets only the margin. Call it
    // after every fit of the sheet.
    void apply(lxw_worksheet *feuille) const
    {
        for (int c = 0; c < m_largeurs.size(); ++c)
            worksheet_set_column(feuille, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 m_largeurs[c] + kMargeColonne, nullptr);
    }

  private:
    QList<int> m_largeurs;
};

/// The first error met, so that every call need not be checked on the spot.
class SheetWriter {
  public:
    // Holds a reference to one error that both sheets of the workbook share, so the caller sees
    // the first failure of either. Writes after a failure still run, but their results are
    // dropped.
    SheetWriter(lxw_worksheet *feuille, lxw_error &erreur) : m_feuille(feuille), m_erreur(erreur) {}
    void text(lxw_row_t ligne, lxw_col_t colonne, const QString &texte, lxw_format *format = nullptr)
    {
        keep(worksheet_write_string(m_feuille, ligne, colonne, texte.toUtf8().constData(), format));
    }
    void number(lxw_row_t ligne, lxw_col_t colonne, int n, lxw_format *format = nullptr)
    {
        keep(worksheet_write_number(m_feuille, ligne, colonne, n, format));
    }
    // A day that reportDay() can read becomes a spreadsheet date at midnight, shown through
    // format. Any other text is written as it stands, without the format, so an unreadable date
    // still appears in the cell.
    void date(lxw_row_t ligne, lxw_col_t colonne, const QString &jour, lxw_format *format)
    {
        const QDate d = reportDay(jour);
        if (!d.isValid()) {
            text(ligne, colonne, jour);
            return;
        }
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        keep(worksheet_write_datetime(m_feuille, ligne, colonne, &dt, format));
    }

  private:
    void keep(lxw_error e)
    {
        if (m_erreur == LXW_NO_ERROR)
            m_erreur = e;
    }
    lxw_worksheet *m_feuille;
    lxw_error &m_erreur;
};

/// The formats of the workbook, made once.
struct Formats {
    lxw_format *entete = nullptr;
    lxw_format *date = nullptr;
    // Indexed by scoreLevelOf() and by PlanState cast to int, so those values must stay between 0
    // and 2.
    lxw_format *niveaux[3] = {};
    lxw_format *plan[3] = {}; ///< by PlanState: not started, started, reached
};

// Makes every format once, before any sheet, so that both sheets use the same ones.
Formats makeFormats(lxw_workbook *classeur)
{
    Formats f;
    f.entete = workbook_add_format(classeur);
    format_set_bold(f.entete);
    f.date = workbook_add_format(classeur);
    format_set_num_format(f.date, "dd/mm/yyyy");
    // The window's backgrounds of the three levels (below 50, 50 to 89, 90 and above).
    const lxw_color_t fonds[3] = {0xFFD0D0, 0xFFF0B0, 0xC8F0C8};
    for (int i = 0; i < 3; ++i) {
        f.niveaux[i] = workbook_add_format(classeur);
        format_set_bg_color(f.niveaux[i], fonds[i]);
    }
    // The window's backgrounds of a plan's cells.
    const lxw_color_t plan[3] = {0xD8D8D8, 0xFFD880, 0x90E090};
    for (int i = 0; i < 3; ++i) {
        f.plan[i] = workbook_add_format(classeur);
        format_set_bg_color(f.plan[i], plan[i]);
        // Plan cells hold words, and aligning them right lines them up with the score numbers in
        // the other columns.
        format_set_align(f.plan[i], LXW_ALIGN_RIGHT);
    }
    return f;
}

void writeSeriesSheet(lxw_worksheet *feuille, const ClassReport &report, const Formats &formats,
                      lxw_error &erreur)
{
    SheetWriter w(feuille, erreur);
    ColumnWidths largeurs;
    // These headings fix the column indices 0 to 7 that the writes in the loop below use.
    const QStringList entetes{QStringLiteral("Classe"), QStringLiteral("Élève"),
                              QStringLiteral("Calcul"), QStringLiteral("Titre"),
                              QStringLiteral("Date"),   QStringLiteral("Réponses justes"),
                              QStringLiteral("Bilan"),  QStringLiteral("Secondes")};
    for (int c = 0; c < entetes.size(); ++c) {
        w.text(0, static_cast<lxw_col_t>(c), entetes.at(c), formats.entete);
        largeurs.fit(c, entetes.at(c));
    }
    // Date cells are written as numbers, so their shown width cannot be measured from text. The
    // date column therefore gets at least kLargeurDate.
    largeurs.fit(4, kLargeurDate);
    lxw_row_t ligne = 1;
    for (const PupilReport &eleve : report.eleves) {
        // Widens the class and pupil columns only for pupils who get rows. A pupil with no series
        // writes nothing on this sheet.
        if (!eleve.series.isEmpty()) {
            largeurs.fit(0, report.classe);
            largeurs.fit(1, eleve.nom);
        }
        for (const ReportSeries &serie : eleve.series) {
            w.text(ligne, 0, report.classe);
            w.text(ligne, 1, eleve.nom);
            w.number(ligne, 2, serie.numCalcul);
            w.text(ligne, 3, serie.titre);
            w.date(ligne, 4, serie.date, formats.date);
            w.number(ligne, 5, serie.nbJustes);
            w.number(ligne, 6, serie.bilan);
            w.number(ligne, 7, serie.nbSecondes);
            largeurs.fit(3, serie.titre);
            largeurs.fitNumber(6, serie.bilan);
            largeurs.fitNumber(7, serie.nbSecondes);
            // Stops at the first failed row and skips the widths and the frozen heading, because
            // the caller drops the whole workbook on any error.
            if (erreur != LXW_NO_ERROR)
                return;
            ++ligne;
        }
    }
    largeurs.apply(feuille);
    // Keeps row 0, the headings, in view while scrolling.
    worksheet_freeze_panes(feuille, 1, 0);
}

void writeBestScoresSheet(lxw_worksheet *feuille, const ClassReport &report, const Formats &formats,
                          lxw_error &erreur)
{
    SheetWriter w(feuille, erreur);
    ColumnWidths largeurs;
    // The plan's calculations first, headed "Plan 12", their cells in words (class_report_plan.h).
    const QList<int> calculs = reportColumns(report);
    const qsizetype duPlan = report.plan.calculs.size();
    // Column 0 holds the pupil, calculation c goes to column c + 1, and derniere follows them all:
    // with three calculations, the series count lands in column 4.
    const auto derniere = static_cast<lxw_col_t>(calculs.size() + 1);
    w.text(0, 0, QStringLiteral("Élève"), formats.entete);
    largeurs.fit(0, QStringLiteral("Élève"));
    for (qsizetype c = 0; c < calculs.size(); ++c) {
        if (c < duPlan) {
            w.text(0, static_cast<lxw_col_t>(c + 1), planColumnHeading(calculs.at(c)), formats.entete);
            largeurs.fit(static_cast<int>(c + 1), planColumnHeading(calculs.at(c)));
        } else {
            w.number(0, static_cast<lxw_col_t>(c + 1), calculs.at(c), formats.entete);
            // Sizes a number heading as three characters instead of measuring it.
            largeurs.fit(static_cast<int>(c + 1), 3);
        }
    }
    w.text(0, derniere, QStringLiteral("Séries"), formats.entete);
    largeurs.fit(static_cast<int>(derniere), QStringLiteral("Séries"));

    lxw_row_t ligne = 1;
    for (qsizetype e = 0; e < report.eleves.size(); ++e, ++ligne) {
        const PupilReport &eleve = report.eleves.at(e);
        w.text(ligne, 0, eleve.nom);
        largeurs.fit(0, eleve.nom);
        for (qsizetype c = 0; c < calculs.size(); ++c) {
            // In a plan column, planCell() decides first. Where it gives nothing, the best score
            // is tried as in any other column, and a cell with neither stays empty.
            if (const auto plan = c < duPlan ? planCell(report, e, calculs.at(c)) : std::nullopt) {
                const QString texte = planCellText(*plan);
                w.text(ligne, static_cast<lxw_col_t>(c + 1), texte,
                       formats.plan[static_cast<int>(plan->state)]);
                largeurs.fit(static_cast<int>(c + 1), texte);
            } else if (const std::optional<CellSummary> cellule = report.cell(e, calculs.at(c))) {
                const int bilan = cellule->meilleurBilan;
                w.number(ligne, static_cast<lxw_col_t>(c + 1), bilan,
                         formats.niveaux[static_cast<int>(scoreLevelOf(bilan))]);
                largeurs.fitNumber(static_cast<int>(c + 1), bilan);
            }
        }
        const int nombre = static_cast<int>(eleve.series.size());
        w.number(ligne, derniere, nombre);
        largeurs.fitNumber(static_cast<int>(derniere), nombre);
        // Checked once each pupil's row is written. The lines below the table are written only
        // when every row went through.
        if (erreur != LXW_NO_ERROR)
            return;
    }

    // Writes one row under the pupils, only under a plan: for each plan column, notReachedCount()
    // of that calculation, in bold.
    if (duPlan > 0) {
        w.text(ligne, 0, notReachedHeading(), formats.entete);
        for (qsizetype c = 0; c < duPlan; ++c)
            w.number(ligne, static_cast<lxw_col_t>(c + 1), notReachedCount(report, calculs.at(c)),
                     formats.entete);
        ++ligne;
    }
    // Each block below the table starts after one empty row, and ligne++ moves down one row after
    // each text.
    if (const QStringList plan = planExplanation(report); !plan.isEmpty()) {
        ++ligne;
        w.text(ligne++, 0, QStringLiteral("Plan de travail"), formats.entete);
        for (const QString &phrase : plan)
            w.text(ligne++, 0, phrase);
    }

    // What each number heading stands for, below the table, as on the printout.
    if (!calculs.isEmpty()) {
        ++ligne;
        w.text(ligne++, 0, QStringLiteral("Calculs"), formats.entete);
        // The legend's numbers and titles are not fitted, so a long title widens neither the pupil
        // column nor the first calculation column.
        for (int numero : calculs) {
            w.number(ligne, 0, numero);
            w.text(ligne++, 1, report.title(numero));
        }
    }
    largeurs.apply(feuille);
    // Keeps both the heading row and the pupil column in view.
    worksheet_freeze_panes(feuille, 1, 1);
}

// Two errors get their own French wording. Any other shows the library's lxw_strerror() text in
// parentheses.
QString describeError(lxw_error erreur)
{
    switch (erreur) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("le bilan a plus de lignes qu'une feuille de classeur ne peut en tenir");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("un texte du bilan est plus long qu'une case de classeur ne peut en tenir");
    default:
        return QStringLiteral("le classeur n'a pas pu être fait (%1)")
            .arg(QString::fromUtf8(lxw_strerror(erreur)));
    }
}

} // namespace

XlsxWorkbook classReportXlsx(const ClassReport &report)
{
    // libxlsxwriter writes only to a file, and its working files beside it: both in a folder of
    // this user's own, before the bytes go where the teacher chose.
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return {{},
                QStringLiteral("le dossier temporaire %1 n'a pas pu être créé")
                    .arg(QDir::toNativeSeparators(QDir::tempPath()))};
    const QString chemin = dossier.filePath(QStringLiteral("bilan.xlsx"));
    // Kept in a named array so that options.tmpdir points at live bytes until workbook_close().
    QByteArray dossierTemporaire = QFile::encodeName(dossier.path());
    lxw_workbook_options options{};
    options.tmpdir = dossierTemporaire.data();
    lxw_workbook *classeur = workbook_new_opt(QFile::encodeName(chemin).constData(), &options);
    if (!classeur)
        return {{}, QStringLiteral("le classeur n'a pas pu être fait")};
    const Formats formats = makeFormats(classeur);
    lxw_error erreur = LXW_NO_ERROR;
    // Sheets appear in the order they are added. Because both share erreur, the second sheet
    // starts with any failure of the first.
    writeSeriesSheet(workbook_add_worksheet(classeur, "Séries"), report, formats, erreur);
    writeBestScoresSheet(workbook_add_worksheet(classeur, "Meilleurs bilans"), report, formats, erreur);
    // An error from writing the sheets takes priority; the closing error is kept only when the
    // sheets went through.
    const lxw_error fermeture = workbook_close(classeur); // frees it, written or not
    if (erreur == LXW_NO_ERROR)
        erreur = fermeture;
    if (erreur != LXW_NO_ERROR)
        return {{}, describeError(erreur)};
    // Read back only after workbook_close(), the point at which libxlsxwriter writes the file.
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("le classeur n'a pas pu être relu")};
    return {fichier.readAll(), QString()};
}

QString writeClassReportXlsx(const QString &chemin, const ClassReport &report)
{
    const XlsxWorkbook classeur = classReportXlsx(report);
    // Joins the sentence naming the file and the lower-case reason with " : ".
    if (!classeur.probleme.isEmpty())
        return QStringLiteral("%1 : %2").arg(
            QStringLiteral("le fichier %1 n'a pas été écrit").arg(QDir::toNativeSeparators(chemin)),
            classeur.probleme);
    return writeWholeFile(chemin, classeur.octets);
}
