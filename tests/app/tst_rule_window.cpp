// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"
#include "main_window.h"
#include "rule_window.h"
#include "test_env.h"
#include "window_controls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
QByteArray description(const QByteArray &titre, const QByteArray &regle, const QByteArray &exemple)
{
    // Filler lines are "x" rather than empty, so the window's reading can only pick up the three
    // texts from their set positions.
    QList<QByteArray> lignes(23, QByteArray("x"));
    lignes[1] = titre;
    lignes[4] = regle;
    lignes[7] = exemple;
    lignes[10] = "+ a";
    return lignes.join("\r\n") + "\r\n";
}

// Returns the visible rule window among the top-level widgets, found by its object name, or null
// when none is shown; the visibility check means a window that is closed but not yet deleted is
// not counted.
frmRegleCalc *openRuleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("frmRègleCalc") && w->isVisible())
            return qobject_cast<frmRegleCalc *>(w);
    }
    return nullptr;
}
} // namespace

class TestRuleWindow : public QObject {
    Q_OBJECT
  private slots:
    void showsTheThreeTextsOfTheChosenCalculation()
    {
        TestEnv env;
        QTemporaryDir livres;
        env.writeBytes(QStringLiteral("NbFichier.txt"), "7");
        env.writeBytes(
            QStringLiteral("Fichier 7.txt"),
            description("Ajouter 9 <b>vite</b>", "Ajoute 10 et enl\xe8ve 1 & c'est tout.", "27 + 9 = 36"));
        frmRegleCalc f(env.files, env.files, livres.path());
        QCOMPARE(f.windowTitle(), QStringLiteral("Règle de calcul        Vaziri N° 7"));
        QCOMPARE(f.lblTitre->text(), QStringLiteral("Ajouter 9 <b>vite</b>"));
        // Plain text, so the "<b>" in the title is shown as typed rather than as bold.
        QCOMPARE(f.lblTitre->textFormat(), Qt::PlainText);
        QCOMPARE(f.lblRègle->text(), QStringLiteral("Ajoute 10 et enlève 1 & c'est tout."));
        QCOMPARE(f.lblExemple->text(), QStringLiteral("27 + 9 = 36"));
        QCOMPARE(control<QPushButton>(f, "cmdQuitter")->text(), QStringLiteral("&Quitter"));
        QCOMPARE(control<QPushButton>(f, "cmdQuitter")->toolTip(),
                 QStringLiteral("Clique ici pour revenir au jeu."));
        QCOMPARE(f.sizeHint(), QSize(729, 432));
    }

    void missingFilesAreNoError_data()
    {
        QTest::addColumn<QByteArray>("nbFichier");
        QTest::addColumn<QString>("titre");
        QTest::newRow("no NbFichier.txt") << QByteArray() << "Règle de calcul        Vaziri N° 0";
        QTest::newRow("no description") << QByteArray("12\r\n") << "Règle de calcul        Vaziri N° 12";
        QTest::newRow("not a number") << QByteArray("douze\r\n") << "Règle de calcul        Vaziri N° 0";
    }
    void missingFilesAreNoError()
    {
        QFETCH(QByteArray, nbFichier);
        QFETCH(QString, titre);
        TestEnv env;
        QTemporaryDir livres;
        if (!nbFichier.isEmpty())
            env.writeBytes(QStringLiteral("NbFichier.txt"), nbFichier);
        frmRegleCalc f(env.files, env.files, livres.path());
        QCOMPARE(f.windowTitle(), titre);
        QVERIFY(f.lblTitre->text().isEmpty());
        QVERIFY(f.lblRègle->text().isEmpty());
        QVERIFY(f.lblExemple->text().isEmpty());
        // Missing files show no message box.
        QVERIFY(env.messages.boxes.isEmpty());
    }

    // The title widens to the right from its left edge, and a title too long for that moves left
    // to end inside the window; the rule and the example keep their width and grow downwards.
    void labelsFitTheirTexts()
    {
        TestEnv env;
        QTemporaryDir livres;
        const QByteArray longue = QByteArray("Pour ajouter 9, ajoute 10 puis enl\xe8ve 1. ").repeated(12);
        env.writeBytes(QStringLiteral("NbFichier.txt"), "3");
        env.writeBytes(
            QStringLiteral("Fichier 3.txt"),
            description("Ajouter 9 \xe0 un nombre de deux chiffres sans retenue", longue, "27 + 9"));
        frmRegleCalc f(env.files, env.files, livres.path());
        // The title's right edge sits 20 px inside the 729 px window, so its left edge is moved
        // left of where it would start; 47 * 4 is a lower bound on its width.
        QVERIFY(f.lblTitre->x() < 341);
        QCOMPARE(f.lblTitre->x() + f.lblTitre->width(), 729 - 20);
        QCOMPARE(f.lblTitre->y(), 32);
        QVERIFY(f.lblTitre->width() > 47 * 4);
        QCOMPARE(f.lblRègle->pos(), QPoint(20, 96));
        QCOMPARE(f.lblRègle->width(), 688);
        // Line spacing of the rule's font is the unit for every height check below.
        const int ligne = f.lblRègle->fontMetrics().lineSpacing();
        QVERIFY2(f.lblRègle->height() > 2 * ligne, qPrintable(QString::number(f.lblRègle->height())));
        QCOMPARE(f.lblExemple->width(), 682);
        QVERIFY(f.lblExemple->height() < 2 * ligne); // one line
        // A rule longer than its place pushes the example down, clear of it, above "Quitter".
        QVERIFY2(
            f.lblExemple->y() > f.lblRègle->geometry().bottom() + ligne / 2,
            qPrintable(QStringLiteral("%1 %2").arg(f.lblExemple->y()).arg(f.lblRègle->geometry().bottom())));
        QVERIFY(f.lblExemple->geometry().bottom() < f.cmdQuitter->y());
    }

    // From the main window: the window opens disabled the main window, reads the number afresh each
    // time, and "Quitter" gives the main window back.
    void openedFromTheMainWindow()
    {
        TestEnv env;
        // The unique_ptr owns the main window, so it is deleted at the end of the test.
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(env.services()));
        w->show();
        w->chooseCatalogueEntry(7);
        QVERIFY(control<QPushButton>(w, "cmdRègle")->isEnabled());
        control<QPushButton>(w, "cmdRègle")->click();
        frmRegleCalc *f = openRuleWindow();
        QVERIFY(f);
        QVERIFY(f->windowTitle().endsWith(QStringLiteral("N° 7")));
        QVERIFY(!w->isEnabled());
        control<QPushButton>(f, "cmdQuitter")->click();
        // Processes pending deleteLater calls, so that the rule window is really gone before the
        // main window's state is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w->isEnabled());
        QVERIFY(!openRuleWindow());

        // A second catalogue entry shows that the number is read again on each click, not kept
        // from the first opening.
        w->chooseCatalogueEntry(31);
        control<QPushButton>(w, "cmdRègle")->click();
        QVERIFY(openRuleWindow());
        QVERIFY(openRuleWindow()->windowTitle().endsWith(QStringLiteral("N° 31")));
        // Closing the window directly, rather than clicking "Quitter", must also give the main
        // window back.
        openRuleWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w->isEnabled());
    }
};

// QTEST_MAIN builds a QApplication, which these widget tests need.
QTEST_MAIN(TestRuleWindow)
#include "tst_rule_window.moc"
