// SPDX-License-Identifier: GPL-3.0-or-later
// "Mon plan de travail" through its controller and its window, over a frontend that records what
// it is asked: which pupil sees which plan, where they stand from their results file, and what
// choosing a line does.
#include "current_choice.h"
#include "pupil_plan_controller.h"
#include "pupil_plan_frontend.h"
#include "pupil_plan_window.h"
#include "test_env.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class RecordingPlanFrontend final : public PupilPlanFrontend {
  public:
    QString classe = QStringLiteral("CM1");
    QString eleve = QStringLiteral("Léa");
    QList<bool> available;
    QList<int> chosen;
    QDialog *opened = nullptr;

    QString shownClass() const override { return classe; }
    QString shownPupilName() const override { return eleve; }
    void openDialog(QDialog *dialog) override { opened = dialog; }
    QWidget *messageParent() override { return nullptr; }
    void showPlanAvailable(bool a) override { available << a; }
    QString calculationCaption(int n) const override { return QStringLiteral("%1  Titre %1").arg(n); }
    void choosePlannedCalculation(int n) override { chosen << n; }
};

const QDate kDay(2026, 12, 7);

/// CM1's plan: 12, 7 and 35 since 7 December; Tom's group works on 3 alone.
ClassroomSettings settingsFixture()
{
    ClassroomSettings settings;
    ClassSetup &cm1 = settings.edit(QStringLiteral("CM1"));
    cm1.plan = {{12, 90, 1, kDay}, {7, 80, 2, kDay}, {35, 90, 1, kDay}};
    cm1.groups = {{QStringLiteral("Groupe 1"), {QStringLiteral("Tom")}, {{3, 90, 1, kDay}}}};
    return settings;
}

struct Fixture {
    TestEnv env;
    RecordingPlanFrontend frontend;
    CurrentChoice choice{env.files};
    ClassroomSettings settings = settingsFixture();
    PupilPlanController plan{frontend, choice, env.services(), [this] { return settings; }};

    Fixture() { choice.choosePupil(QStringLiteral("Léa")); }
    void played(const QString &pupil, int calcul, int bilan, const QDate &day)
    {
        QVERIFY(
            appendRecord(env.files, pupil, {calcul, QStringLiteral("Titre"), bilan / 5, bilan, 60, day}) ==
            RecordWrite::Written);
    }
};

} // namespace

class TestPupilPlan : public QObject {
    Q_OBJECT
  private slots:
    // The entry follows the plan of the pupil shown: the class's, their group's, or none.
    void entryEnabledWhenThePupilHasAPlan()
    {
        Fixture f;
        f.plan.refresh();
        QCOMPARE(f.frontend.available, QList<bool>{true});
        f.frontend.classe = QStringLiteral("CE2"); // no plan for that class
        f.plan.refresh();
        f.frontend.classe = QStringLiteral("CM1");
        f.frontend.eleve.clear(); // no pupil shown
        f.plan.refresh();
        f.frontend.eleve = QStringLiteral("Léa");
        f.settings = {}; // the teacher took the plan away (or the file is damaged)
        f.plan.refresh();
        QCOMPARE(f.frontend.available, (QList<bool>{true, false, false, false}));
    }

    // What the pupil reads, from their results file: only series since the plan's day count.
    void rowsFromTheResultsFile()
    {
        Fixture f;
        f.played(QStringLiteral("Léa"), 12, 95, kDay.addDays(-1)); // before the plan: not counted
        f.played(QStringLiteral("Léa"), 12, 90, kDay);
        f.played(QStringLiteral("Léa"), 7, 85, kDay.addDays(1));
        f.played(QStringLiteral("Tom"), 7, 85, kDay.addDays(1));
        f.played(QStringLiteral("Tom"), 7, 85, kDay.addDays(1));
        const QList<PupilPlanRow> rows = f.plan.currentRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].caption, QStringLiteral("12  Titre 12"));
        QCOMPARE(rows[0].goal, QStringLiteral("90 points"));
        QCOMPARE(rows[0].state, QStringLiteral("✔ Atteint"));
        QVERIFY(rows[0].reached && !rows[0].first);
        QCOMPARE(rows[1].goal, QStringLiteral("80 points, 2 fois"));
        QCOMPARE(rows[1].state, QStringLiteral("Commencé : 1 fois sur 2"));
        QVERIFY(!rows[1].reached && rows[1].first);
        QCOMPARE(rows[2].state, QStringLiteral("Pas encore commencé"));
        QVERIFY(!rows[2].first);

        // Tom follows his group's plan.
        f.choice.choosePupil(QStringLiteral("Tom"));
        f.frontend.eleve = QStringLiteral("Tom");
        const QList<PupilPlanRow> tom = f.plan.currentRows();
        QCOMPARE(tom.size(), 1);
        QCOMPARE(tom[0].calculation, 3);
        QVERIFY(tom[0].first);
    }

    void startedBelowTheGoalShowsTheBestScore()
    {
        PlanItemProgress p{{12, 90, 1, kDay}, PlanState::Started, 2, 0, 75};
        const QList<PupilPlanRow> rows = PupilPlanController::rows({p}, [](int) { return QString(); });
        QCOMPARE(rows[0].state, QStringLiteral("Commencé : meilleur score 75"));
    }

    // The window opens on the first calculation not reached; "Choisir", Enter and a double click
    // choose the line selected and close the window.
    void choosingFromTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        QTest::addRow("Choisir on the highlighted line") << "button" << -1 << 7;
        QTest::addRow("Enter on another line") << "enter" << 2 << 35;
        QTest::addRow("double click") << "double" << 0 << 12;
    }
    void choosingFromTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        Fixture f;
        f.played(QStringLiteral("Léa"), 12, 90, kDay);
        f.plan.open();
        auto *window = qobject_cast<frmPlanTravail *>(f.frontend.opened);
        QVERIFY(window);
        QScopedPointer<QDialog> owner(window);
        QCOMPARE(window->objectName(), QStringLiteral("frmPlanTravail"));
        QCOMPARE(window->grdPlan->rowCount(), 3);
        QCOMPARE(window->grdPlan->currentRow(), 1);
        QCOMPARE(window->grdPlan->item(1, 0)->background().color(), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(window->grdPlan->item(0, 2)->text(), QStringLiteral("✔ Atteint"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (row >= 0)
            window->grdPlan->selectRow(row);
        if (how == QLatin1String("button")) {
            window->cmdChoisir->click();
        } else if (how == QLatin1String("enter")) {
            window->grdPlan->setFocus();
            QTest::keyClick(window->grdPlan, Qt::Key_Return);
        } else {
            const QRect cell = window->grdPlan->visualRect(window->grdPlan->model()->index(row, 0));
            // A double click comes after the press of its first click, as from a mouse.
            QTest::mouseClick(window->grdPlan->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(window->grdPlan->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QTEST(f.frontend.chosen.value(0), "expected");
        QCOMPARE(f.frontend.chosen.size(), 1);
        QVERIFY(window->isHidden());
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    void closingChoosesNothing()
    {
        Fixture f;
        f.plan.open();
        QScopedPointer<QDialog> window(f.frontend.opened);
        QVERIFY(window);
        qobject_cast<frmPlanTravail *>(window.get())->cmdFermer->click();
        QVERIFY(f.frontend.chosen.isEmpty());
    }

    // A results file that cannot be read: marks from part of it would mislead, so a box says so.
    void anUnreadableResultsFileIsTold()
    {
        Fixture f;
        QVERIFY(QDir(f.env.dir.path()).mkdir(QStringLiteral("Léa.txt"))); // a folder where the file should be
        f.plan.open();
        QVERIFY(!f.frontend.opened);
        QCOMPARE(f.env.messages.errors().size(), 1);
        QVERIFY(f.env.messages.errors().first().contains(QStringLiteral("Léa.txt")));
    }
};

QTEST_MAIN(TestPupilPlan)
#include "tst_pupil_plan.moc"
