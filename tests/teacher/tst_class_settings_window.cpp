// SPDX-License-Identifier: GPL-3.0-or-later
// "Réglages de la classe": the model of the teacher's edits (plans, groups, practice settings)
// without a window, the window driven alone, and the window opened from the teacher entry of the
// assembled program, saving into the classroom's settings file.
#include "assembly.h"
#include "choice_of.h"
#include "class_settings_edit.h"
#include "class_settings_file.h"
#include "class_settings_window.h"
#include "folder_lock.h"
#include "main_window.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

const QDate kToday(2025, 3, 10);
const QDate kEarlier(2025, 1, 6);

PlanItem item(int calculation, QDate since = kToday, int score = 90, int series = 1)
{
    return {calculation, score, series, since};
}

QList<int> numbers(const QList<PlanItem> &plan)
{
    QList<int> n;
    for (const PlanItem &i : plan)
        n << i.calculation;
    return n;
}

/// Two groups of the class's catalogue are enough for the window: the numbers stay those of the menu.
CalculationCatalogue smallCatalogue()
{
    return {{QStringLiteral("Additions"),
             {{7, QStringLiteral("7  Ajouter 5 à des nombres de 2 chiffres")},
              {12, QStringLiteral("12  Ajouter des dizaines à des nombres de 3 chiffres")}}},
            {QStringLiteral("Soustractions"),
             {{35, QStringLiteral("35  Soustraire sans retenue 2 nombres de 2 chiffres")}}}};
}

QTreeWidgetItem *calculationInTree(QTreeWidget *tree, int number)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c) {
            QTreeWidgetItem *item = tree->topLevelItem(g)->child(c);
            if (item->data(0, Qt::UserRole).toInt() == number)
                return item;
        }
    }
    return nullptr;
}

void addToPlan(frmReglagesClasse &w, int number)
{
    w.trvCalculs->setCurrentItem(calculationInTree(w.trvCalculs, number));
    w.cmdAjouterCalcul->click();
}

QListWidgetItem *pupilIn(QListWidget *list, const QString &pupil)
{
    for (int r = 0; r < list->count(); ++r) {
        if (list->item(r)->data(Qt::UserRole).toString() == pupil)
            return list->item(r);
    }
    return nullptr;
}

QStringList offered(QListWidget *list)
{
    QStringList names;
    for (int r = 0; r < list->count(); ++r)
        names << list->item(r)->data(Qt::UserRole).toString();
    return names;
}

template <typename T> T *openWindow(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QString::fromUtf8(name) && top->isVisible())
            return qobject_cast<T *>(top);
    }
    return nullptr;
}

/// The assembled program over a classroom folder with two classes, CM1 shown.
struct Program {
    TestEnv env;
    std::unique_ptr<RapidomCalMen> w;

    Program()
    {
        env.writeBytes("CLASSES.txt", "CE1\r\nCM1\r\n");
        env.files.writeLines("ELEVESCM1.txt",
                             {QStringLiteral("Tom"), QStringLiteral("Zoé"), QStringLiteral("Léa")});
        AssemblyParts parts;
        parts.today = [] { return kToday; };
        w.reset(assembleMainWindow(env.services(), std::move(parts)));
        w->showClass(QStringLiteral("CM1"));
    }
    ~Program()
    {
        w.reset();
        // A dialog deleted takes its combo boxes' popups, top-level windows too, with it.
        QList<QPointer<QDialog>> dialogs;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(top); dialog && !dialog->parent())
                dialogs << dialog;
        }
        qDeleteAll(dialogs);
    }
    /// The entry, opened as the password opens it, chosen.
    frmReglagesClasse *open()
    {
        QAction *entry = control<QAction>(w, "mnuReglagesClasse");
        entry->setEnabled(true);
        entry->trigger();
        return openWindow<frmReglagesClasse>("frmReglagesClasse");
    }
    ClassroomSettings fileSettings() const
    {
        const classSettingsFile::Reading r = classSettingsFile::read(env.files);
        if (!r.problem.isEmpty())
            qFatal("%s", qPrintable(r.problem));
        return r.settings;
    }
    void writeSettings(const ClassroomSettings &s) const
    {
        env.writeBytes(classSettingsFile::fileName(), classSettingsFile::text(s));
    }
};

/// Settings of another class, which no change of CM1's may touch.
ClassroomSettings otherClassSet()
{
    ClassroomSettings s;
    ClassSetup &ce1 = s.edit(QStringLiteral("CE1"));
    ce1.plan = {item(3, kEarlier)};
    ce1.practice.clock = false;
    return s;
}

} // namespace

class TestClassSettingsWindow : public QObject {
    Q_OBJECT
  private slots:
    // --- The model of the edits ------------------------------------------------------------------

    void planItemsAreAddedMovedAndRemoved()
    {
        ClassSetup setup{QStringLiteral("CM1"), {item(12, kEarlier, 80, 2)}, {}, {}, {}, {}};
        ClassSettingsEdit edit(setup, {}, kToday);
        const int classPlan = ClassSettingsEdit::kClassPlan;

        QVERIFY(edit.addItem(classPlan, 7));
        QVERIFY(edit.addItem(classPlan, 35));
        QVERIFY(!edit.addItem(classPlan, 12)); // once in a plan
        QCOMPARE(numbers(edit.plan(classPlan)), (QList<int>{12, 7, 35}));
        // A new item has the default goal and enters today; the item kept keeps its day and goal.
        QCOMPARE(edit.plan(classPlan)[1], item(7, kToday, 90, 1));
        QCOMPARE(edit.plan(classPlan)[0], item(12, kEarlier, 80, 2));

        QVERIFY(edit.moveItem(classPlan, 2, -1));
        QCOMPARE(numbers(edit.plan(classPlan)), (QList<int>{12, 35, 7}));
        QVERIFY(!edit.moveItem(classPlan, 0, -1)); // nothing above the first
        QVERIFY(!edit.moveItem(classPlan, 2, 1));  // nor below the last
        QVERIFY(edit.moveItem(classPlan, 0, 1));
        QCOMPARE(numbers(edit.plan(classPlan)), (QList<int>{35, 12, 7}));
        QCOMPARE(edit.plan(classPlan)[1].since, kEarlier); // a move keeps the day

        edit.setGoal(classPlan, 0, 150, 0); // held within what a series can score
        QCOMPARE(edit.plan(classPlan)[0].goalScore, 100);
        QCOMPARE(edit.plan(classPlan)[0].goalSeries, 1);

        edit.removeItem(classPlan, 1);
        edit.removeItem(classPlan, 5); // no such row: nothing happens
        QCOMPARE(numbers(edit.plan(classPlan)), (QList<int>{35, 7}));
        // Taken out and put back, a calculation enters the plan again today.
        QVERIFY(edit.addItem(classPlan, 12));
        QCOMPARE(edit.plan(classPlan).last().since, kToday);
    }

    void groupsHaveTheirOwnPlanAndAPupilIsInOneAtMost()
    {
        ClassSetup setup;
        setup.className = QStringLiteral("CM1");
        setup.plan = {item(12)};
        ClassSettingsEdit edit(setup, {QStringLiteral("Tom"), QStringLiteral("Zoé"), QStringLiteral("Léa")},
                               kToday);

        const int g1 = edit.addGroup();
        const int g2 = edit.addGroup();
        QCOMPARE(edit.setup().groups[g1].name, QStringLiteral("Groupe 1"));
        QCOMPARE(edit.setup().groups[g2].name, QStringLiteral("Groupe 2"));
        QVERIFY(edit.plan(g1).isEmpty()); // a group starts with a plan of its own, empty
        QVERIFY(edit.addItem(g1, 7));
        QVERIFY(edit.addItem(g1, 12)); // the class's plan holding it does not matter
        QCOMPARE(numbers(edit.plan(ClassSettingsEdit::kClassPlan)), QList<int>{12});

        edit.setInGroup(g1, QStringLiteral("Tom"), true);
        edit.setInGroup(g1, QStringLiteral("Zoé"), true);
        edit.setInGroup(g2, QStringLiteral("TOM"), true); // Tom moves: out of Groupe 1
        QCOMPARE(edit.groupOf(QStringLiteral("Tom")), g2);
        QCOMPARE(edit.setup().groups[g1].pupils, QStringList{"Zoé"});
        edit.setInGroup(g1, QStringLiteral("Zoé"), false);
        QCOMPARE(edit.groupOf(QStringLiteral("Zoé")), ClassSettingsEdit::kClassPlan);
        edit.setInGroup(g1, QStringLiteral("Léa"), true);

        QVERIFY(!edit.renameGroup(g1, QStringLiteral("  ")));
        QVERIFY(!edit.renameGroup(g1, QStringLiteral("groupe 2"))); // another group's name
        QVERIFY(edit.renameGroup(g1, QStringLiteral(" Les lecteurs ")));
        QCOMPARE(edit.setup().groups[g1].name, QStringLiteral("Les lecteurs"));

        // What the pupils follow once saved: their group's plan, else the class's.
        ClassroomSettings settings;
        edit.applyTo(settings);
        QCOMPARE(numbers(settings.planFor("CM1", "Léa")), (QList<int>{7, 12}));
        QCOMPARE(numbers(settings.planFor("CM1", "Tom")), QList<int>{}); // Groupe 2 has no plan yet
        QCOMPARE(numbers(settings.planFor("CM1", "Zoé")), QList<int>{12});

        // A group removed: its pupils follow the class's plan; a new group takes the free name.
        edit.removeGroup(g2);
        QCOMPARE(edit.groupOf(QStringLiteral("Tom")), ClassSettingsEdit::kClassPlan);
        QCOMPARE(edit.setup().groups[edit.addGroup()].name, QStringLiteral("Groupe 1"));
    }

    void practiceOverridesAreSetAndUnset()
    {
        ClassSettingsEdit edit(ClassSetup{QStringLiteral("CM1"), {}, {}, {}, {}, {}}, {QStringLiteral("Tom")},
                               kToday);
        PracticeOverrides classe;
        classe.clock = false;
        classe.referenceSeconds = 90;
        edit.setClassPractice(classe);
        PracticeOverrides calcul;
        calcul.clock = true;
        calcul.referenceSeconds = 120;
        edit.setCalculationPractice(35, calcul);
        edit.setCalculationPractice(7, calcul);
        PracticeOverrides eleve;
        eleve.clock = false;
        eleve.readAloud = true;
        edit.setPupilPractice(QStringLiteral("Tom"), eleve);
        QCOMPARE(edit.setup().calculations.first().calculation, 7); // in the menu's order

        ClassroomSettings settings;
        edit.applyTo(settings);
        // The pupil's own setting wins, then the calculation's, then the class's.
        QCOMPARE(settings.practiceFor("CM1", "Tom", 35), (PracticeSettings{false, 120, false, true}));
        QCOMPARE(settings.practiceFor("CM1", "Zoé", 35), (PracticeSettings{true, 120, false, false}));
        QCOMPARE(settings.practiceFor("CM1", "Zoé", 12), (PracticeSettings{false, 90, false, false}));

        // "comme la classe" everywhere: the lines go.
        edit.setCalculationPractice(35, {});
        edit.setPupilPractice(QStringLiteral("tom"), {});
        QCOMPARE(edit.setup().calculations.size(), 1);
        QVERIFY(edit.setup().pupils.isEmpty());
        QVERIFY(edit.pupilPractice(QStringLiteral("Tom")).isEmpty());
    }

    void applyingChangesOnlyThisClass()
    {
        ClassroomSettings file = otherClassSet();
        ClassSetup &cm1 = file.edit(QStringLiteral("cm1"));
        cm1.plan = {item(5, kEarlier)};

        ClassSetup shown = cm1;
        shown.className = QStringLiteral("CM1");
        ClassSettingsEdit edit(shown, {}, kToday);
        edit.addItem(ClassSettingsEdit::kClassPlan, 7);
        edit.applyTo(file);
        QCOMPARE(file.classes.size(), 2);
        QCOMPARE(*file.find(QStringLiteral("CE1")), *otherClassSet().find(QStringLiteral("CE1")));
        QCOMPARE(numbers(file.find(QStringLiteral("CM1"))->plan), (QList<int>{5, 7}));

        // Everything taken out: the class's section goes, the other stays.
        edit.removeItem(ClassSettingsEdit::kClassPlan, 1);
        edit.removeItem(ClassSettingsEdit::kClassPlan, 0);
        edit.applyTo(file);
        QCOMPARE(file, otherClassSet());
    }

    // --- The window alone ------------------------------------------------------------------------

    void windowChangesTheEdits()
    {
        ClassSetup setup{QStringLiteral("CM1"), {item(12, kEarlier)}, {}, {}, {}, {}};
        frmReglagesClasse w(ClassSettingsEdit(setup, {QStringLiteral("Tom"), QStringLiteral("Zoé")}, kToday),
                            smallCatalogue());
        QCOMPARE(w.objectName(), QStringLiteral("frmReglagesClasse"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Réglages de la classe CM1"));
        QCOMPARE(w.trvCalculs->topLevelItem(1)->text(0), QStringLiteral("Soustractions"));
        QCOMPARE(w.tblPlan->rowCount(), 1);
        QCOMPARE(w.tblPlan->item(0, 3)->text(), QStringLiteral("06/01/2025"));

        // The class's plan: 35 added, its goal changed, moved to the top.
        addToPlan(w, 35);
        QCOMPARE(w.tblPlan->currentRow(), 1);
        w.spnScore->setValue(80);
        w.spnSeries->setValue(3);
        w.cmdMonter->click();
        QVERIFY(!w.cmdMonter->isEnabled());
        QCOMPARE(w.tblPlan->item(0, 0)->text(),
                 QStringLiteral("35  Soustraire sans retenue 2 nombres de 2 chiffres"));
        QCOMPARE(w.edit().setup().plan, (QList<PlanItem>{item(35, kToday, 80, 3), item(12, kEarlier)}));

        // A group with Zoé, and its own plan chosen in "Plan de".
        w.cmdNouveauGroupe->click();
        w.txtNomGroupe->setText(QStringLiteral("Lecteurs"));
        emit w.txtNomGroupe->editingFinished();
        pupilIn(w.lstElevesGroupe, QStringLiteral("Zoé"))->setCheckState(Qt::Checked);
        QCOMPARE(w.cboPlan->count(), 2);
        QCOMPARE(w.cboPlan->itemText(1), QStringLiteral("groupe « Lecteurs »"));
        w.cboPlan->setCurrentIndex(1);
        QCOMPARE(w.tblPlan->rowCount(), 0);
        addToPlan(w, 7);
        addToPlan(w, 7); // already there: chosen, not added twice
        QCOMPARE(w.tblPlan->rowCount(), 1);
        QCOMPARE(w.edit().setup().groups,
                 (QList<PlanGroup>{{QStringLiteral("Lecteurs"), {QStringLiteral("Zoé")}, {item(7)}}}));
        w.cboPlan->setCurrentIndex(0);
        QCOMPARE(w.tblPlan->rowCount(), 2);

        // Practice: no clock for the class, 100 s for 35, Tom's questions read aloud.
        w.chkChronometre->setChecked(false);
        w.cboCalculReglage->setCurrentIndex(w.cboCalculReglage->findData(35));
        w.spnTempsCalcul->setValue(100);
        QCOMPARE(w.lblCalculsRegles->text(), QStringLiteral("Calculs réglés : 35"));
        w.lstElevesReglages->setCurrentItem(pupilIn(w.lstElevesReglages, QStringLiteral("Tom")));
        w.cboLectureEleve->setCurrentIndex(w.cboLectureEleve->findText(QStringLiteral("oui")));
        QCOMPARE(pupilIn(w.lstElevesReglages, QStringLiteral("Tom"))->text(),
                 QStringLiteral("Tom (questions lues)"));

        const ClassSetup &s = w.edit().setup();
        QCOMPARE(s.practice.clock, std::optional<bool>(false));
        QVERIFY(!s.practice.referenceSeconds); // left at 70: unset
        QCOMPARE(s.calculations.size(), 1);
        QCOMPARE(s.calculations[0].practice.referenceSeconds, std::optional<int>(100));
        QVERIFY(!s.calculations[0].practice.clock);
        QCOMPARE(s.pupils.size(), 1);
        QCOMPARE(s.pupils[0].pupil, QStringLiteral("Tom"));
        QCOMPARE(s.pupils[0].practice.readAloud, std::optional<bool>(true));
        QVERIFY(!s.pupils[0].practice.clock);

        // Back to "comme la classe": the calculation's line goes.
        w.spnTempsCalcul->setValue(w.spnTempsCalcul->minimum());
        QVERIFY(w.edit().setup().calculations.isEmpty());
        QCOMPARE(w.spnTempsCalcul->text(), QStringLiteral("comme la classe"));
    }

    // Every control is found by its name and reached by the keyboard.
    void everyControlIsNamedAndTakesTheKeyboard()
    {
        frmReglagesClasse w(ClassSettingsEdit(ClassSetup{QStringLiteral("CM1"), {item(12)}, {}, {}, {}, {}},
                                              {QStringLiteral("Tom")}, kToday),
                            smallCatalogue());
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || qobject_cast<QTabBar *>(c))
                continue;
            bool inside = false; // a part of a spin box or a combo box (its editor, its popup)
            for (QObject *p = c->parent(); p && p != &w; p = p->parent())
                inside = inside || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p);
            if (inside)
                continue;
            QVERIFY2(!c->objectName().isEmpty(), c->metaObject()->className());
        }
        for (int t = 0; t < w.tabReglages->count(); ++t)
            QVERIFY(w.tabReglages->tabText(t).contains('&'));
        // Enter on a calculation of the tree adds it to the plan.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.trvCalculs->setFocus();
        w.trvCalculs->setCurrentItem(calculationInTree(w.trvCalculs, 7));
        QTest::keyClick(w.trvCalculs, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) // 12, the group "Soustractions", 35
            QTest::keyClick(w.trvCalculs, Qt::Key_Down);
        QTest::keyClick(w.trvCalculs, Qt::Key_Return);
        QCOMPARE(numbers(w.edit().setup().plan), (QList<int>{12, 7, 35}));
        QCOMPARE(w.tblPlan->currentRow(), 2);
        w.tblPlan->selectRow(1);

        // Tab goes through every control of each tab, and Ctrl+Tab from tab to tab.
        const QList<QStringList> tabs = {{"trvCalculs", "cmdAjouterCalcul", "cboPlan", "tblPlan", "spnScore",
                                          "spnSeries", "cmdMonter", "cmdDescendre", "cmdRetirer"},
                                         {"lstGroupes", "cmdNouveauGroupe"},
                                         {"chkChronometre", "spnTempsReference", "chkReprendreErreurs",
                                          "chkLireQuestion", "cboCalculReglage", "cboChronoCalcul",
                                          "spnTempsCalcul", "cboErreursCalcul", "lstElevesReglages",
                                          "cboChronoEleve", "cboErreursEleve", "cboLectureEleve"}};
        for (int t = 0; t < tabs.size(); ++t) {
            QCOMPARE(w.tabReglages->currentIndex(), t);
            QStringList reached;
            for (int i = 0; i < 30; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus);
                // A spin box's or a combo box's editor stands for it.
                if (focus->objectName().isEmpty() && focus->parentWidget())
                    focus = focus->parentWidget();
                reached << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            for (const QString &name : tabs[t] + QStringList{"cmdOK", "cmdAnnuler"})
                QVERIFY2(reached.contains(name), qPrintable(name + " in tab " + QString::number(t)));
            QWidget *first = control<QWidget>(&w, tabs[t].first());
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
        }
    }

    // --- From the teacher entry ------------------------------------------------------------------

    void opensForTheShownClassAndSaves()
    {
        Program p;
        p.env.files.writeLines("ELEVESCM1.txt", {QStringLiteral("Tom"), QStringLiteral("Zoé"),
                                                 QStringLiteral("NbFichier"), QStringLiteral("TOM")});
        p.writeSettings(otherClassSet());
        frmReglagesClasse *w = p.open();
        QVERIFY(w);
        QVERIFY(!p.w->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Réglages de la classe CM1"));
        QCOMPARE(w->trvCalculs->topLevelItemCount(), 5); // the menu's five groups
        QCOMPARE(w->trvCalculs->topLevelItem(2)->text(0), QStringLiteral("Additions ou Soustractions"));
        QCOMPARE(
            w->trvCalculs->topLevelItem(2)->child(0)->text(0),
            QStringLiteral("46  Ajouter ou retrancher des dizaines entières à des nombres de 3 chiffres"));
        // A name that may not become a file name is never offered, nor a name twice.
        QCOMPARE(offered(w->lstElevesGroupe), (QStringList{"Tom", "Zoé"}));
        QCOMPARE(offered(w->lstElevesReglages), (QStringList{"Tom", "Zoé"}));
        QVERIFY(!control<QAction>(p.w, "mnuReglagesClasse")->isEnabled()); // a teacher action

        addToPlan(*w, 12);
        w->cmdNouveauGroupe->click();
        pupilIn(w->lstElevesGroupe, QStringLiteral("Zoé"))->setCheckState(Qt::Checked);
        w->lstElevesReglages->setCurrentRow(0);
        w->cboChronoEleve->setCurrentIndex(w->cboChronoEleve->findText(QStringLiteral("non")));
        w->cmdOK->click();

        QVERIFY(!openWindow<frmReglagesClasse>("frmReglagesClasse"));
        QVERIFY(p.w->isEnabled());
        QCOMPARE(p.env.messages.boxes.size(), 0);
        const ClassroomSettings saved = p.fileSettings();
        QCOMPARE(*saved.find(QStringLiteral("CE1")), *otherClassSet().find(QStringLiteral("CE1")));
        QCOMPARE(saved.planFor("CM1", "Tom"), QList<PlanItem>{item(12)});
        QCOMPARE(saved.planFor("CM1", "Zoé"), QList<PlanItem>{});
        QCOMPARE(saved.practiceFor("CM1", "Tom", 12).clock, false);
        QCOMPARE(saved.practiceFor("CM1", "Zoé", 12).clock, true);

        // Opened again, the window shows what the file holds.
        w = p.open();
        QVERIFY(w);
        QCOMPARE(w->tblPlan->rowCount(), 1);
        QCOMPARE(w->lstGroupes->count(), 1);
        QCOMPARE(w->cboChronoEleve->currentText(), QStringLiteral("non"));
    }

    // A change made on another computer while the window was open stays, where it is another class's.
    void anotherComputersChangeToAnotherClassStays()
    {
        Program p;
        frmReglagesClasse *w = p.open();
        QVERIFY(w);
        addToPlan(*w, 7);
        p.writeSettings(otherClassSet());
        w->cmdOK->click();
        const ClassroomSettings saved = p.fileSettings();
        QCOMPARE(*saved.find(QStringLiteral("CE1")), *otherClassSet().find(QStringLiteral("CE1")));
        QCOMPARE(numbers(saved.find(QStringLiteral("CM1"))->plan), QList<int>{7});
    }

    void cancelLeavesTheFileUnchanged_data()
    {
        QTest::addColumn<int>("way");
        QTest::addRow("Annuler") << 0;
        QTest::addRow("Escape") << 1;
        QTest::addRow("close box") << 2;
    }
    void cancelLeavesTheFileUnchanged()
    {
        QFETCH(int, way);
        Program p;
        p.writeSettings(otherClassSet());
        const QByteArray before = p.env.bytes(classSettingsFile::fileName());
        frmReglagesClasse *w = p.open();
        QVERIFY(w);
        addToPlan(*w, 7);
        w->chkChronometre->setChecked(false);
        switch (way) {
        case 0:
            w->cmdAnnuler->click();
            break;
        case 1:
            QTest::keyClick(w->trvCalculs, Qt::Key_Escape);
            break;
        case 2:
            w->close();
            break;
        }
        QVERIFY(!openWindow<frmReglagesClasse>("frmReglagesClasse"));
        QVERIFY(p.w->isEnabled());
        QCOMPARE(p.env.bytes(classSettingsFile::fileName()), before);
    }

    void refusedWithoutAClassOrOverADamagedFile_data()
    {
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QByteArray>("file"); // reglages.ini, empty for none
        QTest::addColumn<QString>("box");
        QTest::addRow("no class shown") << "" << QByteArray() << "Vous n'avez pas choisi la classe !";
        QTest::addRow("class not in the list")
            << "CP" << QByteArray() << "la classe CP n'est pas dans la liste";
        QTest::addRow("damaged file")
            << "CM1" << QByteArray("[classe\r\n\xff\xfe plan = ?\r\n") << classSettingsFile::fileName();
    }
    void refusedWithoutAClassOrOverADamagedFile()
    {
        QFETCH(QString, klass);
        QFETCH(QByteArray, file);
        QFETCH(QString, box);
        Program p;
        p.w->showClass(klass);
        if (!file.isEmpty())
            p.env.writeBytes(classSettingsFile::fileName(), file);
        QVERIFY(!p.open());
        const QStringList errors = p.env.messages.errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(box), qPrintable(errors.first()));
        QVERIFY(p.w->isEnabled());
        if (!file.isEmpty())
            QCOMPARE(p.env.bytes(classSettingsFile::fileName()), file);
        QVERIFY(!control<QAction>(p.w, "mnuReglagesClasse")->isEnabled());
    }

    // The file damaged on another computer after the window opened: nothing is written over it,
    // and the window no longer offers to save.
    void fileDamagedWhileOpenIsNotOverwritten()
    {
        Program p;
        frmReglagesClasse *w = p.open();
        QVERIFY(w);
        addToPlan(*w, 7);
        const QByteArray damaged("[classe\r\n\xff\xfe plan = ?\r\n");
        p.env.writeBytes(classSettingsFile::fileName(), damaged);
        w->cmdOK->click();
        QCOMPARE(p.env.messages.errors().size(), 1);
        QVERIFY(openWindow<frmReglagesClasse>("frmReglagesClasse"));
        QVERIFY(!w->cmdOK->isEnabled());
        QCOMPARE(p.env.bytes(classSettingsFile::fileName()), damaged);
    }

    // Another computer holds the folder: the box says so, and what was set stays to try again.
    void busyFolderKeepsTheEditsToRetry()
    {
        Program p;
        frmReglagesClasse *w = p.open();
        QVERIFY(w);
        addToPlan(*w, 7);
        {
            FolderLock other(p.env.files);
            QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
            w->cmdOK->click();
        }
        QCOMPARE(p.env.messages.errors().size(), 1);
        QVERIFY(openWindow<frmReglagesClasse>("frmReglagesClasse"));
        QVERIFY(w->cmdOK->isEnabled());
        QVERIFY(!p.env.files.exists(classSettingsFile::fileName()));
        w->cmdOK->click();
        QVERIFY(!openWindow<frmReglagesClasse>("frmReglagesClasse"));
        QCOMPARE(numbers(p.fileSettings().find(QStringLiteral("CM1"))->plan), QList<int>{7});
    }
};

QTEST_MAIN(TestClassSettingsWindow)
#include "tst_class_settings_window.moc"
