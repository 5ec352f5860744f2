// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "choice_of.h"
#include "main_window.h"
#include "name_dialog.h"
#include "registry_controller.h"
#include "simple_combo.h"
#include "test_env.h"
#include "window_controls.h"
#include "write_guards.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Returns the eight teacher menu actions in a fixed order. The whole-list comparisons below depend
// on that order, where index 0 is the selected pupil's results entry "mnuLectRésultElèvChoisi".
QList<QAction *> teacherMenus(RapidomCalMen &f)
{
    return {control<QAction>(f, "mnuLectRésultElèvChoisi"), control<QAction>(f, "mnuImpRésultElèvChoisi"),
            control<QAction>(f, "mnuRésultatsElèves"),      control<QAction>(f, "mnuImpRésultatsElèves"),
            control<QAction>(f, "mnuSupRésultElevChoisi"),  control<QAction>(f, "mnuSuppRésultatsElèves"),
            control<QAction>(f, "mnuEleveDefaut"),          control<QAction>(f, "mnuEnleverEleveDefaut")};
}

// Keeps the order of the input, so a failing QCOMPARE on the whole list shows which menu, by
// position, has the wrong state.
QList<bool> enabledStates(const QList<QAction *> &menus)
{
    QList<bool> etats;
    for (QAction *menu : menus)
        etats << menu->isEnabled();
    return etats;
}

// Scans every top-level widget and returns the first visible NameDialog, or nullptr when none is
// shown. Tests use the nullptr result to check that a dialog has closed, so a hidden dialog that
// has not yet been deleted does not count.
NameDialog *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<NameDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

/// What a pupil does in an open dialog: types a name, adds it, clicks it and presses "OK".
void chooseName(NameDialog *d, const QString &nom)
{
    // The name is typed again before "OK", so the OK handler sees it whatever "Ajouter" left in
    // the field.
    d->Combo1->setText(nom);
    d->cmdAjouter->click();
    d->Combo1->setText(nom);
    d->cmdOK->click();
}
} // namespace

// Each test gets a fresh environment from init(). The main window is built on demand, so startup
// tests can write their files first and assemble their own window.
class TestRegistryController : public QObject {
    Q_OBJECT
  private:
    // Created in init() and destroyed in cleanup(), so files and recorded messages never carry
    // over between tests.
    std::unique_ptr<TestEnv> m_env;
    // Stays empty until messageParent() is first called.
    std::unique_ptr<RapidomCalMen> m_fenetre;
    // Found among the window's children when the window is built; it is null before that, or if no
    // such child exists.
    RegistryController *m_registre = nullptr;

    // Builds the window on first use from the current environment's services, so it must only be
    // called after init(). Later calls in the same test return the same window.
    RapidomCalMen &messageParent()
    {
        if (!m_fenetre) {
            m_fenetre.reset(assembleMainWindow(m_env->services()));
            m_registre = m_fenetre->findChild<RegistryController *>();
        }
        return *m_fenetre;
    }

  private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        // A dialog left open by a failing test is a top-level widget that would outlive the test
        // and be found by the next test's openDialog(). The window is destroyed before the
        // environment whose services it was built from.
        delete openDialog();
        m_fenetre.reset();
        m_env.reset();
    }

    void classMenuShowsNoClassNorPupilUntilOk()
    {
        // The setup makes CE1/Paul look confirmed, with "Jouer" and the results entry enabled, so
        // the test can show what opening the class dialog clears and what it leaves alone.
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CE1");
        control<QLabel>(f, "lblNomElève")->setText("Paul");
        choiceOf(f).choosePupil("Paul");
        control<QPushButton>(f, "cmdJouer")->setEnabled(true);
        control<QAction>(f, "mnuLectRésultElèvChoisi")->setEnabled(true);

        // Opening the dialog clears both labels, disables the results entry and disables the main
        // window until the dialog ends.
        control<QAction>(f, "mnuEntChoixClasse")->trigger();
        NameDialog *d = openDialog();
        QVERIFY(d);
        QCOMPARE(d->objectName(), "frmEntréeChoixClasse");
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), "");
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "");
        QVERIFY(!control<QAction>(f, "mnuLectRésultElèvChoisi")->isEnabled());
        QVERIFY(!f.isEnabled());

        chooseName(d, "CM1");
        QVERIFY(!openDialog());
        QVERIFY(f.isEnabled());
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), "CM1");
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "");
        // The last confirmed pupil still names the results file, and "Jouer" keeps its state.
        QCOMPARE(choiceOf(f).NomElève(), "Paul");
        QVERIFY(control<QPushButton>(f, "cmdJouer")->isEnabled());
        QVERIFY(!control<QAction>(f, "mnuLectRésultElèvChoisi")->isEnabled());
        // The chosen class is added to CLASSES.txt as one line ending in CRLF.
        QCOMPARE(m_env->bytes("CLASSES.txt"), QByteArray("CM1\r\n"));
    }

    // Opened by mistake on an empty list: Escape gives the main window back, choosing nothing.
    void escapeFromAnEmptyDialogChoosesNothing_data()
    {
        // The class dialog clears the class label when it opens, so Escape leaves it empty. The
        // pupil dialog keeps the class, so "CM1" remains.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("classeApres");
        QTest::addRow("class dialog") << "mnuEntChoixClasse"
                                      << "";
        QTest::addRow("pupil dialog") << "mnuEntChoixNomElev"
                                      << "CM1";
    }
    void escapeFromAnEmptyDialogChoosesNothing()
    {
        QFETCH(QString, menu);
        QFETCH(QString, classeApres);
        RapidomCalMen &f = messageParent();
        f.showClass("CM1");
        choiceOf(f).choosePupil("Paul");
        // Entry 12 stands for any chosen calculation. With class, pupil and calculation all set,
        // "Jouer" starts enabled.
        f.chooseCatalogueEntry(12);
        QVERIFY(control<QPushButton>(f, "cmdJouer")->isEnabled());

        control<QAction>(f, menu)->trigger();
        NameDialog *d = openDialog();
        QVERIFY(d);
        QTest::keyClick(d->Combo1->edition(), Qt::Key_Escape);
        // Flushes pending deferred deletions, so a dialog scheduled with deleteLater is really
        // gone before openDialog() scans the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!openDialog());
        QVERIFY(f.isEnabled());
        QCOMPARE(m_env->messages.boxes.size(), 0);
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), classeApres);
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "");
        QCOMPARE(choiceOf(f).NomElève(), "Paul");
        QVERIFY(control<QPushButton>(f, "cmdJouer")->isEnabled());
        // Escape writes nothing: neither the class list nor the CM1 pupil list is created.
        QVERIFY(!m_env->files.exists("CLASSES.txt"));
        QVERIFY(!m_env->files.exists("ELEVESCM1.txt"));
    }

    void pupilMenuNeedsAClass()
    {
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblNomElève")->setText("Paul");
        control<QAction>(f, "mnuEntChoixNomElev")->trigger();
        // With no class shown, the menu reports exactly this one error, clears the pupil label and
        // opens no dialog.
        QCOMPARE(m_env->messages.errors(), QStringList{"Vous n'avez pas choisi la classe !"});
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "");
        QVERIFY(!openDialog());
        QVERIFY(f.isEnabled());
    }

    void pupilMenuRefusesAClassThatCannotNameAFile()
    {
        RapidomCalMen &f = messageParent();
        // The class names the pupil list file (CM1 gives ELEVESCM1.txt below), so a class holding
        // "../" is refused with one error before any dialog opens.
        control<QLabel>(f, "lblClasse")->setText("../CM1");
        control<QAction>(f, "mnuEntChoixNomElev")->trigger();
        QCOMPARE(m_env->messages.errors().size(), 1);
        QVERIFY(!openDialog());
        QVERIFY(f.isEnabled());
    }

    void pupilDialogClearsTheLastSeries()
    {
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        // Puts the series display in a "finished" state: full bars, counters at "7" and the score
        // widgets shown. This lets the test see that opening the pupil dialog resets each of them.
        for (QProgressBar *barre :
             {control<QProgressBar>(f, "ProgressBar1"), control<QProgressBar>(f, "ProgressBar2"),
              control<QProgressBar>(f, "ProgressBar3")})
            barre->setValue(barre->maximum());
        for (QLabel *label : {control<QLabel>(f, "lblNbMin"), control<QLabel>(f, "lblNbS"),
                              control<QLabel>(f, "RépJ"), control<QLabel>(f, "TotalRép")})
            label->setText("7");
        const QList<QWidget *> score{control<QLabel>(f, "lblBilan"), control<QProgressBar>(f, "ProgressBar4"),
                                     control<QLabel>(f, "lblBil"), control<QLabel>(f, "lblsur100")};
        for (QWidget *w : score)
            w->show();

        control<QAction>(f, "mnuEntChoixNomElev")->trigger();
        QVERIFY(openDialog());
        QVERIFY(!f.isEnabled());
        for (QProgressBar *barre :
             {control<QProgressBar>(f, "ProgressBar1"), control<QProgressBar>(f, "ProgressBar2"),
              control<QProgressBar>(f, "ProgressBar3")})
            QCOMPARE(barre->value(), 0);
        for (QLabel *label : {control<QLabel>(f, "lblNbMin"), control<QLabel>(f, "lblNbS"),
                              control<QLabel>(f, "RépJ"), control<QLabel>(f, "TotalRép")})
            QCOMPARE(label->text(), "");
        // QVERIFY2 names the widget that is still visible when the check fails.
        for (QWidget *w : score)
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    }

    void pupilOkSetsThePupilAndWhatDependsOnIt_data()
    {
        // calculationChosen picks entry 12 first. rejouer puts the "&Rejouer" caption in 12-point
        // type, as after a finished series. resultats creates a results file named after the
        // pupil.
        QTest::addColumn<bool>("calculationChosen");
        QTest::addColumn<bool>("rejouer");
        QTest::addColumn<bool>("resultats");
        QTest::addRow("before any calculation") << false << false << false;
        QTest::addRow("after a calculation") << true << false << false;
        QTest::addRow("after a finished series") << true << true << false;
        QTest::addRow("pupil with results") << false << false << true;
    }
    void pupilOkSetsThePupilAndWhatDependsOnIt()
    {
        QFETCH(bool, calculationChosen);
        QFETCH(bool, rejouer);
        QFETCH(bool, resultats);
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        if (calculationChosen)
            f.chooseCatalogueEntry(12);
        if (rejouer) {
            control<QPushButton>(f, "cmdJouer")->setText("&Rejouer");
            QFont police = control<QPushButton>(f, "cmdJouer")->font();
            police.setPointSize(12);
            control<QPushButton>(f, "cmdJouer")->setFont(police);
        }
        if (resultats)
            m_env->writeBytes("Zoé Martin.txt", "x\r\n");
        // Kept so the test can check that, with no calculation chosen, the button caption is left
        // exactly as it was.
        const QString captionAvant = control<QPushButton>(f, "cmdJouer")->text();

        control<QAction>(f, "mnuEntChoixNomElev")->trigger();
        NameDialog *d = openDialog();
        QVERIFY(d);
        // The dialog title ends with the class after a run of spaces.
        QCOMPARE(d->windowTitle(), "Entrée et choix des élèves     CM1");
        chooseName(d, "Zoé Martin");

        QVERIFY(!openDialog());
        QVERIFY(f.isEnabled());
        QCOMPARE(choiceOf(f).NomElève(), "Zoé Martin");
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "Zoé Martin");
        // The pupil list is written in a one-byte encoding, é as 0xE9 as in Latin-1, and each line
        // ends in CRLF.
        QCOMPARE(m_env->bytes("ELEVESCM1.txt"), QByteArray("Zo\xE9 Martin\r\n"));
        // "Jouer" and "Règle" need both a pupil and a calculation, so they follow
        // calculationChosen alone.
        QCOMPARE(control<QPushButton>(f, "cmdJouer")->isEnabled(), calculationChosen);
        QCOMPARE(control<QPushButton>(f, "cmdRègle")->isEnabled(), calculationChosen);
        // With a calculation chosen, the caption goes back to "&Jouer" in 20-point type. In the
        // "after a finished series" row, this undoes the 12-point "&Rejouer".
        QCOMPARE(control<QPushButton>(f, "cmdJouer")->text(),
                 calculationChosen ? QString("&Jouer") : captionAvant);
        if (calculationChosen)
            QCOMPARE(control<QPushButton>(f, "cmdJouer")->font().pointSize(), 20);
        // The results entry is enabled only when a file named after the chosen pupil exists.
        QCOMPARE(control<QAction>(f, "mnuLectRésultElèvChoisi")->isEnabled(), resultats);
    }

    // The reverse order of the test above: the pupil comes first, "Jouer" stays off, and choosing
    // a calculation afterwards turns it on.
    void pupilChosenFirstLetsTheCalculationEnablePlayButton()
    {
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        control<QAction>(f, "mnuEntChoixNomElev")->trigger();
        chooseName(openDialog(), "Paul");
        QVERIFY(!control<QPushButton>(f, "cmdJouer")->isEnabled());
        f.chooseCatalogueEntry(3);
        QVERIFY(control<QPushButton>(f, "cmdJouer")->isEnabled());
    }

    void settingTheDefaultWritesBothCaptionsAndClosesTheTeacherMenus_data()
    {
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("said");
        // DEFAUT.txt holds the class, then the pupil, each on its own line ending in CRLF, with É
        // written as the byte 0xC9. An empty pupil gives an empty second line and a different
        // confirmation.
        QTest::addRow("class and pupil") << "Élodie" << QByteArray("CM1\r\n\xC9lodie\r\n")
                                         << "Élodie (CM1) est maintenant l'élève par défaut.";
        QTest::addRow("class without pupil")
            << "" << QByteArray("CM1\r\n\r\n")
            << "La classe CM1, sans élève, est maintenant celle du démarrage.";
    }
    void settingTheDefaultWritesBothCaptionsAndClosesTheTeacherMenus()
    {
        QFETCH(QString, eleve);
        QFETCH(QByteArray, octets);
        QFETCH(QString, said);
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        control<QLabel>(f, "lblNomElève")->setText(eleve);
        // All eight menus start enabled, so the comparison below shows exactly which ones the
        // action turns off.
        for (QAction *menu : teacherMenus(f))
            menu->setEnabled(true);
        // Any earlier content of DEFAUT.txt is replaced as a whole, not appended to.
        m_env->writeBytes("DEFAUT.txt", "old class\r\nold pupil\r\n");

        control<QAction>(f, "mnuEleveDefaut")->trigger();
        QCOMPARE(m_env->bytes("DEFAUT.txt"), octets);
        // The pupil's own results entry keeps its state.
        QCOMPARE(enabledStates(teacherMenus(f)),
                 (QList<bool>{true, false, false, false, false, false, false, false}));
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), "CM1");
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), eleve);
        // A short confirmation, since nothing else on screen changes.
        QCOMPARE(m_env->messages.boxes.size(), 1);
        // The box is checked by its kind as well as its text.
        QCOMPARE(m_env->messages.boxes.first().kind, QStringLiteral("Élève par défaut"));
        QCOMPARE(m_env->messages.boxes.first().text, said);
    }

    void removingTheDefaultKeepsThePupilOnScreen()
    {
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        control<QLabel>(f, "lblNomElève")->setText("Paul");
        m_env->writeBytes("DEFAUT.txt", "CM1\r\nPaul\r\n");
        // Each pass re-enables every menu first, so the second pass proves the menus are closed
        // and no box appears even when DEFAUT.txt is already gone.
        for (int fois = 0; fois < 2; ++fois) { // the second time there is nothing to remove
            for (QAction *menu : teacherMenus(f))
                menu->setEnabled(true);
            control<QAction>(f, "mnuEnleverEleveDefaut")->trigger();
            QVERIFY(!m_env->files.exists("DEFAUT.txt"));
            QCOMPARE(enabledStates(teacherMenus(f)), QList<bool>(8, false));
        }
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), "CM1");
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), "Paul");
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    void defaultThatCannotBeSavedSaysSo()
    {
        RapidomCalMen &f = messageParent();
        control<QLabel>(f, "lblClasse")->setText("CM1");
        control<QLabel>(f, "lblNomElève")->setText("Paul");
        m_env->writeBytes("DEFAUT.txt", "CE2\r\nZo\xE9\r\n");
        {
            // The guard keeps the folder read-only only inside this block. Both actions run in it,
            // and each must report its own error, in the order triggered.
            ReadOnlyGuard dossier(m_env->dir.path());
            control<QAction>(f, "mnuEleveDefaut")->setEnabled(true);
            control<QAction>(f, "mnuEleveDefaut")->trigger();
            control<QAction>(f, "mnuEnleverEleveDefaut")->setEnabled(true);
            control<QAction>(f, "mnuEnleverEleveDefaut")->trigger();
        }
        QCOMPARE(m_env->messages.errors(),
                 (QStringList{"L'élève par défaut n'a pas pu être enregistré : le fichier DEFAUT.txt n'a "
                              "pas pu être écrit !",
                              "L'élève par défaut n'a pas pu être enlevé : le fichier "
                              "DEFAUT.txt n'a pas pu être supprimé !"}));
        // The failed save left the old default untouched.
        QCOMPARE(m_env->bytes("DEFAUT.txt"), QByteArray("CE2\r\nZo\xE9\r\n"));
    }

    void startUpRestoresTheDefaultPupil_data()
    {
        QTest::addColumn<QByteArray>("defaut");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("eleve");
        // In the "no default" row, DEFAUT.txt is not created at all. In the last row, a pupil line
        // of "classes" makes the start restore neither the class nor the pupil.
        QTest::addRow("no default") << QByteArray() << ""
                                    << "";
        QTest::addRow("class and pupil") << QByteArray("CM1\r\nPaul Dupont\r\n") << "CM1"
                                         << "Paul Dupont";
        QTest::addRow("class only") << QByteArray("CM1\r\n\r\n") << "CM1"
                                    << "";
        QTest::addRow("pupil that names the class list") << QByteArray("CM1\r\nclasses\r\n") << ""
                                                         << "";
    }
    void startUpRestoresTheDefaultPupil()
    {
        QFETCH(QByteArray, defaut);
        QFETCH(QString, classe);
        QFETCH(QString, eleve);
        if (!defaut.isEmpty())
            m_env->writeBytes("DEFAUT.txt", defaut);
        // A results file for Paul Dupont exists in every row, so the "class and pupil" row shows
        // that even then the results entry stays disabled at start.
        m_env->writeBytes("Paul Dupont.txt", "x\r\n");
        // Built here, after the files are written, so assembly reads them at startup.
        std::unique_ptr<RapidomCalMen> f(assembleMainWindow(m_env->services()));
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), classe);
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), eleve);
        QCOMPARE(choiceOf(f).NomElève(), eleve);
        // Nothing else changes: no teacher menu, not even the pupil's results, and no "Jouer".
        QCOMPARE(enabledStates(teacherMenus(*f)), QList<bool>(8, false));
        QVERIFY(!control<QPushButton>(f, "cmdJouer")->isEnabled());
        // A calculation chosen after start enables "Jouer" only when a pupil was restored.
        f->chooseCatalogueEntry(5);
        QCOMPARE(control<QPushButton>(f, "cmdJouer")->isEnabled(), !eleve.isEmpty());
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    // Another computer of the room renamed the class and the default pupil (the rename log says
    // so): the start shows them under their new names and keeps them so. A log that leads to a
    // pupil listed nowhere is not followed.
    void startUpFollowsTheRenameLog_data()
    {
        // Row "followed": the CM1-A list holds "Paul Dupont", so both renames apply. Row "the new
        // name deleted since": the list holds only Zoé, so the class rename applies but the pupil
        // stays "Paul". In both rows DEFAUT.txt ends up rewritten to the expected bytes.
        QTest::addColumn<QByteArray>("pupils");
        QTest::addColumn<QByteArray>("defaut");
        QTest::addRow("followed") << QByteArray("Paul Dupont\r\n") << QByteArray("CM1-A\r\nPaul Dupont\r\n");
        QTest::addRow("the new name deleted since")
            << QByteArray("Zo\xE9\r\n") << QByteArray("CM1-A\r\nPaul\r\n");
    }
    void startUpFollowsTheRenameLog()
    {
        QFETCH(QByteArray, pupils);
        QFETCH(QByteArray, defaut);
        m_env->writeBytes("DEFAUT.txt", "CM1\r\nPaul\r\n");
        m_env->writeBytes("CLASSES.txt", "CM1-A\r\n");
        m_env->writeBytes("ELEVESCM1-A.txt", pupils);
        // Each log line holds a kind, the old name and the new name, separated by tabs: one line
        // for the pupil and one for the class.
        m_env->writeBytes("RENOMMAGES.txt", "\xE9l\xE8ve\tPaul\tPaul Dupont\r\nclasse\tCM1\tCM1-A\r\n");
        std::unique_ptr<RapidomCalMen> f(assembleMainWindow(m_env->services()));
        // Expected names come from decoding each row's own expected bytes with the application's
        // TextFiles helpers. For example, "CM1-A\r\nPaul\r\n" gives "CM1-A" and "Paul".
        const QStringList lines = TextFiles::splitLines(TextFiles::decode(defaut));
        QCOMPARE(control<QLabel>(f, "lblClasse")->text(), lines[0]);
        QCOMPARE(control<QLabel>(f, "lblNomElève")->text(), lines[1]);
        QCOMPARE(choiceOf(f).NomElève(), lines[1]);
        // The start saves the renamed default back, so the next start needs no log.
        QCOMPARE(m_env->bytes("DEFAUT.txt"), defaut);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and QApplication::topLevelWidgets() need.
QTEST_MAIN(TestRegistryController)
#include "tst_registry_controller.moc"
