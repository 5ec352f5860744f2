// SPDX-License-Identifier: GPL-3.0-or-later
// The class report: its table model, its window with a fake chart and a scripted save dialog,
// its printout, the window opened from the teacher's menu of the assembled program, and the
// real chart module.
#include "answer_journal.h"
#include "assembly.h"
#include "chart_module.h"
#include "class_report_csv.h"
#include "class_report_model.h"
#include "class_report_plan.h"
#include "class_report_printout.h"
#include "class_report_window.h"
#include "journal_fixtures.h"
#include "main_window.h"
#include "plan_fixtures.h"
#include "print_output.h"
#include "printout.h"
#include "progress_chart.h"
#include "recording_output.h"
#include "results_fixtures.h"
#include "safe_names.h"
#include "save_file_dialog.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QValueAxis>

namespace {

// Léa played 7 twice (88 then 30), 17 once (100) and 70 once (76); Théo never played; Zoé played
// 7 twice (88 then -3) and 17 once (40); the last name may not name a file.
ClassReport report(int illisibles = 0)
{
    // Léa's series are not in date order and mix calculations. Her two 7s are the second and
    // fourth entries, so the model must group them by calculation: best 88 of 88 and 30, last 30
    // dated 09/03/2008.
    ClassReport r;
    r.classe = QStringLiteral("CM1");
    // The second field is true for the first three pupils and false for a/b, whose vertical header
    // tooltip is then checked to mention « pas lus ».
    r.eleves = {
        {QStringLiteral("Léa"),
         true,
         {{17, QStringLiteral("Soustraire 9"), 20, 100, 45, QStringLiteral("07/03/2008")},
          {7, QStringLiteral("Ajouter 9"), 18, 88, 95, QStringLiteral("05/03/2008")},
          {70, QStringLiteral("Diviser par 5"), 15, 76, 60, QStringLiteral("08/03/2008")},
          {7, QStringLiteral("Ajouter 9"), 10, 30, 120, QStringLiteral("09/03/2008")}}},
        {QStringLiteral("Théo"), true, {}},
        {QStringLiteral("Zoé"),
         true,
         {{7, QStringLiteral("Ajouter 9"), 18, 88, 95, QStringLiteral("05/03/2008")},
          {17, QStringLiteral("Soustraire 9"), 11, 40, 80, QStringLiteral("06/03/2008")},
          {7, QStringLiteral("Ajouter 9"), 6, -3, 400, QStringLiteral("06/03/2008")}}},
        {QStringLiteral("a/b"), false, {}},
    };
    // Column order follows this list (7, 17, 70), and the model adds the series-count column after
    // it, giving four columns.
    r.calculs = {7, 17, 70};
    // A class-wide count; whatIsMissingIsSaid sets it to the sum of the per-pupil counts it
    // spreads over the pupils.
    r.enregistrementsIllisibles = illisibles;
    return r;
}

/// The chart's stand-in: keeps what it was asked to draw.
class FakeChart final : public QWidget, public ProgressChart {
  public:
    // Parented to the widget the window passes, so Qt deletes it with that widget.
    explicit FakeChart(QWidget *parent) : QWidget(parent) {}
    // Returns itself, so the window's stacked widget holds this very object, which the tests
    // compare with pilProgression->currentWidget().
    QWidget *widget() override { return this; }
    // Each call replaces both title and points, so a test only ever sees the latest drawing.
    void showSeries(const QString &t, const QList<ProgressPoint> &p) override
    {
        titre = t;
        points = p;
    }
    QString titre;
    QList<ProgressPoint> points;
};

/// Answers the save dialog instead of a person: answer, after the answers of later (first first).
class ScriptedSaveDialog final : public SaveFileDialog {
  public:
    // Returned once earlier is empty. Left empty, as by default, it stands for the teacher
    // cancelling, as exportCancelledWritesNothing shows.
    QString answer;
    // Answers for the first calls; each call takes one from the front.
    QStringList earlier;
    QStringList proposed; ///< each time asked
    // Holds only the types of the latest call, because each call clears it first.
    QStringList suffixes;
    // Written back through chosenType; the answer-journal export test sets it to 2 to pick the
    // third kind, whose suffix is csv like the first.
    int type = 0; ///< the kind of file chosen
    QString pathForSaving(QWidget *, const QString &, const QString &proposedPath,
                          const QList<SaveFileType> &types, int *chosenType) override
    {
        // Recorded before answering, so asked() counts every call, cancelled ones included.
        proposed << proposedPath;
        suffixes.clear();
        for (const SaveFileType &t : types)
            suffixes << t.suffix;
        // The caller may pass no pointer for the chosen type; then nothing is written back.
        if (chosenType)
            *chosenType = type;
        // With earlier = {star, a?b} and answer empty, the calls return star, then a?b, then the
        // empty answer: three asks, the last one cancelling.
        return earlier.isEmpty() ? answer : earlier.takeFirst();
    }
    qsizetype asked() const { return proposed.size(); }
};

/// The window alone over a report, with or without a chart.
struct Window {
    // Gives the window its working folder, file access and a message recorder, read back through
    // env.messages.
    TestEnv env;
    ScriptedSaveDialog save;
    // Set by the factory lambda while frmBilanClasse is being built; stays null when the window is
    // built without a chart.
    FakeChart *chart = nullptr;
    std::unique_ptr<frmBilanClasse> w;

    explicit Window(const ClassReport &report, bool withChart = true)
    {
        // A default ChartFactory is empty; the window then keeps only its label page, as
        // withoutAChartTheWindowSaysSo checks.
        ChartFactory fabrique;
        if (withChart)
            fabrique = [this](QWidget *parent) -> ProgressChart * { return chart = new FakeChart(parent); };
        w = std::make_unique<frmBilanClasse>(report, env.files, env.messages, save, fabrique);
        // Shown so that isVisible() on the labels can be true: a child widget counts as visible
        // only under a shown window.
        w->show();
    }
    void click(int row, int column)
    {
        // scrollTo comes first because a cell scrolled out of sight has a visualRect outside the
        // viewport, and the click would miss it.
        const QModelIndex index = w->tblBilan->model()->index(row, column);
        w->tblBilan->scrollTo(index);
        QTest::mouseClick(w->tblBilan->viewport(), Qt::LeftButton, {},
                          w->tblBilan->visualRect(index).center());
    }
};

// Joins each recorded box as "kind: text", e.g. "Erreur: …", so a whole sequence of boxes compares
// as one string list.
QStringList shownBoxes(const RecordingMessages &messages)
{
    QStringList shown;
    for (const RecordingMessages::Box &box : messages.boxes)
        shown << box.kind + QStringLiteral(": ") + box.text;
    return shown;
}

// Searches the top-level widgets by object name. A window closed but not yet deleted is skipped
// because it is no longer visible, and nullptr means none is open.
QWidget *openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

// The three ways entryOpensTheReportOfTheClassShown closes the report: its Quitter button, the
// Escape key, and close() as the window's close box does.
enum class Closing { Button, Escape, CloseBox };

} // namespace

// QtTest runs each private slot as a test, with init before and cleanup after every one, so even
// the model-only tests get an assembled main window.
class TestClassReportWindow : public QObject {
    Q_OBJECT
  private slots:
    // --- The table model ------------------------------------------------------------------------

    void modelHasAPupilPerRowAndACalculationPerColumn()
    {
        // Four rows for the four pupils, a/b included though it has no series; four columns for
        // the three calculations plus the series count.
        const ClassReportModel model(report());
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 4);
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.headerData(row, Qt::Vertical).toString();
        QCOMPARE(names, (QStringList{"Léa", "Théo", "Zoé", "a/b"}));
        // Only a pupil heading with something to report gets a tooltip: Léa's has none, while
        // a/b's mentions « pas lus ».
        QVERIFY(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isNull());
        QVERIFY(model.headerData(3, Qt::Vertical, Qt::ToolTipRole).toString().contains(u"pas lus"));

        QStringList headers, tooltips;
        for (int column = 0; column < model.columnCount(); ++column) {
            headers << model.headerData(column, Qt::Horizontal).toString();
            tooltips << model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        }
        QCOMPARE(headers, (QStringList{"7", "17", "70", "Séries"}));
        QCOMPARE(tooltips,
                 (QStringList{"Ajouter 9", "Soustraire 9", "Diviser par 5", "Nombre de séries jouées"}));
        // Columns map back to calculation numbers by position; the series-count column has none,
        // which is how it is told apart from score columns.
        QCOMPARE(model.calculationOfColumn(1), std::optional<int>(17));
        QCOMPARE(model.calculationOfColumn(3), std::nullopt);
    }

    // Each data row names a cell by row and column, with its expected display value, background
    // band and tooltip.
    void modelCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("display");
        QTest::addColumn<int>("level"); // -1: no background
        QTest::addColumn<QString>("tooltip");
        const int none = -1;
        // Léa's 7 has scores 88 and 30. The cell shows the best, 88, in the middle band; the
        // tooltip's last score is the 30 of 09/03/2008, and the best time is the smaller of 95 and
        // 120.
        QTest::addRow("best of two, the last one lower")
            << 0 << 0 << QVariant(88) << int(ScoreLevel::Middle)
            << "2 séries\nDernier bilan : 30, le 09/03/2008\nMeilleur temps : 95 s";
        QTest::addRow("one series at 100")
            << 0 << 1 << QVariant(100) << int(ScoreLevel::High)
            << "1 série\nDernier bilan : 100, le 07/03/2008\nMeilleur temps : 45 s";
        // Zoé's single 17 at 40 falls in the low band, below the 50 the legend test names.
        QTest::addRow("low score") << 2 << 1 << QVariant(40) << int(ScoreLevel::Low)
                                   << "1 série\nDernier bilan : 40, le 06/03/2008\nMeilleur temps : 80 s";
        // A negative score is kept as it is. Zoé's last 7 is -3, yet the cell shows her best, 88,
        // and her best time stays 95 against the 400.
        QTest::addRow("best of a score and a negative one")
            << 2 << 0 << QVariant(88) << int(ScoreLevel::Middle)
            << "2 séries\nDernier bilan : -3, le 06/03/2008\nMeilleur temps : 95 s";
        // A calculation with no series gives an invalid display value, no background and an empty
        // tooltip, whether the pupil played other calculations (Zoé) or none (Théo).
        QTest::addRow("never played") << 2 << 2 << QVariant() << none << "";
        QTest::addRow("pupil without results") << 1 << 0 << QVariant() << none << "";
        // The count column adds every series of the pupil across all calculations (Léa 4, Théo 0,
        // Zoé 3), with no background; zero takes the plural like three or four.
        QTest::addRow("series count") << 0 << 3 << QVariant(4) << none << "4 séries en tout";
        QTest::addRow("series count, none") << 1 << 3 << QVariant(0) << none << "0 séries en tout";
        QTest::addRow("series count, one pupil's three")
            << 2 << 3 << QVariant(3) << none << "3 séries en tout";
    }
    void modelCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, display);
        QFETCH(int, level);
        QFETCH(QString, tooltip);
        // Each data row builds a fresh model from the same fixture, so no row depends on another.
        const ClassReportModel model(report());
        const QModelIndex index = model.index(row, column);
        QCOMPARE(model.data(index), display);
        if (display.isValid()) // a number, not its text: the view right-aligns it
            QCOMPARE(model.data(index).typeId(), QMetaType::Int);
        // Score cells carry a QColor in BackgroundRole, compared with the model's own colour for
        // the expected band.
        const QVariant background = model.data(index, Qt::BackgroundRole);
        if (level < 0)
            QVERIFY(!background.isValid());
        else
            QCOMPARE(background.value<QColor>(), ClassReportModel::levelBackground(ScoreLevel(level)));
        QCOMPARE(model.data(index, Qt::ToolTipRole).toString(), tooltip);
    }

    void levelsHaveThreePaleBackgrounds()
    {
        // The three colours must differ so that the three bands can be told apart.
        const QColor low = ClassReportModel::levelBackground(ScoreLevel::Low);
        const QColor middle = ClassReportModel::levelBackground(ScoreLevel::Middle);
        const QColor high = ClassReportModel::levelBackground(ScoreLevel::High);
        QVERIFY(low != middle && middle != high && low != high);
        // QColor::lightness runs from 0 to 255, so above 200 admits only pale colours.
        for (const QColor &c : {low, middle, high}) // pale: black text stays readable
            QVERIFY2(c.lightness() > 200, qPrintable(c.name()));
    }

    // --- The window alone ------------------------------------------------------------------------

    void choosingACellDrawsItsSeries()
    {
        // The fixture's chart factory runs during construction, so f.chart is set already, and the
        // label page shows until a cell is chosen.
        Window f(report());
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Bilan de la classe CM1"));
        QVERIFY(f.chart);
        QCOMPARE(f.w->pilProgression->currentWidget(), f.w->lblProgression);

        // Zoé's two 7s become points 1 and 2, numbered within the calculation only: her 17, played
        // between them, takes no number.
        f.click(2, 0); // Zoé, calculation 7
        QCOMPARE(f.w->pilProgression->currentWidget(), f.chart);
        QCOMPARE(f.chart->titre, QStringLiteral("Zoé : calcul 7, Ajouter 9"));
        const QList<ProgressPoint> zoe{{1, 88, 95, QStringLiteral("05/03/2008")},
                                       {2, -3, 400, QStringLiteral("06/03/2008")}};
        QCOMPARE(f.chart->points, zoe);

        // Moving the current cell with the keyboard updates the view as a click does. Théo has no
        // 7, so the label page comes back with a sentence naming him.
        QTest::keyClick(f.w->tblBilan, Qt::Key_Up); // Théo, never played 7
        QCOMPARE(f.w->pilProgression->currentWidget(), f.w->lblProgression);
        QCOMPARE(f.w->lblProgression->text(), QStringLiteral("Théo n'a pas encore joué le calcul 7."));

        // Léa's only 70 becomes a single point, numbered 1, with its score, time and date.
        f.click(0, 2); // Léa, calculation 70
        QCOMPARE(f.chart->points, (QList<ProgressPoint>{{1, 76, 60, QStringLiteral("08/03/2008")}}));
        // The series-count column has no calculation, so the chart is hidden again and the label
        // invites a click.
        f.click(0, 3); // the series count: no calculation to draw
        QCOMPARE(f.w->pilProgression->currentWidget(), f.w->lblProgression);
        QVERIFY(f.w->lblProgression->text().startsWith(u"Cliquez sur une case"));
    }

    // Beside the chart, the pupil's wrong answers from the journal, read when the cell is chosen;
    // a calculation's number shows the class's, and so does "Erreurs de la classe".
    void choosingACellShowsItsWrongAnswers()
    {
        using journalFixtures::day;
        using journalFixtures::Play;
        // The journals are written after the window is built, so this test passes only if the
        // window reads them when a cell is chosen.
        Window f(report());
        journalFixtures::writeJournal(f.env, QStringLiteral("Zoé"),
                                      Play(7, day(2))
                                          .wrong("45 + 9", "54", "64", "+ 10")
                                          .right("45 + 9", "54")
                                          .right("8 + 9", "17")
                                          .lines);
        journalFixtures::writeJournal(
            f.env, QStringLiteral("Léa"),
            Play(7, day(3)).wrong("38 + 9", "47", "57", "+ 10").wrong("38 + 9", "47", "46", "- 1").lines +
                Play(17, day(4)).wrong("20 - 9", "11", "1", "- 10").lines);
        QVERIFY(f.w->txtErreurs->toPlainText().startsWith(u"Cliquez sur une case"));
        QVERIFY(!f.w->cmdErreursClasse->isEnabled());

        // Zoé first answered 45 + 9 wrongly and then rightly, and answered 8 + 9 rightly at once:
        // two questions, one right the first time, 50 %. Her wrong answer is listed with its rule
        // « + 10 ».
        f.click(2, 0); // Zoé, calculation 7
        const QString zoe = f.w->txtErreurs->toPlainText();
        QVERIFY2(zoe.startsWith(u"Zoé au calcul 7, dans ses séries (les révisions à part, en bas)\n"),
                 qPrintable(zoe));
        QVERIFY2(zoe.contains(u"Juste du premier coup : 1 question sur 2 (50 %)"), qPrintable(zoe));
        QVERIFY2(zoe.contains(u"\n   + 10 : 1 fois\n"), qPrintable(zoe));
        QVERIFY2(zoe.contains(u"\n   45 + 9 = 54 — cliqué 64 (+ 10)"), qPrintable(zoe));
        // Only the chosen pupil's journal has been read; Léa's stays unread until it is needed.
        QVERIFY(f.w->journals().isRead(QStringLiteral("Zoé")));
        QVERIFY(!f.w->journals().isRead(QStringLiteral("Léa")));
        QVERIFY(f.w->cmdErreursClasse->isEnabled());
        // Once the journal is read, the cell's tooltip ends with the first-try rate and a median
        // answer time.
        const QString bulle = f.w->tblBilan->model()->index(2, 0).data(Qt::ToolTipRole).toString();
        QVERIFY2(bulle.endsWith(
                     u"\nJuste du premier coup : 1 question sur 2 (50 %)\nTemps médian de réponse : 2,0 s"),
                 qPrintable(bulle));

        // Théo has no journal file, so the text says so instead of showing an empty list.
        QTest::keyClick(f.w->tblBilan, Qt::Key_Up); // Théo, who has no journal
        QVERIFY(f.w->txtErreurs->toPlainText().startsWith(u"Théo n'a pas de journal des réponses"));

        // Clicks the heading of calculation 7, at the middle of section 0 in the header's
        // viewport.
        QHeaderView *numeros = f.w->tblBilan->horizontalHeader();
        QTest::mouseClick(
            numeros->viewport(), Qt::LeftButton, {},
            QPoint(numeros->sectionViewportPosition(0) + numeros->sectionSize(0) / 2, numeros->height() / 2));
        // The class view adds up every pupil's wrong answers to 7 (Léa's « + 10 » and « - 1 »,
        // Zoé's « + 10 »): « + 10 » twice and « - 1 » once, each with the pupils who clicked it.
        QCOMPARE(f.w->txtErreurs->toPlainText(),
                 QStringLiteral("Calcul 7, Ajouter 9 : les mauvaises réponses de la classe\n"
                                "2 élèves ont joué ce calcul (les révisions ne comptent pas). "
                                "Chaque règle, et qui l'a le plus cliquée :\n"
                                "   + 10 : 2 fois — surtout Léa (1), Zoé (1)\n"
                                "   - 1 : 1 fois — surtout Léa (1)"));

        // Léa's journal for 17 is read now, showing her wrong answer to 20 - 9.
        f.click(0, 1); // Léa, calculation 17
        QVERIFY(f.w->txtErreurs->toPlainText().contains(u"20 - 9 = 11 — cliqué 1 (- 10)"));
        // The class button follows the chosen cell's calculation, here 17, not the 7 of the
        // earlier heading click.
        f.w->cmdErreursClasse->click();
        QVERIFY(
            f.w->txtErreurs->toPlainText().startsWith(u"Calcul 17, Soustraire 9 : les mauvaises réponses"));
        // Choosing the count column brings back the invitation and disables the class button, as
        // before any choice.
        f.click(0, 3); // the series count: no calculation
        QVERIFY(f.w->txtErreurs->toPlainText().startsWith(u"Cliquez sur une case"));
        QVERIFY(!f.w->cmdErreursClasse->isEnabled());
    }

    void withoutAChartTheWindowSaysSo()
    {
        Window f(report(), false);
        QVERIFY(f.w->lblProgression->text().contains(QStringLiteral("Le graphique n'est pas disponible")));
        f.click(2, 0);
        QCOMPARE(f.w->pilProgression->currentWidget(), f.w->lblProgression);
        QVERIFY(f.w->lblProgression->text().contains(QStringLiteral("Le graphique n'est pas disponible")));
        // Without a factory only the label page is in the stack, so there is nothing to switch to.
        QCOMPARE(f.w->pilProgression->count(), 1);
    }

    void whatIsMissingIsSaid_data()
    {
        QTest::addColumn<QList<int>>("illisibles");       // unreadable records of Léa, Théo and Zoé
        QTest::addColumn<QStringList>("unreadableFiles"); // pupils whose results file was unreadable
        QTest::addColumn<QString>("line");                // "" for no line
        // No line expected: the label stays hidden.
        QTest::addRow("nothing") << QList<int>{0, 0, 0} << QStringList{} << "";
        QTest::addRow("one record") << QList<int>{0, 0, 1} << QStringList{}
                                    << "1 enregistrement illisible dans Zoé.txt n'a pas été compté.";
        // Counts are given per pupil with matching grammar: Léa's 3 take the plural, Zoé's 1 the
        // singular, and Théo's 0 adds nothing.
        QTest::addRow("records of two files")
            << QList<int>{3, 0, 1} << QStringList{}
            << "3 enregistrements illisibles dans Léa.txt n'ont pas été comptés. 1 enregistrement illisible "
               "dans Zoé.txt n'a pas été compté.";
        // One unreadable results file is named alone in the singular; two are joined in one plural
        // sentence.
        QTest::addRow("a file")
            << QList<int>{0, 0, 0} << QStringList{"Théo"}
            << "Le fichier de résultats de Théo n'a pas pu être lu : ses séries manquent.";
        QTest::addRow("records and two files") << QList<int>{0, 0, 2} << QStringList{"Léa", "Théo"}
                                               << "2 enregistrements illisibles dans Zoé.txt n'ont pas été "
                                                  "comptés. Les fichiers de résultats de "
                                                  "Léa, Théo n'ont pas pu être lus : leurs séries manquent.";
    }
    void whatIsMissingIsSaid()
    {
        QFETCH(QList<int>, illisibles);
        QFETCH(QStringList, unreadableFiles);
        QFETCH(QString, line);
        // The report-wide count is the sum, e.g. 3 + 0 + 1 = 4 for "records of two files"; each
        // pupil then gets their own count.
        ClassReport r = report(illisibles.at(0) + illisibles.at(1) + illisibles.at(2));
        for (qsizetype i = 0; i < r.eleves.size(); ++i) {
            r.eleves[i].resultatsIllisibles = unreadableFiles.contains(r.eleves[i].nom);
            // value(i) gives 0 for a/b, the fourth pupil, because the list has three entries.
            r.eleves[i].enregistrementsIllisibles = illisibles.value(i);
        }
        Window f(r);
        // The label shows only when there is something to say, and its text is checked only then.
        QCOMPARE(f.w->lblIllisibles->isVisible(), !line.isEmpty());
        if (!line.isEmpty())
            QCOMPARE(f.w->lblIllisibles->text(), line);
        // The printout's last line carries the same sentence; with nothing missing, that last line
        // must be some other, non-empty text.
        const Printout printout = classReportPrintout(r, QDate(2026, 12, 13));
        QCOMPARE(printout.lines.last().text == line, !line.isEmpty());
        // The pupil's name tells it too.
        const QString tooltip =
            f.w->tblBilan->model()->headerData(1, Qt::Vertical, Qt::ToolTipRole).toString();
        // Théo's heading carries the unreadable-file note only when his file is among the
        // unreadable ones.
        QCOMPARE(tooltip.contains(QStringLiteral("n'a pas pu être lu")), unreadableFiles.contains("Théo"));
    }

    void exportWritesTheChosenFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("workbook");
        // The kind written follows the chosen name's suffix in any case, even though type stays 0,
        // the first kind.
        QTest::addRow("a CSV file") << "classeur.csv" << false;
        QTest::addRow("a workbook") << "classeur.xlsx" << true;
        QTest::addRow("a workbook, the suffix in capitals") << "classeur.XLSX" << true;
    }
    void exportWritesTheChosenFile()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, workbook);
        Window f(report());
        // Chosen inside the temporary working folder, so env.bytes can read the result back.
        f.save.answer = f.env.dir.filePath(chosen);
        f.w->cmdExporter->click();
        QCOMPARE(f.save.asked(), 1);
        // The dialog proposes a name built from the class, in the working folder, and offers three
        // kinds: csv, xlsx and the answer journals' csv.
        QCOMPARE(f.save.proposed, QStringList{f.env.dir.filePath(QStringLiteral("Bilan CM1.csv"))});
        QCOMPARE(f.save.suffixes, (QStringList{"csv", "xlsx", "csv"}));
        const QByteArray written = f.env.bytes(chosen);
        if (workbook)
            QVERIFY(written.startsWith("PK\x03\x04")); // a zip archive, what a workbook is
        else
            QCOMPARE(written, classReportCsv(report()));
        // A single information box names the file with native separators.
        QCOMPARE(shownBoxes(f.env.messages),
                 QStringList{"Rapidomath - Didora ruzoza: Le bilan de la classe a été enregistré dans le "
                             "fichier :\n" +
                             QDir::toNativeSeparators(f.save.answer)});
    }

    // The third kind of file: the class's answer journals, read when asked, in class-list order.
    void exportWritesTheAnswerJournals()
    {
        Window f(report());
        // The export reads these class and pupil list files; its rows follow the pupil list's
        // order, which the expected bytes below show as Théo before Léa.
        f.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        f.env.writeBytes(QStringLiteral("ELEVESCM1.txt"), "Th\xE9o\r\nL\xE9"
                                                          "a\r\n");
        // Journals live in the journal subfolder, one CSV per pupil.
        QVERIFY(QDir(f.env.dir.path()).mkdir(QStringLiteral("journal")));
        const QByteArray line =
            "2026-03-05;10:00:01;7;1;41 + 9;50 | 51 | 40 | 60 | 59;50;60;non;'+ 10;1500;série\r\n";
        // Léa's journal holds one line and Théo's two, each after the journal's file start.
        f.env.writeBytes(QStringLiteral("journal/Léa.csv"), answerJournal::fileStart() + line);
        f.env.writeBytes(QStringLiteral("journal/Théo.csv"), answerJournal::fileStart() + line + line);
        // Type 2 chooses the third kind. With type 0, a .csv name gives the class report instead,
        // as exportWritesTheChosenFile shows.
        f.save.type = 2;
        f.save.answer = f.env.dir.filePath(QStringLiteral("Réponses CM1.csv"));
        f.w->cmdExporter->click();
        // One header with the class and pupil columns in front, then each journal line prefixed
        // with the class and the pupil: Théo's two lines, then Léa's one.
        QCOMPARE(f.env.bytes(QStringLiteral("Réponses CM1.csv")),
                 "\xEF\xBB\xBF" + ("Classe;Élève;" + answerJournal::header()).toUtf8() + "\r\n" +
                     "CM1;Théo;" + line + "CM1;Théo;" + line + "CM1;Léa;" + line);
        QCOMPARE(shownBoxes(f.env.messages),
                 QStringList{"Rapidomath - Didora ruzoza: Les réponses des élèves de la classe ont été "
                             "enregistrées dans le fichier :\n" +
                             QDir::toNativeSeparators(f.save.answer)});
        // Never over a journal.
        f.save.answer = f.env.dir.filePath(QStringLiteral("journal/Léa.csv"));
        // Choosing a pupil's own journal as the destination is refused with an error box, and the
        // journal keeps its bytes.
        f.w->cmdExporter->click();
        QCOMPARE(f.env.bytes(QStringLiteral("journal/Léa.csv")), answerJournal::fileStart() + line);
        QCOMPARE(shownBoxes(f.env.messages).last(),
                 "Erreur: Les réponses des élèves de la classe « CM1 » n'ont pas été exportées : " +
                     f.save.answer + " serait un fichier du dossier des journaux des réponses des élèves.");
    }

    void exportCancelledWritesNothing()
    {
        Window f(report());
        // The dialog's answer is left empty, which the window takes as cancelled: no file and no
        // box.
        f.w->cmdExporter->click();
        QCOMPARE(f.save.asked(), 1);
        QCOMPARE(QDir(f.env.dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(f.env.messages.boxes.isEmpty());
    }

    void refusedExportShowsAnErrorBox_data()
    {
        QTest::addColumn<QString>("chosen"); // in the working folder
        QTest::addColumn<QString>("reason"); // %1: the path chosen
        // A folder that cannot exist, whoever runs the test: its parent is a file.
        QTest::addRow("no such folder") << "fichier/Bilan CM1.csv"
                                        << "le dossier %1 n'existe pas";
        // Marked read-only: kept as it is, also for a user whose rights could override the mark.
        QTest::addRow("a read-only spreadsheet file") << "ancien.csv"
                                                      << "le fichier %1 est en lecture seule";
        // The working folder's .txt files hold the pupils' lists and results, so an export may not
        // take their place.
        QTest::addRow("a results file of the working folder")
            << "Léa.txt"
            << "%1 serait un fichier .txt du dossier de travail, où sont rangées les listes et les résultats "
               "des élèves";
        // A link is refused rather than followed, so the results file it points to keeps its
        // content.
        QTest::addRow("a link to a results file, as a workbook")
            << "lien.xlsx"
            << "%1 est un lien vers un autre fichier, qui ne sera pas remplacé";
        // The marker file of the working folder belongs to the program and is refused too.
        QTest::addRow("the folder's marker") << ".rapidomath"
                                             << "%1 est un fichier du programme dans le dossier de travail";
    }
    void refusedExportShowsAnErrorBox()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, reason);
        Window f(report());
        // Setup shared by every data row: a plain file to stand where a folder is expected, a
        // results file, a read-only file and a link, so each row finds its target ready.
        f.env.writeBytes(QStringLiteral("fichier"), "x");
        f.env.writeBytes(QStringLiteral("Léa.txt"), "résultats");
        f.env.writeBytes(QStringLiteral("ancien.csv"), "ancien");
        // Only the owner's read right is left, which marks the file read-only.
        QFile::setPermissions(f.env.files.path(QStringLiteral("ancien.csv")), QFileDevice::ReadOwner);
        // The link's target is given as a relative path, naming Léa.txt in the same folder.
        QVERIFY(QFile::link(QStringLiteral("Léa.txt"), f.env.files.path(QStringLiteral("lien.xlsx"))));
        f.save.answer = f.env.dir.filePath(chosen);
        f.w->cmdExporter->click();
        // Only the missing-folder reason names a folder, and its message carries the chosen file's
        // parent (…/fichier); the other messages carry the full path.
        const QString shown = reason.contains(QStringLiteral("dossier %1"))
                                  ? reason.arg(QFileInfo(f.save.answer).absolutePath())
                                  : reason.arg(f.save.answer);
        QCOMPARE(shownBoxes(f.env.messages),
                 QStringList{"Erreur: Le bilan de la classe « CM1 » n'a pas été écrit : " + shown + "."});
        // Whatever was refused, the existing files keep their bytes.
        QCOMPARE(f.env.bytes(QStringLiteral("Léa.txt")), QByteArray("résultats"));
        QCOMPARE(f.env.bytes(QStringLiteral("ancien.csv")), QByteArray("ancien"));
        QVERIFY(f.w->isVisible()); // the teacher may choose another place
    }

    // A name the folder's names could not hold: refused, and the dialog opens again on it.
    void exportRefusesAForbiddenName()
    {
        Window f(report());
        const QString star = f.env.dir.filePath(QStringLiteral("*.csv"));
        // Two forbidden names in a row, then the empty answer: three asks in all.
        f.save.earlier = {star, f.env.dir.filePath(QStringLiteral("a?b.xlsx"))};
        f.w->cmdExporter->click(); // then cancelled
        QCOMPARE(f.save.asked(), 3);
        // The second ask proposes the refused name, so the teacher can correct it.
        QCOMPARE(f.save.proposed.value(1), star);
        const QString refusal =
            "Erreur: " + safeNames::refusalMessage(safeNames::Verdict::ForbiddenCharacter);
        // Each refusal shows the same error box, once per refused name.
        QCOMPARE(shownBoxes(f.env.messages), (QStringList{refusal, refusal}));
        // Hidden files are listed too, so not even a dot-file was written.
        QCOMPARE(QDir(f.env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void legendSaysWhatTheTableShows()
    {
        Window f(report());
        QVERIFY(f.w->lblLegende->isVisible());
        const QString legend = f.w->lblLegende->text();
        // The legend must say what a column is and that a cell shows the best score.
        QVERIFY2(legend.contains(u"chaque colonne un calcul") && legend.contains(u"meilleur bilan"),
                 qPrintable(legend));
        const QList<std::pair<const char *, ScoreLevel>> levels{{"lblNiveauBas", ScoreLevel::Low},
                                                                {"lblNiveauMoyen", ScoreLevel::Middle},
                                                                {"lblNiveauHaut", ScoreLevel::High}};
        QStringList texts;
        // Each band's label is found by object name and must be painted in the model's colour for
        // that band.
        for (const auto &[name, level] : levels) {
            auto *label = f.w->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->palette().color(label->backgroundRole()),
                     ClassReportModel::levelBackground(level));
            texts << label->text();
        }
        // The bands' limits: below 50 is low, 50 to 89 middle, 90 and above high. This matches the
        // 40, 88 and 100 in modelCells.
        QCOMPARE(texts, (QStringList{"moins de 50", "de 50 à 89", "90 et plus"}));
    }

    // Names and titles come from files anyone may write: shown as written, never as markup.
    void textFromFilesIsShownPlain()
    {
        // One unreadable record goes to the renamed Théo, so the unreadable-records line names his
        // file, tags and all.
        ClassReport r = report(1);
        r.eleves[1].nom = QStringLiteral("<i>Théo</i>");
        r.eleves[1].enregistrementsIllisibles = 1;
        // Léa's series[1] is her first 7.
        r.eleves[0].series[1].titre = QStringLiteral("<b>Ajouter</b> <a href=\"x\">9</a>");
        Window f(r);
        // A label set to plain text shows tags as characters instead of formatting them.
        QCOMPARE(f.w->lblIllisibles->textFormat(), Qt::PlainText);
        QVERIFY(f.w->lblIllisibles->text().contains(u"<i>Théo</i>.txt"));
        f.click(1, 0); // Théo never played 7
        QCOMPARE(f.w->lblProgression->textFormat(), Qt::PlainText);
        QCOMPARE(f.w->lblProgression->text(), QStringLiteral("<i>Théo</i> n'a pas encore joué le calcul 7."));
        QTextDocument tooltip;
        // The tooltip is read through a QTextDocument: an escaped title comes back as written,
        // while a raw one would lose its tags.
        tooltip.setHtml(f.w->tblBilan->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString());
        QCOMPARE(tooltip.toPlainText(), QStringLiteral("Ajouter 9")); // Zoé's record, read last
        // In this report Léa's last 7 carries the tagged title and Zoé has no series, so that
        // title is the one read last for 7.
        ClassReport seul = report();
        seul.eleves[2].series.clear();
        seul.eleves[0].series[3].titre = r.eleves[0].series[1].titre;
        const ClassReportModel model(seul);
        tooltip.setHtml(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString());
        // Once escaped and rendered, the tags read back as the original characters.
        QCOMPARE(tooltip.toPlainText(), QStringLiteral("<b>Ajouter</b> <a href=\"x\">9</a>"));
    }

    // A count of seven digits, from a file that grew for years, shows whole.
    void columnsAreWideEnoughForTheirNumbers()
    {
        ClassReport r = report();
        const ReportSeries one{7, QStringLiteral("Ajouter 9"), 1, -123456, 1, QStringLiteral("05/03/2008")};
        // Gives Théo 1691251 copies of one series: his count column shows 1691251 and his 7 cell
        // shows -123456, the best of identical scores.
        r.eleves[1].series = QList<ReportSeries>(1691251, one);
        Window f(r);
        const QHeaderView *header = f.w->tblBilan->horizontalHeader();
        const QFontMetrics metrics(f.w->tblBilan->font());
        // Each section must be wider than its text's advance in the table's font, so no digit is
        // cut.
        QVERIFY(header->sectionSize(3) > metrics.horizontalAdvance(QStringLiteral("1691251")));
        QVERIFY(header->sectionSize(0) > metrics.horizontalAdvance(QStringLiteral("-123456")));
    }

    // --- The plan of work -------------------------------------------------------------------------

    // The plan's calculations first, 12 that nobody played included, each pupil judged against
    // their own plan (Zoé against her group's) on the plan's backgrounds; a last row counts who
    // has not reached each goal; the legend says it all. The printout carries the same texts.
    void theTableFollowsThePlan()
    {
        ClassReport r = report();
        // Applies the plan to the report. Titles of calculations the report lacks come from this
        // function, e.g. « Titre 12 » for 12, which nobody played.
        applyPlan(r, planFixtures::planOfCM1(), [](int n) { return QStringLiteral("Titre %1").arg(n); });
        Window f(r);
        const QAbstractItemModel *model = f.w->tblBilan->model();
        // Five columns: the plan's 7, 12 and 70, then the played 17, then the count. Five rows:
        // four pupils plus the counts row.
        QCOMPARE(model->columnCount(), 5);
        QCOMPARE(model->rowCount(), 5);
        QStringList headings;
        for (int c = 0; c < model->columnCount(); ++c)
            headings << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Plan 7", "Plan 12", "Plan 70", "Plan 17", "Séries"}));
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Calcul du plan de travail : Titre 12"));
        // Joins a row's heading and cells with " | " so that a whole row compares as one string;
        // an empty cell leaves two spaces.
        const auto line = [model](int row) {
            QStringList cells{model->headerData(row, Qt::Vertical).toString()};
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->data(model->index(row, c)).toString();
            return cells.join(QStringLiteral(" | "));
        };
        // In the plan view a cell joins a score and a state. Léa reached 7 with 88 and 70 with 76,
        // has not started 12, and her 17, outside her plan, shows a plain 100.
        QCOMPARE(line(0), QStringLiteral("Léa | 88 atteint | pas commencé | 76 atteint | 100 | 4"));
        QCOMPARE(line(1), QStringLiteral("Théo | pas commencé | pas commencé | pas commencé |  | 0"));
        // Zoé's goal counts from 06/03/2008, so her 88 of 05/03 is left out. Only the -3 of that
        // day counts, shown as started with none at the goal, as the tooltip below says.
        QCOMPARE(line(2), QStringLiteral("Zoé | -3 commencé |  |  | 40 commencé | 3"));
        // The counts row is headed « Pas atteint », and its series cell stays empty because series
        // are not counted against goals.
        QCOMPARE(line(4), QStringLiteral("Pas atteint | 3 | 3 | 2 | 1 | "));
        QCOMPARE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(),
                 ClassReportModel::planBackground(PlanState::Reached));
        QCOMPARE(model->data(model->index(2, 0), Qt::BackgroundRole).value<QColor>(),
                 ClassReportModel::planBackground(PlanState::Started));
        QCOMPARE(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(),
                 ClassReportModel::planBackground(PlanState::NotStarted));
        // Léa's 17 is no part of her plan: the ordinary cell.
        QCOMPARE(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>(),
                 ClassReportModel::levelBackground(ScoreLevel::High));
        QVERIFY(
            model->data(model->index(2, 0), Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("Objectif : 90 ou plus, 2 séries, depuis le 06/03/2008\n1 série "
                                           "depuis, dont 0 à l'objectif")));
        // The legend.
        QVERIFY(f.w->lblPlan->isVisible());
        QVERIFY(f.w->lblPlan->text().contains(QStringLiteral("Plan du groupe « Rapides » (zoé)")));
        QVERIFY(f.w->lblPlan->toolTip().contains(QStringLiteral("La ligne « Pas atteint » compte")));
        for (const char *name : {"lblPlanAtteint", "lblPlanCommence", "lblPlanPasCommence"})
            QVERIFY(control<QLabel>(f.w.get(), name)->isVisible());
        // The row of counts is no pupil's: choosing it chooses nothing.
        f.click(4, 0);
        // The counts row belongs to no pupil: the class button stays off and the invitation text
        // is unchanged.
        QVERIFY(!f.w->cmdErreursClasse->isEnabled());
        QCOMPARE(f.w->txtErreurs->toPlainText(),
                 QStringLiteral("Cliquez sur une case pour voir ici les mauvaises réponses de l'élève à ce "
                                "calcul, ou sur le numéro d'un calcul pour celles de toute la classe."));
        // A pupil's cell still draws its series under a plan.
        f.click(2, 0);
        QCOMPARE(f.chart->titre, QStringLiteral("Zoé : calcul 7, Ajouter 9"));

        QStringList printed;
        for (const PrintLine &l : classReportPrintout(r, QDate(2026, 12, 13)).lines)
            printed << l.text.simplified();
        // The printout carries the headings, the cells, the counts row and a key line giving the
        // title of calculation 12.
        for (const QString &wanted : {QStringLiteral("Élève Plan 7 Plan 12 Plan 70 Plan 17 Séries"),
                                      QStringLiteral("Léa 88 atteint pas commencé 76 atteint 100 4"),
                                      QStringLiteral("Zoé -3 commencé 40 commencé 3"),
                                      QStringLiteral("Pas atteint 3 3 2 1"), QStringLiteral("12 : Titre 12")})
            QVERIFY2(printed.contains(wanted), qPrintable(wanted));

        // Without a plan, none of it.
        Window sans(report());
        // Without a plan there is no counts row and no plan legend.
        QCOMPARE(sans.w->tblBilan->model()->rowCount(), 4);
        QVERIFY(!sans.w->lblPlan->isVisible());
        QVERIFY(!control<QLabel>(sans.w.get(), "lblPlanAtteint")->isVisible());
    }

    // --- The printout ----------------------------------------------------------------------------

    // Many calculations: the table goes on paper in blocks as wide as the page, every pupil in each.
    void printoutCutsAWideTableIntoBlocksThatFitThePage()
    {
        ClassReport r = report();
        r.eleves[0].nom = QStringLiteral("Maximilien-Alexandre Dupont");
        // Adds every number from 1 to 77 not already there, each with a series for Théo scoring
        // 100 - n, e.g. 99 for 1.
        for (int n = 1; n <= 77; ++n) {
            if (!r.calculs.contains(n))
                r.calculs.append(n);
            r.eleves[1].series.append(
                {n, QStringLiteral("Titre %1").arg(n), 20, 100 - n, 30, QStringLiteral("01/02/2024")});
        }
        // Sorted so that the columns, and the numbers read back below, run from 1 to 77.
        std::sort(r.calculs.begin(), r.calculs.end());
        const Printout printout = classReportPrintout(r, QDate(2026, 9, 15));
        QCOMPARE(printout.subject, QStringLiteral("Bilan de la classe CM1"));
        // The report's title and print date sit at indices 3 and 5 of the printout's lines.
        QCOMPARE(printout.lines.at(3).text, QStringLiteral("Bilan de la classe CM1"));
        QCOMPARE(printout.lines.at(5).text, QStringLiteral("Imprimé le 15/09/2026"));

        // A PDF writer set up like the printed page serves only to measure text at the page's
        // resolution; its output goes nowhere.
        QPdfWriter page(QStringLiteral("/dev/null")); // the page the printing path uses
        page.setPageSize(QPageSize(QPageSize::A4));
        page.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        QStringList numbers;
        int blocks = 0;
        int pupilLines = 0;
        for (const PrintLine &line : printout.lines) {
            // Only monospaced lines form the table; other lines, such as titles and the key, are
            // not measured.
            if (!line.font || line.font->family != QStringLiteral("Courier New"))
                continue;
            QFont font(line.font->family);
            font.setPointSizeF(line.font->points);
            font.setBold(line.font->bold);
            // Every table line must fit the page's printable width, measured with its own font,
            // size and weight.
            QVERIFY2(QFontMetricsF(font, &page).horizontalAdvance(line.text) <= page.width(),
                     qPrintable(line.text));
            // A block begins with its heading line; the rest of that heading, after « Élève »,
            // lists the block's calculation numbers.
            if (line.text.startsWith(u"Élève")) {
                ++blocks;
                numbers << line.text.mid(5).split(u' ', Qt::SkipEmptyParts);
            } else {
                ++pupilLines;
            }
        }
        QStringList expected;
        for (int n = 1; n <= 77; ++n)
            expected << QString::number(n);
        expected << QStringLiteral("Séries");
        // Across all blocks, the headings list 1 to 77 once each, then « Séries » at the very end.
        QCOMPARE(numbers, expected); // every calculation once, in order, the count last
        QVERIFY(blocks >= 6);
        // Every other monospaced line is a pupil's: four per block, so each block repeats every
        // pupil.
        QCOMPARE(pupilLines, blocks * 4);
        // Théo's line of the first block: his scores under the numbers, the long name cut short.
        const auto first = std::find_if(printout.lines.begin(), printout.lines.end(),
                                        [](const PrintLine &l) { return l.text.startsWith(u"Théo"); });
        QVERIFY(first != printout.lines.end());
        // Théo's line in the first block: his scores 99, 98 and 97 for calculations 1, 2 and 3.
        QVERIFY(first->text.simplified().startsWith(QStringLiteral("Théo 99 98 97")));
        // The long name is cut to sixteen characters plus an ellipsis, so the name column keeps
        // its width.
        QVERIFY(std::any_of(printout.lines.begin(), printout.lines.end(), [](const PrintLine &l) {
            return l.text.startsWith(QStringLiteral("Maximilien-Alexa…"));
        }));
        // A key line per calculation gives its title, here for the last one.
        QVERIFY(std::any_of(printout.lines.begin(), printout.lines.end(),
                            [](const PrintLine &l) { return l.text == QStringLiteral("77 : Titre 77"); }));
    }

    // --- From the teacher's menu -----------------------------------------------------------------

    void init()
    {
        // A fresh folder for every test; the window below is assembled over its services.
        m_env = std::make_unique<TestEnv>();
        // The recorder is a member that outlives each test, so the previous test's printouts are
        // dropped.
        m_output.printed.clear();
        AssemblyParts parts;
        parts.printOutput = &m_output;
        // The report window's save dialog is the scripted one.
        parts.classReport.enregistrement = &m_save;
        // A fixed today, so printingSendsTheTableToThePrinter can rebuild the printout with the
        // same date.
        parts.classReport.aujourdhui = [] { return QDate(2026, 12, 13); };
        parts.classReport.graphique = [](QWidget *parent) -> ProgressChart * {
            return new FakeChart(parent);
        };
        // The assembly takes the parts by move; the test owns the result through m_window.
        m_window.reset(assembleMainWindow(m_env->services(), std::move(parts)));
        // Two classes are listed, CM1 among them, so the CE2 refusal below meets a list without
        // CE2.
        m_env->writeBytes(QStringLiteral("CLASSES.txt"), "CE1\r\nCM1\r\n");
        fixtures::classCM1(*m_env);
    }
    void cleanup()
    {
        // Any dialog still open, a report window for instance, is closed first.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(w))
                w->close();
        }
        // Flushes deleteLater calls, so closed windows are gone before the main window is
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window goes before the environment whose services it was built with.
        m_window.reset();
        m_env.reset();
    }

    void entryOpensTheReportOfTheClassShown_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::addRow("Quitter") << Closing::Button;
        QTest::addRow("Escape") << Closing::Escape;
        QTest::addRow("close box") << Closing::CloseBox;
    }
    void entryOpensTheReportOfTheClassShown()
    {
        QFETCH(Closing, closing);
        // The class shown is the text of lblClasse, which the menu entry reads.
        showClass(QStringLiteral("CM1"));
        QAction *entry = control<QAction>(m_window, "mnuBilanClasse");
        QCOMPARE(entry->text(), QStringLiteral("&Bilan de la classe"));
        // trigger() does nothing on a disabled action, so both entries are enabled first.
        entry->setEnabled(true);
        control<QAction>(m_window, "mnuLectRésultElèvChoisi")->setEnabled(true);
        entry->trigger();

        QPointer<frmBilanClasse> dialog =
            qobject_cast<frmBilanClasse *>(openWindow(QStringLiteral("frmBilanClasse")));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bilan de la classe CM1"));
        // While the report is open, the main window is disabled and only the report takes input.
        QVERIFY(!m_window->isEnabled());
        QVERIFY(dialog->isEnabled());
        // The whole report window lies inside the screen's available area.
        QVERIFY(dialog->screen()->availableGeometry().contains(dialog->geometry()));
        QVERIFY(m_env->messages.boxes.isEmpty());
        // The pupils of the list and the calculations they played: 7, 17 and 70.
        QCOMPARE(dialog->report().classe, QStringLiteral("CM1"));
        QCOMPARE(dialog->tblBilan->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Léa"));
        QCOMPARE(dialog->tblBilan->model()->columnCount(), 4);
        // A teacher action: it closes itself, the password entries stay closed, the pupil's own
        // reading stays open.
        QVERIFY(!entry->isEnabled());
        // Triggering disables the report entry itself, yet the pupil's reading entry stays
        // enabled.
        QVERIFY(control<QAction>(m_window, "mnuLectRésultElèvChoisi")->isEnabled());

        switch (closing) {
        case Closing::Button:
            dialog->cmdQuitter->click();
            break;
        case Closing::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case Closing::CloseBox:
            dialog->close();
            break;
        }
        // The window is deleted later, so posted deletions are flushed before checking that the
        // QPointer is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        // Whichever way the report closed, the main window is enabled again.
        QVERIFY(m_window->isEnabled());
    }

    void entryRefusesWithAnErrorBox_data()
    {
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("box");
        // An empty class label means no class is chosen.
        QTest::addRow("no class shown") << ""
                                        << "Erreur: Vous n'avez pas choisi la classe !";
        // CE2 is shown but missing from CLASSES.txt, which lists only CE1 and CM1.
        QTest::addRow("a class not in the list") << "CE2"
                                                 << "Erreur: Le bilan de la classe ne peut pas être montré : "
                                                    "la classe CE2 n'est pas dans la liste "
                                                    "des classes CLASSES.txt.";
    }
    void entryRefusesWithAnErrorBox()
    {
        QFETCH(QString, klass);
        QFETCH(QString, box);
        showClass(klass);
        control<QAction>(m_window, "mnuBilanClasse")->setEnabled(true);
        control<QAction>(m_window, "mnuBilanClasse")->trigger();
        // Refused: no window opens and exactly one error box shows.
        QVERIFY(!openWindow(QStringLiteral("frmBilanClasse")));
        QCOMPARE(shownBoxes(m_env->messages), QStringList{box});
        QVERIFY(m_window->isEnabled());
        // The entry ends disabled even when the report is refused.
        QVERIFY(!control<QAction>(m_window, "mnuBilanClasse")->isEnabled());
    }

    void printingSendsTheTableToThePrinter_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("after"); // the boxes after "L'imprimante est-elle prête ?"
        QTest::addRow("printed") << int(PrintOutcome::Printed) << QStringList{};
        QTest::addRow("written as a PDF file")
            << int(PrintOutcome::SavedAsPdf)
            << QStringList{
                   "Rapidomath - Didora ruzoza: Aucune imprimante n'a pu imprimer les résultats.\nIls "
                   "ont été enregistrés dans le fichier :\n/dossier/Bilan de la classe CM1.pdf"};
        QTest::addRow("failed") << int(PrintOutcome::Failed)
                                << QStringList{"Erreur: Les résultats n'ont pas pu être imprimés, ni "
                                               "enregistrés dans un fichier PDF."};
    }
    void printingSendsTheTableToThePrinter()
    {
        QFETCH(int, outcome);
        QFETCH(QStringList, after);
        // The recording output answers with this outcome and this PDF path, which the SavedAsPdf
        // message quotes.
        m_output.outcome = {PrintOutcome::Kind(outcome),
                            QStringLiteral("/dossier/Bilan de la classe CM1.pdf")};
        showClass(QStringLiteral("CM1"));
        control<QAction>(m_window, "mnuBilanClasse")->setEnabled(true);
        control<QAction>(m_window, "mnuBilanClasse")->trigger();
        auto *dialog = qobject_cast<frmBilanClasse *>(openWindow(QStringLiteral("frmBilanClasse")));
        QVERIFY(dialog);
        // Printing goes through the recorder: exactly one printout, equal to the one built from
        // the window's report and the fixed date.
        dialog->cmdImprimer->click();
        QCOMPARE(m_output.printed.size(), 1);
        const Printout expected = classReportPrintout(dialog->report(), QDate(2026, 12, 13));
        QCOMPARE(m_output.printed.first().subject, expected.subject);
        QCOMPARE(m_output.printed.first().lines, expected.lines);
        // The printer question comes first, then the box the outcome calls for; a plain print adds
        // none.
        QCOMPARE(shownBoxes(m_env->messages),
                 QStringList{"Rapidomath - Didora ruzoza: L'imprimante est-elle prête ?"} + after);
        QVERIFY(dialog->isVisible()); // printing leaves the report open
    }

    // --- The real chart module -------------------------------------------------------------------

    void realModuleDrawsTheSeries()
    {
        QTemporaryDir empty;
        // Folders are tried in order: the empty one holds no module, so the chart comes from the
        // second.
        const ChartFactory fabrique = chartsFromModule({empty.path(), QStringLiteral(RAPIDO_MODULE_DIR)});
        QWidget parent;
        ProgressChart *chart = fabrique(&parent);
        QVERIFY(chart);
        // The chart's widget is parented to the widget passed to the factory.
        QCOMPARE(chart->widget()->parentWidget(), &parent);
        chart->showSeries(QStringLiteral("Zoé : calcul 7"), {{1, 88, 95, QStringLiteral("05/03/2008")},
                                                             {2, -3, 400, QStringLiteral("06/03/2008")}});
        // The real module's widget is a QChartView.
        auto *view = qobject_cast<QChartView *>(chart->widget());
        QVERIFY(view);
        QCOMPARE(view->chart()->title(), QStringLiteral("Zoé : calcul 7"));
        // Series are indexed by name; one that is not a line series would be stored as null and
        // fail the check below.
        QHash<QString, QLineSeries *> series;
        for (QAbstractSeries *s : view->chart()->series())
            series.insert(s->name(), qobject_cast<QLineSeries *>(s));
        QCOMPARE(series.size(), 3);
        QVERIFY(series.value(QStringLiteral("Bilan")) && series.value(QStringLiteral("Temps (secondes)")) &&
                series.value(QStringLiteral("Bravo (90)")));
        // X is the series number and Y the score; the times form a series of their own over the
        // same numbers.
        QCOMPARE(series[QStringLiteral("Bilan")]->points(), (QList<QPointF>{{1, 88}, {2, -3}}));
        QCOMPARE(series[QStringLiteral("Temps (secondes)")]->points(), (QList<QPointF>{{1, 95}, {2, 400}}));
        // A dashed line at 90, over every point, marks the goal score.
        QCOMPARE(series[QStringLiteral("Bravo (90)")]->pen().style(), Qt::DashLine);
        for (const QPointF &p : series[QStringLiteral("Bravo (90)")]->points())
            QCOMPARE(p.y(), 90.0);
        // The scores' axis reaches below the negative score; the seconds have an axis of their own.
        auto *scores = qobject_cast<QValueAxis *>(series[QStringLiteral("Bilan")]->attachedAxes().value(1));
        auto *seconds =
            qobject_cast<QValueAxis *>(series[QStringLiteral("Temps (secondes)")]->attachedAxes().value(1));
        QVERIFY(scores && seconds && scores != seconds);
        QVERIFY(scores->min() <= -3 && scores->max() >= 100);
        // Few labels: on a low chart Qt Charts elides every label of an axis whose labels touch.
        for (QValueAxis *axis : {scores, seconds})
            QVERIFY2((axis->max() - axis->min()) / axis->tickInterval() <= 6, qPrintable(axis->titleText()));
        // The seconds' axis reaches Zoé's 400.
        QVERIFY(seconds->max() >= 400);
        // The seconds' axis sits on the right.
        QCOMPARE(seconds->alignment(), Qt::AlignRight);
        // Each series over its date.
        auto *dates = qobject_cast<QCategoryAxis *>(series[QStringLiteral("Bilan")]->attachedAxes().value(0));
        QVERIFY(dates);
        // Within one year, the dates show day and month only.
        QCOMPARE(dates->categoriesLabels(), (QStringList{"05/03", "06/03"}));

        // Several series of one day side by side over it; a title from a file drawn as written.
        chart->showSeries(QStringLiteral("<b>Zoé</b>"), {{1, 88, 95, QStringLiteral("05/03/2008")},
                                                         {2, 90, 80, QStringLiteral("05/03/2008")},
                                                         {3, 92, 70, QStringLiteral("05/03/2008")},
                                                         {4, 95, 60, QStringLiteral("01/01/2009")}});
        // The horizontal axis is looked up again, because the redraw replaced the old one.
        dates = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(dates);
        // Dates spanning two years carry a two-digit year, and the three series of 05/03/08 share
        // one category.
        QCOMPARE(dates->categoriesLabels(), (QStringList{"05/03/08", "01/01/09"}));
        // That category ends at 3.5, halfway between its last series, 3, and the next date's
        // first, 4.
        QCOMPARE(dates->endValue(QStringLiteral("05/03/08")), 3.5);
        QTextDocument title;
        title.setHtml(view->chart()->title());
        // The title, rendered as HTML, reads back with its tags, so it was escaped.
        QCOMPARE(title.toPlainText(), QStringLiteral("<b>Zoé</b>"));

        // Drawn again for another cell, it holds that cell's series only.
        chart->showSeries(QStringLiteral("Léa"), {{1, 76, 60, QStringLiteral("08/03/2008")}});
        // A redraw replaces the old series and axes: still three series and three axes, one for
        // dates and two for values.
        QCOMPARE(view->chart()->series().size(), 3);
        QCOMPARE(view->chart()->axes().size(), 3);
    }

    void missingModuleMakesNoChart()
    {
        QTemporaryDir empty;
        // Expects this one warning from the first lookup.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^rapidomath: no chart, .*")));
        const ChartFactory fabrique = chartsFromModule({empty.path()});
        QWidget parent;
        // With no module in any folder the factory returns null, which the window takes as having
        // no chart.
        QVERIFY(!fabrique(&parent));
        QVERIFY(!fabrique(&parent)); // not looked for again: no second warning
    }

  private:
    // Sets the class label that the teacher's menu reads; empty text means no class is chosen.
    void showClass(const QString &klass) { control<QLabel>(m_window, "lblClasse")->setText(klass); }

    // Reset after m_window in cleanup.
    std::unique_ptr<TestEnv> m_env;
    // Owns the assembled main window between init and cleanup.
    std::unique_ptr<RapidomCalMen> m_window;
    // Records printouts and answers with the outcome a test sets.
    RecordingOutput m_output;
    // Lent to the assembly in init; as a member it outlives every window built over it.
    ScriptedSaveDialog m_save;
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(TestClassReportWindow)
#include "tst_class_report_window.moc"
