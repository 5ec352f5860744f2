// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "main_window.h"
#include "name_dialog.h"
#include "registry_controller.h"
#include "simple_combo.h"
#include "test_env.h"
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
QList<QAction *> menusProfesseur(RapidomCalMen &f)
{
    return {f.mnuLectRésultElèvChoisi, f.mnuImpRésultElèvChoisi, f.mnuRésultatsElèves,
            f.mnuImpRésultatsElèves,   f.mnuSupRésultElevChoisi, f.mnuSuppRésultatsElèves,
            f.mnuEleveDefaut,          f.mnuEnleverEleveDefaut};
}

QList<bool> disponibles(const QList<QAction *> &menus)
{
    QList<bool> etats;
    for (QAction *menu : menus)
        etats << menu->isEnabled();
    return etats;
}

DialogueChoixNom *dialogueOuvert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<DialogueChoixNom *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

/// What a pupil does in an open dialog: types a name, adds it, clicks it and presses "OK".
void choisir(DialogueChoixNom *d, const QString &nom)
{
    d->Combo1->setText(nom);
    d->cmdAjouter->click();
    d->Combo1->setText(nom);
    d->cmdOK->click();
}
} // namespace

class TestRegistryController : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RapidomCalMen> m_fenetre;
    ControleurRegistre *m_registre = nullptr;

    RapidomCalMen &fenetre()
    {
        if (!m_fenetre) {
            m_fenetre = std::make_unique<RapidomCalMen>(m_env->services());
            m_registre = attacherRegistre(m_fenetre.get());
        }
        return *m_fenetre;
    }

  private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        delete dialogueOuvert();
        m_fenetre.reset();
        m_env.reset();
    }

    void classMenuShowsNoClassNorPupilUntilOk()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CE1");
        f.lblNomElève->setText("Paul");
        f.NomElève = "Paul";
        f.cmdJouer->setEnabled(true);
        f.mnuLectRésultElèvChoisi->setEnabled(true);

        f.mnuEntChoixClasse->trigger();
        DialogueChoixNom *d = dialogueOuvert();
        QVERIFY(d);
        QCOMPARE(d->objectName(), "frmEntréeChoixClasse");
        QCOMPARE(f.lblClasse->text(), "");
        QCOMPARE(f.lblNomElève->text(), "");
        QVERIFY(!f.mnuLectRésultElèvChoisi->isEnabled());
        QVERIFY(!f.isEnabled());

        choisir(d, "CM1");
        QVERIFY(!dialogueOuvert());
        QVERIFY(f.isEnabled());
        QCOMPARE(f.lblClasse->text(), "CM1");
        QCOMPARE(f.lblNomElève->text(), "");
        // The last confirmed pupil still names the results file, and "Jouer" keeps its state.
        QCOMPARE(f.NomElève, "Paul");
        QVERIFY(f.cmdJouer->isEnabled());
        QVERIFY(!f.mnuLectRésultElèvChoisi->isEnabled());
        QCOMPARE(m_env->bytes("CLASSES.txt"), QByteArray("CM1\r\n"));
    }

    void pupilMenuNeedsAClass()
    {
        RapidomCalMen &f = fenetre();
        f.lblNomElève->setText("Paul");
        f.mnuEntChoixNomElev->trigger();
        QCOMPARE(m_env->messages.errors(), QStringList{"Vous n'avez pas choisi la classe !"});
        QCOMPARE(f.lblNomElève->text(), "");
        QVERIFY(!dialogueOuvert());
        QVERIFY(f.isEnabled());
    }

    void pupilMenuRefusesAClassThatCannotNameAFile()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("../CM1");
        f.mnuEntChoixNomElev->trigger();
        QCOMPARE(m_env->messages.errors().size(), 1);
        QVERIFY(!dialogueOuvert());
        QVERIFY(f.isEnabled());
    }

    void pupilDialogClearsTheLastSeries()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        for (QProgressBar *barre : {f.ProgressBar1, f.ProgressBar2, f.ProgressBar3})
            barre->setValue(barre->maximum());
        for (QLabel *label : {f.lblNbMin, f.lblNbS, f.RépJ, f.TotalRép})
            label->setText("7");
        const QList<QWidget *> score{f.lblBilan, f.ProgressBar4, f.lblBil, f.lblsur100};
        for (QWidget *w : score)
            w->show();

        f.mnuEntChoixNomElev->trigger();
        QVERIFY(dialogueOuvert());
        QVERIFY(!f.isEnabled());
        for (QProgressBar *barre : {f.ProgressBar1, f.ProgressBar2, f.ProgressBar3})
            QCOMPARE(barre->value(), 0);
        for (QLabel *label : {f.lblNbMin, f.lblNbS, f.RépJ, f.TotalRép})
            QCOMPARE(label->text(), "");
        for (QWidget *w : score)
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    }

    void pupilOkSetsThePupilAndWhatDependsOnIt_data()
    {
        QTest::addColumn<bool>("calculChoisi");
        QTest::addColumn<bool>("rejouer");
        QTest::addColumn<bool>("resultats");
        QTest::addRow("before any calculation") << false << false << false;
        QTest::addRow("after a calculation") << true << false << false;
        QTest::addRow("after a finished series") << true << true << false;
        QTest::addRow("pupil with results") << false << false << true;
    }
    void pupilOkSetsThePupilAndWhatDependsOnIt()
    {
        QFETCH(bool, calculChoisi);
        QFETCH(bool, rejouer);
        QFETCH(bool, resultats);
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        if (calculChoisi)
            f.choisirEntree(12);
        if (rejouer) {
            f.cmdJouer->setText("&Rejouer");
            QFont police = f.cmdJouer->font();
            police.setPointSize(12);
            f.cmdJouer->setFont(police);
        }
        if (resultats)
            m_env->writeBytes("Zoé Martin.txt", "x\r\n");
        const QString captionAvant = f.cmdJouer->text();

        f.mnuEntChoixNomElev->trigger();
        DialogueChoixNom *d = dialogueOuvert();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), "Entrée et choix des élèves     CM1");
        choisir(d, "Zoé Martin");

        QVERIFY(!dialogueOuvert());
        QVERIFY(f.isEnabled());
        QCOMPARE(f.NomElève, "Zoé Martin");
        QCOMPARE(f.lblNomElève->text(), "Zoé Martin");
        QCOMPARE(m_env->bytes("ELEVESCM1.txt"), QByteArray("Zo\xE9 Martin\r\n"));
        QCOMPARE(f.cmdJouer->isEnabled(), calculChoisi);
        QCOMPARE(f.cmdRègle->isEnabled(), calculChoisi);
        QCOMPARE(f.cmdJouer->text(), calculChoisi ? QString("&Jouer") : captionAvant);
        if (calculChoisi)
            QCOMPARE(f.cmdJouer->font().pointSize(), 20);
        QCOMPARE(f.mnuLectRésultElèvChoisi->isEnabled(), resultats);
    }

    void pupilChosenFirstLetsTheCalculationEnableJouer()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        f.mnuEntChoixNomElev->trigger();
        choisir(dialogueOuvert(), "Paul");
        QVERIFY(!f.cmdJouer->isEnabled());
        f.choisirEntree(3);
        QVERIFY(f.cmdJouer->isEnabled());
    }

    void settingTheDefaultWritesBothCaptionsAndClosesTheTeacherMenus_data()
    {
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QByteArray>("octets");
        QTest::addRow("class and pupil") << "Élodie" << QByteArray("CM1\r\n\xC9lodie\r\n");
        QTest::addRow("class without pupil") << "" << QByteArray("CM1\r\n\r\n");
    }
    void settingTheDefaultWritesBothCaptionsAndClosesTheTeacherMenus()
    {
        QFETCH(QString, eleve);
        QFETCH(QByteArray, octets);
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        f.lblNomElève->setText(eleve);
        for (QAction *menu : menusProfesseur(f))
            menu->setEnabled(true);
        m_env->writeBytes("DEFAUT.txt", "old class\r\nold pupil\r\n");

        f.mnuEleveDefaut->trigger();
        QCOMPARE(m_env->bytes("DEFAUT.txt"), octets);
        // The pupil's own results entry keeps its state.
        QCOMPARE(disponibles(menusProfesseur(f)),
                 (QList<bool>{true, false, false, false, false, false, false, false}));
        QCOMPARE(f.lblClasse->text(), "CM1");
        QCOMPARE(f.lblNomElève->text(), eleve);
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    void removingTheDefaultKeepsThePupilOnScreen()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        f.lblNomElève->setText("Paul");
        m_env->writeBytes("DEFAUT.txt", "CM1\r\nPaul\r\n");
        for (int fois = 0; fois < 2; ++fois) { // the second time there is nothing to remove
            for (QAction *menu : menusProfesseur(f))
                menu->setEnabled(true);
            f.mnuEnleverEleveDefaut->trigger();
            QVERIFY(!m_env->files.exists("DEFAUT.txt"));
            QCOMPARE(disponibles(menusProfesseur(f)), QList<bool>(8, false));
        }
        QCOMPARE(f.lblClasse->text(), "CM1");
        QCOMPARE(f.lblNomElève->text(), "Paul");
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    void defaultThatCannotBeSavedSaysSo()
    {
        RapidomCalMen &f = fenetre();
        f.lblClasse->setText("CM1");
        f.lblNomElève->setText("Paul");
        m_env->writeBytes("DEFAUT.txt", "CE2\r\nZo\xE9\r\n");
        {
            ReadOnlyGuard dossier(m_env->dir.path());
            f.mnuEleveDefaut->setEnabled(true);
            f.mnuEleveDefaut->trigger();
            f.mnuEnleverEleveDefaut->setEnabled(true);
            f.mnuEnleverEleveDefaut->trigger();
        }
        QCOMPARE(m_env->messages.errors(), (QStringList{"L'élève par défaut n'a pas pu être enregistré !",
                                                        "L'élève par défaut n'a pas pu être enlevé !"}));
        QCOMPARE(m_env->bytes("DEFAUT.txt"), QByteArray("CE2\r\nZo\xE9\r\n"));
    }

    void startUpRestoresTheDefaultPupil_data()
    {
        QTest::addColumn<QByteArray>("defaut");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("eleve");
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
        m_env->writeBytes("Paul Dupont.txt", "x\r\n");
        std::unique_ptr<RapidomCalMen> f(assemblerFenetrePrincipale(m_env->services()));
        QCOMPARE(f->lblClasse->text(), classe);
        QCOMPARE(f->lblNomElève->text(), eleve);
        QCOMPARE(f->NomElève, eleve);
        // Nothing else changes: no teacher menu, not even the pupil's results, and no "Jouer".
        QCOMPARE(disponibles(menusProfesseur(*f)), QList<bool>(8, false));
        QVERIFY(!f->cmdJouer->isEnabled());
        f->choisirEntree(5);
        QCOMPARE(f->cmdJouer->isEnabled(), !eleve.isEmpty());
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }
};

QTEST_MAIN(TestRegistryController)
#include "tst_registry_controller.moc"
