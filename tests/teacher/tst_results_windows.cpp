// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "choice_of.h"
#include "class_results_window.h"
#include "main_window.h"
#include "print_output.h"
#include "printout.h"
#include "pupil_results_window.h"
#include "recording_output.h"
#include "results_controller.h"
#include "results_fixtures.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Returns the visible top-level widget with this object name as a QDialog, or nullptr when none is
// shown or it is not a dialog. The visibility check skips dialogs that were closed but whose
// deletion is still pending.
QDialog *openDialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<QDialog *>(w);
    }
    return nullptr;
}

// Writes "Fichier <numero>.txt" with "Titre" first, the title second, and "0" lines after them up
// to 23 lines. Only the second line is read back as a caption or heading.
void writeDescription(const TestEnv &env, int numero, const QString &title)
{
    QStringList lines{QStringLiteral("Titre"), title};
    while (lines.size() < 23)
        lines.append(QStringLiteral("0"));
    fixtures::writeList(env, QStringLiteral("Fichier %1.txt").arg(numero), lines);
}

// The three ways a results window is dismissed in the closing test: its own button, the Escape
// key, or close(), as its close box does.
enum class Closing { Button, Escape, CloseBox };
} // namespace

// GUI tests of the teacher's results windows and printing. Each test runs against a freshly
// assembled main window whose printing goes to m_output instead of a printer, and whose messages
// are recorded by the environment.
class TestResultsWindows : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pupilWindowShowsTheWholeFile();
    void pupilWindowWithoutResults();
    void classWindowListsOncePerOpening();
    void classWindowNeedsClassAndCalculation_data();
    void classWindowNeedsClassAndCalculation();
    void classWindowCaptionFromShippedDescription();
    void everyClosingGivesTheMainWindowBack_data();
    void everyClosingGivesTheMainWindowBack();

    void printOnePupilChosenBeforeTheClass();
    void printOnePupilWithoutResults();
    void printClassStops_data();
    void printClassStops();
    void printClassHeadingFollowsWhereTheNumberCameFrom();
    void printOutcomeIsReported_data();
    void printOutcomeIsReported();

  private:
    QList<QAction *> teacherMenus() const;
    void openAllMenus();
    QList<bool> menuStates() const;
    void choosePupil(const QString &className, const QString &pupil);
    void flushDeletes();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RapidomCalMen> m_window;
    RecordingOutput m_output;
};

// Runs before every test: a new environment, an emptied recorder set back to report success, and a
// new main window using the recorder. m_output is a member that outlives each test, so its printed
// pages and outcome must be reset here.
void TestResultsWindows::init()
{
    m_env = std::make_unique<TestEnv>();
    m_output.printed.clear();
    m_output.outcome = {PrintOutcome::Printed, {}};
    AssemblyParts parts;
    parts.printOutput = &m_output;
    m_window.reset(assembleMainWindow(m_env->services(), std::move(parts)));
}

// Closes any dialog a test left open and runs their deferred deletions before the main window is
// destroyed. The window is released before the environment whose services it was assembled with.
void TestResultsWindows::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(w))
            w->close();
    }
    flushDeletes();
    m_window.reset();
    m_env.reset();
}

// Delivers pending deleteLater calls at once. Tests can then check that a closed window is really
// gone, for example through a QPointer turning null, without running an event loop.
void TestResultsWindows::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The eight teacher menu entries in a fixed order. The first is reading the chosen pupil's
// results, which kLocked keeps enabled; the other seven are the ones it expects closed.
QList<QAction *> TestResultsWindows::teacherMenus() const
{
    return {control<QAction>(m_window, "mnuLectRésultElèvChoisi"),
            control<QAction>(m_window, "mnuImpRésultElèvChoisi"),
            control<QAction>(m_window, "mnuRésultatsElèves"),
            control<QAction>(m_window, "mnuImpRésultatsElèves"),
            control<QAction>(m_window, "mnuSupRésultElevChoisi"),
            control<QAction>(m_window, "mnuSuppRésultatsElèves"),
            control<QAction>(m_window, "mnuEleveDefaut"),
            control<QAction>(m_window, "mnuEnleverEleveDefaut")};
}

// Enables every teacher entry, so a command can be triggered whatever earlier steps left. The test
// can then see which entries the command itself closed.
void TestResultsWindows::openAllMenus()
{
    for (QAction *a : teacherMenus())
        a->setEnabled(true);
}

// Enabled state of each entry in teacherMenus order, compared with kLocked or with eight trues.
QList<bool> TestResultsWindows::menuStates() const
{
    QList<bool> states;
    for (QAction *a : teacherMenus())
        states.append(a->isEnabled());
    return states;
}

// Sets the class and pupil labels as the main window shows them, and also records the pupil
// through choiceOf. The recorded name is what later commands use even after the label is cleared.
void TestResultsWindows::choosePupil(const QString &className, const QString &pupil)
{
    control<QLabel>(m_window, "lblClasse")->setText(className);
    control<QLabel>(m_window, "lblNomElève")->setText(pupil);
    choiceOf(m_window).choosePupil(pupil);
}

// Reading the pupil's own results stays as it was; the seven password entries are closed.
static const QList<bool> kLocked{true, false, false, false, false, false, false, false};

// Léa's whole results file appears in the pupil window, with records in file order. Her CRLF line
// ends are turned into the single newlines QPlainTextEdit returns.
void TestResultsWindows::pupilWindowShowsTheWholeFile()
{
    fixtures::classCM1(*m_env);
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
    openAllMenus();
    control<QAction>(m_window, "mnuLectRésultElèvChoisi")->trigger();

    auto *dialog = qobject_cast<frmLecResElCh *>(openDialog(QStringLiteral("frmLecRésElCh")));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Résultats de Léa     CM1"));
    const QString expected =
        QString::fromLatin1(fixtures::record(17, "Soustraire 9", fixtures::kDixSept) +
                            fixtures::record(7, "Ajouter 9", fixtures::kSept) +
                            fixtures::record(70, "Diviser par 5", fixtures::kSoixanteDix))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(dialog->txtRésultats->toPlainText(), expected);
    // The main window stays disabled while the results window is open.
    QVERIFY(!m_window->isEnabled());
    // Reading the pupil's own results is not a password action: nothing closes.
    QCOMPARE(menuStates(), QList<bool>(8, true));
}

// Théo has no results file: the window opens with an empty text and no message box is raised.
void TestResultsWindows::pupilWindowWithoutResults()
{
    fixtures::classCM1(*m_env);
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Théo"));
    control<QAction>(m_window, "mnuLectRésultElèvChoisi")->setEnabled(true);
    control<QAction>(m_window, "mnuLectRésultElèvChoisi")->trigger();
    auto *dialog = qobject_cast<frmLecResElCh *>(openDialog(QStringLiteral("frmLecRésElCh")));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Résultats de Théo     CM1"));
    QVERIFY(dialog->txtRésultats->toPlainText().isEmpty());
    QVERIFY(m_env->messages.boxes.isEmpty());
}

// Opening the class window closes the seven password entries and shows an empty list until
// Afficher is pressed. Pressing it fills the list once and disables the button. A later opening
// starts again with an empty list and an enabled button.
void TestResultsWindows::classWindowListsOncePerOpening()
{
    fixtures::classCM1(*m_env);
    writeDescription(*m_env, 7, QStringLiteral("Ajouter 9"));
    choosePupil(QStringLiteral("CM1"), QString());
    m_window->chooseCatalogueEntry(7);
    openAllMenus();
    control<QAction>(m_window, "mnuRésultatsElèves")->trigger();

    auto *dialog = qobject_cast<frmLectResultEleves *>(openDialog(QStringLiteral("frmLectRésultElèves")));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("7    Ajouter 9"));
    QCOMPARE(menuStates(), kLocked);
    QCOMPARE(dialog->lstRésultElèves->count(), 0);

    QTest::mouseClick(dialog->cmdAfficher, Qt::LeftButton);
    QStringList items;
    for (int i = 0; i < dialog->lstRésultElèves->count(); ++i)
        items.append(dialog->lstRésultElèves->item(i)->text());
    // Léa's record of 7 among 17 and 70, Théo without a file, Zoé's two, the empty list line.
    const QStringList expected = fixtures::listCM1Calculation7();
    QCOMPARE(items, expected);
    QVERIFY(!dialog->cmdAfficher->isEnabled());
    // Return would press the default button; with Afficher disabled, the list must keep its count
    // instead of growing.
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(dialog->lstRésultElèves->count(), expected.size());

    control<QPushButton>(dialog, "cmdQuitter")->click();
    flushDeletes();
    openAllMenus();
    control<QAction>(m_window, "mnuRésultatsElèves")->trigger();
    dialog = qobject_cast<frmLectResultEleves *>(openDialog(QStringLiteral("frmLectRésultElèves")));
    QVERIFY(dialog);
    QCOMPARE(dialog->lstRésultElèves->count(), 0);
    QVERIFY(dialog->cmdAfficher->isEnabled());
    // On the fresh opening, Return presses Afficher and fills the list exactly once.
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(dialog->lstRésultElèves->count(), expected.size());
}

// Rows with either no class or no calculation; a numero of 0 means no catalogue entry is chosen.
void TestResultsWindows::classWindowNeedsClassAndCalculation_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("numero");
    QTest::newRow("no class") << QString() << 7;
    QTest::newRow("no calculation") << QStringLiteral("CM1") << 0;
}

// Without both a class and a calculation, the command opens no window. It also leaves the main
// window enabled, closes no menu entry and shows no message.
void TestResultsWindows::classWindowNeedsClassAndCalculation()
{
    QFETCH(QString, className);
    QFETCH(int, numero);
    fixtures::classCM1(*m_env);
    choosePupil(className, QString());
    if (numero)
        m_window->chooseCatalogueEntry(numero);
    openAllMenus();
    control<QAction>(m_window, "mnuRésultatsElèves")->trigger();
    QVERIFY(!openDialog(QStringLiteral("frmLectRésultElèves")));
    QVERIFY(m_window->isEnabled());
    QCOMPARE(menuStates(), QList<bool>(8, true));
    QVERIFY(m_env->messages.boxes.isEmpty());
}

// Reads the shipped data folder of the sources, so the test depends on its "Fichier 12.txt" having
// at least two lines. The caption is "12", four blanks, then that second line.
void TestResultsWindows::classWindowCaptionFromShippedDescription()
{
    // No copy in the working directory: the title comes from the description shipped with the program.
    const TextFiles shipped(TestEnv::sourceDir() + QStringLiteral("/data"));
    const QStringList description =
        shipped.readLines(QStringLiteral("Fichier 12.txt")).value_or(QStringList());
    QVERIFY(description.size() >= 2);
    choosePupil(QStringLiteral("CM1"), QString());
    m_window->chooseCatalogueEntry(12);
    control<QAction>(m_window, "mnuRésultatsElèves")->setEnabled(true);
    control<QAction>(m_window, "mnuRésultatsElèves")->trigger();
    QDialog *dialog = openDialog(QStringLiteral("frmLectRésultElèves"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("12    ") + description.at(1));
}

// One row for each pair of window and way of closing, six rows in all.
void TestResultsWindows::everyClosingGivesTheMainWindowBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Closing>("closing");
    for (const char *window : {"frmLecRésElCh", "frmLectRésultElèves"}) {
        QTest::addRow("%s button", window) << QString::fromUtf8(window) << Closing::Button;
        QTest::addRow("%s Escape", window) << QString::fromUtf8(window) << Closing::Escape;
        QTest::addRow("%s close box", window) << QString::fromUtf8(window) << Closing::CloseBox;
    }
}

// Whichever way the window is closed, it must be deleted and the main window enabled again. The
// QPointer turns null only once flushDeletes has run the deferred deletion.
void TestResultsWindows::everyClosingGivesTheMainWindowBack()
{
    QFETCH(QString, window);
    QFETCH(Closing, closing);
    fixtures::classCM1(*m_env);
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
    m_window->chooseCatalogueEntry(7);
    openAllMenus();
    const bool pupilWindow = window == QStringLiteral("frmLecRésElCh");
    (pupilWindow ? control<QAction>(m_window, "mnuLectRésultElèvChoisi")
                 : control<QAction>(m_window, "mnuRésultatsElèves"))
        ->trigger();

    QPointer<QDialog> dialog = openDialog(window);
    QVERIFY(dialog);
    QVERIFY(!m_window->isEnabled());
    switch (closing) {
    case Closing::Button:
        dialog
            ->findChild<QPushButton *>(pupilWindow ? QStringLiteral("cmdFermer")
                                                   : QStringLiteral("cmdQuitter"))
            ->click();
        break;
    case Closing::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Closing::CloseBox:
        dialog->close();
        break;
    }
    flushDeletes();
    QVERIFY(!dialog);
    QVERIFY(m_window->isEnabled());
}

// Printing the chosen pupil still works after the pupil label is cleared, because the name
// recorded by choosePupil is used. A confirmation box comes first. Then one page with Léa's
// results heading is printed and the password entries close.
void TestResultsWindows::printOnePupilChosenBeforeTheClass()
{
    fixtures::classCM1(*m_env);
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
    // Choosing the class again empties the label but leaves the name of the results file.
    control<QLabel>(m_window, "lblNomElève")->clear();
    openAllMenus();
    control<QAction>(m_window, "mnuImpRésultElèvChoisi")->trigger();

    QCOMPARE(m_env->messages.boxes.size(), 1);
    QCOMPARE(m_env->messages.boxes.at(0).kind, QStringLiteral("Rapidomath Didora ruzoza"));
    QCOMPARE(m_env->messages.boxes.at(0).text, QStringLiteral("L'imprimante est-elle prête ?"));
    QCOMPARE(m_output.printed.size(), 1);
    QCOMPARE(m_output.printed.at(0).lines.at(3).text, QStringLiteral("Résultats de Léa"));
    QCOMPARE(m_output.printed.at(0).lines.size(), 8 + 9);
    QCOMPARE(menuStates(), kLocked);

    // "Annuler" in that box: nothing goes to the printer.
    m_env->messages.confirmAnswers = {false};
    openAllMenus();
    control<QAction>(m_window, "mnuImpRésultElèvChoisi")->trigger();
    QCOMPARE(m_env->messages.boxes.size(), 2);
    QCOMPARE(m_output.printed.size(), 1);
}

// No class fixture is written, so Théo has no results file. Only the confirmation box is shown,
// nothing is printed, and the entries still close.
void TestResultsWindows::printOnePupilWithoutResults()
{
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Théo"));
    openAllMenus();
    control<QAction>(m_window, "mnuImpRésultElèvChoisi")->trigger();
    QCOMPARE(m_env->messages.boxes.size(), 1); // the prompt, then nothing
    QVERIFY(m_output.printed.isEmpty());
    QCOMPARE(menuStates(), kLocked);
}

// Rows for printing a whole class. Without a calculation, nothing is shown or printed. Without a
// class, the confirmation box comes first and an error follows. With both, one page is printed.
void TestResultsWindows::printClassStops_data()
{
    QTest::addColumn<bool>("calculation");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("printed");
    QTest::newRow("no calculation: silent") << false << QStringLiteral("CM1") << QStringList{} << 0;
    QTest::newRow("no class: prompt then error")
        << true << QString() << QStringList{"Rapidomath - Didora ruzoza", "Erreur"} << 0;
    QTest::newRow("class and calculation")
        << true << QStringLiteral("CM1") << QStringList{"Rapidomath - Didora ruzoza"} << 1;
}

void TestResultsWindows::printClassStops()
{
    QFETCH(bool, calculation);
    QFETCH(QString, className);
    QFETCH(QStringList, boxes);
    QFETCH(int, printed);
    fixtures::classCM1(*m_env);
    choosePupil(className, QString());
    if (calculation)
        m_window->chooseCatalogueEntry(7);
    openAllMenus();
    control<QAction>(m_window, "mnuImpRésultatsElèves")->trigger();

    QStringList kinds;
    for (const auto &box : m_env->messages.boxes)
        kinds.append(box.kind);
    QCOMPARE(kinds, boxes);
    // Only the missing-class row has two boxes, and its second box must carry the missing-class
    // text.
    if (kinds.size() == 2)
        QCOMPARE(m_env->messages.boxes.at(1).text,
                 QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
    QCOMPARE(m_output.printed.size(), printed);
    QCOMPARE(menuStates(), kLocked);
}

// Three prints of calculation 12: chosen from the catalogue, then after LireNbFichier, then chosen
// from the catalogue again. No NbFichier.txt is written. The heading follows the latest source of
// the number. Catalogue choices give a leading blank and four blanks after "12"; the print after
// LireNbFichier gives no leading blank and three blanks.
void TestResultsWindows::printClassHeadingFollowsWhereTheNumberCameFrom()
{
    writeDescription(*m_env, 12, QStringLiteral("Multiplier par 5"));
    choosePupil(QStringLiteral("CM1"), QString());
    m_window->chooseCatalogueEntry(12);
    control<QAction>(m_window, "mnuImpRésultatsElèves")->setEnabled(true);
    control<QAction>(m_window, "mnuImpRésultatsElèves")->trigger();
    choiceOf(m_window).LireNbFichier(); // what the start of a series does
    control<QAction>(m_window, "mnuImpRésultatsElèves")->setEnabled(true);
    control<QAction>(m_window, "mnuImpRésultatsElèves")->trigger();
    m_window->chooseCatalogueEntry(12);
    control<QAction>(m_window, "mnuImpRésultatsElèves")->setEnabled(true);
    control<QAction>(m_window, "mnuImpRésultatsElèves")->trigger();

    QCOMPARE(m_output.printed.size(), 3);
    QCOMPARE(m_output.printed.at(0).lines.at(3).text, QStringLiteral(" 12    Multiplier par 5"));
    QCOMPARE(m_output.printed.at(1).lines.at(3).text, QStringLiteral("12   Multiplier par 5"));
    QCOMPARE(m_output.printed.at(2).lines.at(3).text, QStringLiteral(" 12    Multiplier par 5"));
}

// Rows for the three print outcomes and the last box each should leave. A successful print leaves
// the confirmation box last. A PDF fallback adds a notice naming the file. A failure adds an error
// box.
void TestResultsWindows::printOutcomeIsReported_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("lastBox");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("printed: nothing more") << int(PrintOutcome::Printed) << "Rapidomath Didora ruzoza"
                                           << "L'imprimante est-elle prête ?";
    QTest::newRow("saved as PDF: where") << int(PrintOutcome::SavedAsPdf) << "Rapidomath - Didora ruzoza"
                                         << "Aucune imprimante n'a pu imprimer les résultats.\nIls ont été "
                                            "enregistrés dans le fichier :\n/d/R.pdf";
    QTest::newRow("neither: error")
        << int(PrintOutcome::Failed) << "Erreur"
        << "Les résultats n'ont pas pu être imprimés, ni enregistrés dans un fichier PDF.";
}

void TestResultsWindows::printOutcomeIsReported()
{
    QFETCH(int, kind);
    QFETCH(QString, lastBox);
    QFETCH(QString, lastText);
    fixtures::classCM1(*m_env);
    choosePupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
    // Only the PDF outcome carries a path, which its notice must quote.
    m_output.outcome = {PrintOutcome::Kind(kind), kind == PrintOutcome::SavedAsPdf ? "/d/R.pdf" : ""};
    control<QAction>(m_window, "mnuImpRésultElèvChoisi")->setEnabled(true);
    control<QAction>(m_window, "mnuImpRésultElèvChoisi")->trigger();
    QCOMPARE(m_env->messages.boxes.last().kind, lastBox);
    QCOMPARE(m_env->messages.boxes.last().text, lastText);
}

QTEST_MAIN(TestResultsWindows)
#include "tst_results_windows.moc"
