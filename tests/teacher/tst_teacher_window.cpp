// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher functions in the assembled program: the teacher menus at every event, the
// password window, and deleting results from the main window.
#include "assembly.h"
#include "catalogue.h"
#include "choice_of.h"
#include "frm_mot_de_passe.h"
#include "main_window.h"
#include "name_dialog.h"
#include "password_store.h"
#include "print_output.h"
#include "printout.h"
#include "program_settings.h"
#include "recording_output.h"
#include "series_controller.h"
#include "simple_combo.h"
#include "test_env.h"
#include "window_controls.h"
#include "working_folder.h"
#include "write_guards.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

// --- The availability of the teacher menus at every event ---------------------------------------

enum Cell { Off, On, Pupil, Class, File, Same };
// Each index from 0 to 13 names one teacher entry, in the order of kMenuNames. Event::cells and
// Event::clicked use the same indices. Several checks below loop from 1, leaving index 0, the
// reading of the chosen pupil's results, out of the password's reach.
constexpr int kMenus = 14; // the teacher entries, in the order of TeacherEntry
// Fixture::menu finds each entry by these object names with findChild. A name that no longer
// matches an action gives a null pointer, and the tests dereference it without checking, so a
// renamed entry must be renamed here too.
const std::array<const char *, kMenus> kMenuNames = {
    "mnuLectRésultElèvChoisi", "mnuImpRésultElèvChoisi", "mnuRésultatsElèves", "mnuImpRésultatsElèves",
    "mnuSupRésultElevChoisi",  "mnuSuppRésultatsElèves", "mnuEleveDefaut",     "mnuEnleverEleveDefaut",
    "mnuBilanClasse",          "mnuReglagesClasse",      "mnuGestionEleves",   "mnuImporterEleves",
    "mnuRestaurerSuppression", "mnuViderCorbeille"};

/// What is chosen in the main window when the event comes.
enum Situation { Nothing = 1, ClassOnly = 2, ClassAndPupil = 4 };

// Step takes a Fixture by reference and Event holds Steps, so Fixture must be declared before
// both, ahead of its full definition.
struct Fixture;
using Step = std::function<void(Fixture &)>;

// One row of the event table: where the program stands, what happens, and what each of the
// fourteen teacher entries must be afterwards.
struct Event {
    // Becomes the first part of each data row's label in menusFollowTheEventTable_data.
    const char *name;
    // One Cell per entry, read after act. Off and On are fixed states. Pupil and Class follow
    // whether the pupil or class label shows text. File follows whether the chosen pupil's results
    // file exists. Same keeps the state the entry had just before act.
    std::array<Cell, kMenus> cells;
    // A bitmask of Situation values: the data function adds rows only for the bits set here. For
    // example, withClass gives two rows per open/closed state.
    int situations;        ///< where the event can happen
    // Runs after Fixture::choose and before the menus are forced open or closed, so whatever it
    // does to the menus is overwritten.
    Step prepare;          ///< brings the program to just before the event
    Step act;              ///< the event itself
    // When the row runs with menus closed, this index alone is forced enabled, so triggering it
    // reaches its slot. -1 forces none.
    int clicked = -1;      ///< the teacher menu the event clicks: it is enabled to be clickable
    // A restarting row gets no "menus open" variant: the new window's menus cannot carry over what
    // was forced on the old one. Same and Off then give the same expectation.
    bool restarts = false; ///< the event builds a new main window: every menu starts closed
};

// Each test function builds its own Fixture: a temporary working folder with two classes, a pupil
// list for CM1 and one results file, then an assembled main window.
struct Fixture {
    TestEnv env;
    // A fixed seed, so every run draws the same numbers.
    SeededRandom random{7}; // a series draws many numbers
    // Given to the assembly as its print output. Its printed list counts what the window sent to
    // print.
    RecordingOutput printer;
    ProgramSettings settings; // the computer's: the room's password
    // Owns the main window. start() replaces it, and the destructor deletes it before the leftover
    // dialogs.
    std::unique_ptr<RapidomCalMen> w;
    // Set by choose so that a step can branch on it, as "pupil dialog OK" does when it picks Tom
    // or Zoé.
    Situation situation = Nothing;

    // The files are written before start(), so the window being assembled already finds them in
    // the folder.
    Fixture()
    {
        // Two classes, with CRLF line ends, as in the program's own files.
        env.writeBytes("CLASSES.txt", "CE1\r\nCM1\r\n");
        // CM1 lists Tom and Zoé. Only Tom gets a results file, which is what the File cell and the
        // deletion rows rely on.
        env.files.writeLines("ELEVESCM1.txt", {QStringLiteral("Tom"), QStringLiteral("Zoé")});
        env.writeBytes("Tom.txt", " 7 Ajouter 9\r\n  18   90   62  12/03/2024\r\n\r\n");
        // Puts the description for calculation 7 in place, the calculation that chooseCalculation7
        // picks.
        env.copyDescription(7);
        start();
    }
    ~Fixture()
    {
        // The window goes first, so the loop below only meets dialogs that outlive it.
        w.reset();
        // A dialog deleted takes its combo boxes' popups, top-level windows too, with it.
        QList<QPointer<QDialog>> dialogs;
        // Only parentless dialogs are collected. A dialog with a parent is deleted along with that
        // parent.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(top); dialog && !dialog->parent())
                dialogs << dialog;
        }
        // QPointer turns null when deleting one dialog takes another with it, such as a combo
        // popup. Deleting the null pointer then does nothing, so no dialog is deleted twice.
        qDeleteAll(dialogs);
    }
    // Also called by the restarting rows. The new window is assembled while the old one still
    // exists; reset then stores the new one and deletes the old.
    void start()
    {
        // The environment's services with two replacements: the seeded random source and this
        // fixture's settings, where the room password tests write.
        AppServices services = env.services();
        services.random = &random;
        services.settings = &settings;
        AssemblyParts parts;
        parts.printOutput = &printer;
        // assembleMainWindow's result becomes owned by w.
        w.reset(assembleMainWindow(services, std::move(parts)));
    }
    // Finds the action by its object name, anywhere under the current main window. It is null if
    // no such action exists.
    QAction *menu(int i) const { return w->findChild<QAction *>(QString::fromUtf8(kMenuNames[i])); }
    // Imitates a choice made in the main window: the class label, the pupil label and the chosen
    // pupil are set together, without opening any dialog.
    void choose(Situation s)
    {
        situation = s;
        // Any situation other than Nothing shows CM1, so ClassOnly and ClassAndPupil both have a
        // class.
        control<QLabel>(w, "lblClasse")->setText(s == Nothing ? QString() : QStringLiteral("CM1"));
        control<QLabel>(w, "lblNomElève")->setText(s == ClassAndPupil ? QStringLiteral("Tom") : QString());
        // An empty name when no pupil is chosen. NomElève then gives ".txt" as the file name for
        // the File cell.
        choiceOf(w).choosePupil(s == ClassAndPupil ? QStringLiteral("Tom") : QString());
    }
};

// Returns the first visible top-level widget with that object name, cast to T. It is null when
// none is visible or the cast fails, so a hidden dialog that still exists counts as closed.
template <typename T> T *openWindow(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QString::fromUtf8(name) && top->isVisible())
            return qobject_cast<T *>(top);
    }
    return nullptr;
}

// Fills in the open password window, then presses OK when ok is true and Annuler otherwise. If the
// window is not open, the QVERIFY records the failure and returns from this helper only.
void typePassword(const QString &password, bool ok)
{
    auto *dialog = openWindow<frmMotDePasse>("frmMotDePasse");
    QVERIFY(dialog);
    // The password is typed key by key into the window's line edit, as a user would type it.
    QTest::keyClicks(dialog->txtMotDePasse, password);
    (ok ? dialog->cmdOK : dialog->cmdAnnuler)->click();
}

/// Types a name in the open class or pupil dialog and presses its "OK".
void chooseInDialog(const char *dialogName, const QString &name)
{
    // Finds the class or pupil dialog by object name. The dialog must already be open, through the
    // menu entry the row's prepare step triggered.
    auto *dialog = openWindow<NameDialog>(dialogName);
    QVERIFY(dialog);
    // The name goes straight into the combo's edit line, so it does not have to be one of the
    // listed items.
    dialog->Combo1->edition()->setText(name);
    dialog->cmdOK->click();
    // After OK the dialog must be hidden. openWindow then no longer finds it.
    QVERIFY(!dialog->isVisible());
}

// For rows whose starting point is just the situation Fixture::choose sets.
const Step nothing = [](Fixture &) {};
// The entry pointer is captured by value, so it must outlive the Step: string literals do.
Step trigger(const char *entry)
{
    return [entry](Fixture &f) { control<QAction>(f.w, QString::fromUtf8(entry))->trigger(); };
}

/// Calculation 7 chosen from the "Opérations" menu.
void chooseCalculation7(Fixture &f)
{
    // Triggers the menu action whose name the catalogue gives for calculation 7.
    control<QAction>(f.w, QString::fromUtf8(findCalculation(7)->nomEntree))->trigger();
}

// Built anew on each call. The data function stores indices into this list and the test function
// calls it again, so the order of the rows must not depend on anything else.
QList<Event> events()
{
    // The three situations any event can start from, as a bitmask.
    const int all = Nothing | ClassOnly | ClassAndPupil;
    const int withClass = ClassOnly | ClassAndPupil;
    // Opening the password window is each password row's prepare step. The act step then types
    // into it.
    const Step openPassword = trigger("mnuSaisie");
    return {
        {"start-up",
         {Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         Nothing,
         nothing,
         [](Fixture &f) { f.start(); },
         -1,
         true},
        {"default pupil restored at start-up",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         Nothing,
         nothing,
         [](Fixture &f) {
             // The default file gives the class, then the pupil, with CRLF line ends. The new
             // window reads it while it is assembled, as the label check below shows.
             f.env.writeBytes("DEFAUT.txt", "CM1\r\nTom\r\n");
             // The old window goes and a new one is built. From here on, Fixture::menu looks in
             // the new window.
             f.start();
             // The default pupil appears in the label right after start-up.
             QCOMPARE(control<QLabel>(f.w, "lblNomElève")->text(), QStringLiteral("Tom"));
         },
         -1,
         true},
        {"class menu clicked",
         {Off, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         all,
         nothing,
         trigger("mnuEntChoixClasse")},
        {"class dialog OK",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         all,
         trigger("mnuEntChoixClasse"),
         [](Fixture &) { chooseInDialog("frmEntréeChoixClasse", QStringLiteral("CM1")); }},
        {"pupil dialog OK",
         {File, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         withClass,
         trigger("mnuEntChoixNomElev"),
         [](Fixture &f) {
             // Tom has results, Zoé has none.
             chooseInDialog("frmEntChoixNomElev",
                            f.situation == ClassAndPupil ? QStringLiteral("Tom") : QStringLiteral("Zoé"));
         }},
        {"calculation chosen",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         all,
         nothing,
         chooseCalculation7},
        {"password OK, right",
         {Same, Pupil, Class, Class, Pupil, Class, Class, Class, Class, Class, Class, On, On, On},
         all,
         openPassword,
         [](Fixture &) { typePassword(QStringLiteral("KT47MWZX"), true); }},
        // A refused password opens nothing: the deletion of the pupil's results closes too.
        {"password OK, wrong",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         openPassword,
         [](Fixture &) { typePassword(QStringLiteral("kt47mwzx"), true); }},
        {"password Annuler",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         openPassword,
         [](Fixture &) { typePassword(QStringLiteral("KT47MWZX"), false); }},
        // The pupil who plays reaches no teacher entry, printing the class's results included.
        {"Jouer",
         {Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         ClassAndPupil,
         chooseCalculation7,
         [](Fixture &f) {
             // "Jouer" must be enabled before the click: prepare chose a calculation, and choose
             // gave a class and pupil.
             QVERIFY(control<QPushButton>(f.w, "cmdJouer")->isEnabled());
             control<QPushButton>(f.w, "cmdJouer")->click();
             // The first number button has text only once a question is shown, so the series has
             // started.
             QVERIFY(
                 !numbered<QPushButton>(f.w, "cmdNombre", 0)->text().isEmpty()); // the first question is up
         }},
        {"end of a series",
         {On, Same, Same, Same, Same, Same, Off, Off, Same, Same, Same, Same, Same, Same},
         ClassAndPupil,
         [](Fixture &f) {
             // Starts a series, so that act can end it.
             chooseCalculation7(f);
             control<QPushButton>(f.w, "cmdJouer")->click();
         },
         [](Fixture &f) {
             // The series controller is a child of the main window. FinDeSerie is called directly
             // rather than answering every question.
             auto *serie = f.w->findChild<SeriesController *>();
             QVERIFY(serie);
             serie->FinDeSerie();
         }},
        {"reading the pupil's results clicked",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         ClassAndPupil,
         nothing,
         trigger("mnuLectRésultElèvChoisi"),
         0},
        {"reading the class's results clicked, class and calculation chosen",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         withClass,
         chooseCalculation7,
         trigger("mnuRésultatsElèves"),
         2},
        {"reading the class's results clicked, no calculation chosen",
         {Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same, Same},
         all,
         nothing,
         trigger("mnuRésultatsElèves"),
         2},
        // Printing rows where nothing reaches a printer: no pupil name, no calculation.
        {"printing the pupil's results clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         Nothing | ClassOnly,
         nothing,
         trigger("mnuImpRésultElèvChoisi"),
         1},
        {"printing the class's results clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuImpRésultatsElèves"),
         3},
        {"deleting the pupil's results clicked",
         {Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         ClassAndPupil,
         nothing,
         trigger("mnuSupRésultElevChoisi"),
         4},
        {"deleting the class's results clicked",
         {Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         withClass,
         nothing,
         trigger("mnuSuppRésultatsElèves"),
         5},
        {"setting the default pupil clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         withClass,
         nothing,
         trigger("mnuEleveDefaut"),
         6},
        {"removing the default pupil clicked",
         {Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         withClass,
         nothing,
         trigger("mnuEnleverEleveDefaut"),
         7},
        // Shown or refused for want of a class, the report is a teacher action.
        {"class report clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuBilanClasse"),
         8},
        // Shown or refused for want of a class, the class's settings are a teacher action.
        {"class settings clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuReglagesClasse"),
         9},
        {"pupil management clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuGestionEleves"),
         10},
        // The import and the trash's entries: teacher actions, with or without a class.
        {"import clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuImporterEleves"),
         11},
        {"restoring a deletion clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuRestaurerSuppression"),
         12},
        {"emptying the trash clicked",
         {Same, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off, Off},
         all,
         nothing,
         trigger("mnuViderCorbeille"),
         13},
    };
}

} // namespace

// One Fixture, and so one main window and one temporary folder, per test function or data row.
class TestTeacherWindow : public QObject {
    Q_OBJECT
  private slots:
    // One data row per event, per situation the event allows, and per opening state of the menus,
    // leaving out "open" for the restarting rows. For example, "class menu clicked" allows all
    // three situations and gives six rows, while "start-up" gives one.
    void menusFollowTheEventTable_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("situation");
        QTest::addColumn<bool>("openBefore");
        // The table's position e is what each row stores. The test function looks it up again in a
        // fresh table.
        const QList<Event> table = events();
        const std::array<std::pair<Situation, const char *>, 3> situations = {
            {{Nothing, "nothing chosen"}, {ClassOnly, "class"}, {ClassAndPupil, "class and pupil"}}};
        for (int e = 0; e < table.size(); ++e) {
            for (const auto &[situation, label] : situations) {
                // A situation absent from the event's bitmask gets no row.
                if (!(table[e].situations & situation))
                    continue;
                for (bool open : {false, true}) {
                    // A restarting event builds a new window whose menus start closed, so an
                    // "open" variant would check nothing more.
                    if (open && table[e].restarts)
                        continue;
                    QTest::addRow("%s, %s, menus %s", table[e].name, label, open ? "open" : "closed")
                        << e << int(situation) << open;
                }
            }
        }
    }
    // Chooses the situation, runs prepare, forces the menus open or closed, records their states,
    // runs the event, then checks every entry against its cell.
    void menusFollowTheEventTable()
    {
        QFETCH(int, event);
        QFETCH(int, situation);
        QFETCH(bool, openBefore);
        // A copy of the row, so the Steps it holds stay valid for the whole test.
        const Event ev = events().at(event);
        Fixture f;
        // The situation is set before prepare, since prepare may open a dialog or start a series
        // that reads the chosen class and pupil.
        f.choose(Situation(situation));
        ev.prepare(f);
        // With menus closed, only the clicked entry is enabled. For example, when clicked is 4,
        // entry 4 alone is on, and all Same cells expect false except entry 4.
        for (int i = 0; i < kMenus; ++i)
            f.menu(i)->setEnabled(openBefore || i == ev.clicked);
        // The states just before act, read back from the actions rather than from openBefore, so
        // Same compares against what the window really showed.
        std::array<bool, kMenus> before{};
        for (int i = 0; i < kMenus; ++i)
            before[i] = f.menu(i)->isEnabled();

        ev.act(f);

        // Read after act, so Pupil and Class cells follow what the event left in the labels.
        const bool pupilShown = !control<QLabel>(f.w, "lblNomElève")->text().isEmpty();
        const bool classShown = !control<QLabel>(f.w, "lblClasse")->text().isEmpty();
        // Uses the pupil the choice holds. For "pupil dialog OK", Tom gives Tom.txt, which exists,
        // so entry 0 must be on. Zoé gives Zoé.txt, which the fixture never writes, so entry 0
        // must be off.
        const bool file = f.env.files.exists(choiceOf(f.w).NomElève() + ".txt");
        for (int i = 0; i < kMenus; ++i) {
            bool expected = false;
            switch (ev.cells[i]) {
            case Off:
                expected = false;
                break;
            case On:
                expected = true;
                break;
            case Pupil:
                expected = pupilShown;
                break;
            case Class:
                expected = classShown;
                break;
            case File:
                expected = file;
                break;
            case Same:
                expected = before[i];
                break;
            }
            // The failure message names the entry that differs.
            QVERIFY2(f.menu(i)->isEnabled() == expected, kMenuNames[i]);
        }
    }

    // --- The password window in the program ----------------------------------------------------

    void passwordOpensOnlyOnTheStoredDigest_data()
    {
        // "!" writes a password file the store cannot use. The row then expects an error naming
        // that file.
        QTest::addColumn<QString>(
            "setting");                    // a password to store first, "" for none, "!" for a damaged file
        // "!" puts a bare string in place of a stored setting line. "#" writes the folder's marker
        // that asks for a room password, while leaving the computer without one.
        QTest::addColumn<QString>("room"); // the same for the system-wide settings; "#": none, the
                                           // folder's marker asking for one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // The error text must contain this string, and there must then be exactly one error box.
        QTest::addColumn<QString>("box"); // the "Erreur" box expected, "" for none
        const QString wrong = QStringLiteral("Vous n'avez pas tapé le bon mot de passe !");
        // No stored password: only the initial one, typed exactly, opens the menus.
        QTest::addRow("initial password") << ""
                                          << ""
                                          << "KT47MWZX" << true << "";
        // Letter case matters: the same letters in lower case are refused.
        QTest::addRow("initial password, lower case") << ""
                                                      << ""
                                                      << "kt47mwzx" << false << wrong;
        // A stored password replaces the initial one, as the next row checks.
        QTest::addRow("changed password") << "Nouveau 2"
                                          << ""
                                          << "Nouveau 2" << true << "";
        QTest::addRow("initial password after a change") << "Nouveau 2"
                                                         << ""
                                                         << "KT47MWZX" << false << wrong;
        // A damaged file refuses even the initial password and names the file in its error.
        QTest::addRow("damaged setting, initial password") << "!"
                                                           << ""
                                                           << "KT47MWZX" << false << "MOTDEPASSE.txt";
        // A room's password, out of the pupils' reach: the folder's file is not read at all.
        QTest::addRow("room password") << "Nouveau 2"
                                       << "Salle 1"
                                       << "Salle 1" << true << "";
        // Under a room password, the folder's own password is refused.
        QTest::addRow("the folder's password under a room password") << "Nouveau 2"
                                                                     << "Salle 1"
                                                                     << "Nouveau 2" << false << wrong;
        // No folder password and the initial one typed: still refused, because the room password
        // governs.
        QTest::addRow("initial password, the folder's file deleted under a room password")
            << ""
            << "Salle 1"
            << "KT47MWZX" << false << wrong;
        // A folder prepared for the room's password on a computer without it: no window opens.
        QTest::addRow("folder asking for the room's password, none here")
            << "Élève"
            << "#"
            << "" << false << "Technicien de l'école";
        // The damaged room setting is reported with the system file's path, set below, even though
        // the folder's file is fine.
        QTest::addRow("damaged room setting, the folder's file fine")
            << "Nouveau 2"
            << "!"
            << "Nouveau 2" << false << "/etc/xdg/rapidomath/rapidomath.conf";
    }
    // Stores the folder and room settings, triggers the password entry, types the password if one
    // is given, then checks the menus, the error boxes and that the password window closed again.
    void passwordOpensOnlyOnTheStoredDigest()
    {
        QFETCH(QString, setting);
        QFETCH(QString, room);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(QString, box);
        Fixture f;
        if (setting == QLatin1String("!"))
            f.env.writeBytes(workingFolder::password(), "KT47MWZX\r\n");
        else if (!setting.isEmpty())
            QVERIFY(PasswordStore(f.env.files).setPassword(setting, PasswordStore::iterationsMin));
        // The path that error boxes about the room setting are expected to contain, as in the last
        // data row.
        f.settings.systemFile = QStringLiteral("/etc/xdg/rapidomath/rapidomath.conf");
        if (room == QLatin1String("#"))
            f.env.writeBytes(workingFolder::marker(), "Dossier de classe\r\nmotdepasse=salle\r\n");
        else if (room == QLatin1String("!"))
            f.settings.roomPassword = QStringLiteral("KT47MWZX");
        else if (!room.isEmpty())
            f.settings.roomPassword =
                PasswordStore::settingLine(room, "sel de la salle", PasswordStore::iterationsMin);
        // A class and pupil are chosen, so every entry the password can open has what it needs.
        f.choose(ClassAndPupil);
        control<QAction>(f.w, "mnuSaisie")->trigger();
        // With nothing to type, no password window is expected: the marker row expects an error
        // box instead.
        if (!typed.isEmpty())
            typePassword(typed, true);
        // Index 0 is left out: the reading of the pupil's own results does not follow the
        // password.
        for (int i = 1; i < kMenus; ++i)
            QVERIFY2(f.menu(i)->isEnabled() == opens, kMenuNames[i]);
        const QStringList errors = f.env.messages.errors();
        QCOMPARE(errors.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(errors.first().contains(box), qPrintable(errors.first()));
        // Whatever the outcome, the main window is enabled again.
        QVERIFY(f.w->isEnabled());
        QVERIFY(!openWindow<frmMotDePasse>("frmMotDePasse"));
    }

    // The four ways to leave the password window: OK with a wrong password, Annuler, Escape, and
    // closing the window.
    void passwordWindowGivesTheMainWindowBack_data()
    {
        QTest::addColumn<int>("way");
        QTest::addRow("OK") << 0;
        QTest::addRow("Annuler") << 1;
        QTest::addRow("Escape") << 2;
        QTest::addRow("close box") << 3;
    }
    // Each way is used twice in a row, so a second opening must behave like the first.
    void passwordWindowGivesTheMainWindowBack()
    {
        QFETCH(int, way);
        Fixture f;
        f.choose(ClassAndPupil);
        // Everything is opened first, so the end checks show that the password window closed the
        // entries again.
        for (int i = 0; i < kMenus; ++i)
            f.menu(i)->setEnabled(true);
        for (int round = 0; round < 2; ++round) {
            control<QAction>(f.w, "mnuSaisie")->trigger();
            auto *dialog = openWindow<frmMotDePasse>("frmMotDePasse");
            QVERIFY(dialog);
            // While the password window is up, the main window is disabled.
            QVERIFY(!f.w->isEnabled());
            QVERIFY(dialog->isEnabled());                     // not a child of the disabled main window
            QVERIFY(dialog->txtMotDePasse->text().isEmpty()); // every opening starts empty
            // A wrong password is typed each time, so OK refuses it too.
            QTest::keyClicks(dialog->txtMotDePasse, QStringLiteral("faux"));
            switch (way) {
            case 0:
                dialog->cmdOK->click();
                break;
            case 1:
                dialog->cmdAnnuler->click();
                break;
            case 2:
                // Escape is sent to the line edit, where the key goes when the user presses it.
                QTest::keyClick(dialog->txtMotDePasse, Qt::Key_Escape);
                break;
            case 3:
                // close() stands for the window's close box.
                dialog->close();
                break;
            }
            QVERIFY(f.w->isEnabled());
            QVERIFY(!openWindow<frmMotDePasse>("frmMotDePasse"));
        }
        // Entry 0 was forced on at the start and stays on through both rounds.
        QVERIFY(f.menu(0)->isEnabled()); // reading the pupil's own results keeps its state
        for (int i = 1; i < kMenus; ++i)
            QVERIFY2(!f.menu(i)->isEnabled(), kMenuNames[i]);
        // Only OK with a wrong password shows an error, once per round, so two in all. The other
        // ways show none.
        QCOMPARE(f.env.messages.errors().size(), way == 0 ? 2 : 0);
    }

    // A pupil left at the keyboard after the teacher's password: "Jouer" closes the printing of
    // the whole class's results, through the series and after it.
    void pupilWhoPlaysAfterThePasswordCannotPrintTheClass()
    {
        // The checks run in order: the password opens the menus, printing works, then the password
        // is given again and "Jouer" is clicked.
        Fixture f;
        f.choose(ClassAndPupil);
        // A calculation is chosen, so "Jouer" can start a series later.
        chooseCalculation7(f);
        QAction *printClass = control<QAction>(f.w, "mnuImpRésultatsElèves");
        // Open, the entry prints: the recording printer is the one the window uses.
        control<QAction>(f.w, "mnuSaisie")->trigger();
        // The initial password opens the teacher entries.
        typePassword(QStringLiteral("KT47MWZX"), true);
        QVERIFY(printClass->isEnabled());
        printClass->trigger();
        // One printout through the recording printer, so later triggers can be compared with it.
        QCOMPARE(f.printer.printed.size(), 1);

        // The password is given again, so the entries are open when "Jouer" is clicked.
        control<QAction>(f.w, "mnuSaisie")->trigger();
        typePassword(QStringLiteral("KT47MWZX"), true);
        QVERIFY(printClass->isEnabled());
        // Clicking "Jouer" must close the class printing.
        control<QPushButton>(f.w, "cmdJouer")->click();
        QVERIFY(!numbered<QPushButton>(f.w, "cmdNombre", 0)->text().isEmpty()); // the series runs
        QVERIFY(!printClass->isEnabled());
        // A disabled QAction ignores trigger(), so the printed count must not grow.
        printClass->trigger(); // what a click on the greyed entry does
        auto *serie = f.w->findChild<SeriesController *>();
        QVERIFY(serie);
        // The series ends, and the entry stays closed after it.
        serie->FinDeSerie();
        QVERIFY(!printClass->isEnabled());
        printClass->trigger();
        // Still only the printout made before "Jouer".
        QCOMPARE(f.printer.printed.size(), 1);
        // Every entry except the reading of the pupil's own results ends closed.
        for (int i = 1; i < kMenus; ++i)
            QVERIFY2(!f.menu(i)->isEnabled(), kMenuNames[i]);
    }

    // --- Deleting from the main window -----------------------------------------------------------

    void deletingFromTheMenus_data()
    {
        // The entry to trigger, by object name.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QByteArray>("pupilList"); // ELEVESCM1.txt, empty for none
        QTest::addColumn<bool>("answer");
        // Every box shown, each written as "kind: text", in the order shown.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("klassAfter");
        QTest::addColumn<QString>("pupilAfter");
        QTest::addColumn<bool>("jouerAfter");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("kept");

        // The sentence first, then that the deletion can be undone.
        const QString undo = QStringLiteral("\nLa suppression pourra être annulée pendant 60 jours.");
        // The exact pupil question, with the trash sentence at the end.
        const QString askTom =
            QStringLiteral(
                "Confirmation: Voulez-vous réellement effacer les résultats de Tom ?\nL'élève sera "
                "aussi retiré de la liste de la classe.") +
            undo;
        const QString askAll = QStringLiteral("Confirmation: Voulez-vous réellement effacer les résultats de "
                                              "tous les élèves de cette classe ?") +
                               undo;
        // The CM1 list with both pupils, with CRLF line ends.
        const QByteArray two = "Tom\r\nZoé\r\n";
        const QString deletePupil = QStringLiteral("mnuSupRésultElevChoisi");
        const QString deleteClass = QStringLiteral("mnuSuppRésultatsElèves");

        // Tom's results go and his name leaves the list. The class stays shown, the pupil label
        // empties, and "Jouer" closes.
        QTest::addRow("deleting the pupil's results, class keeps a pupil")
            << deletePupil << "CM1"
            << "Tom" << two << true << QStringList{askTom} << "CM1"
            << "" << false << QStringList{"Tom.txt"}
            << QStringList{"ELEVESCM1.txt", "CLASSES.txt", "Zoé.txt"};
        // Removing the last pupil also deletes the list file and clears the class label.
        QTest::addRow("deleting the pupil's results, last pupil of the class")
            << deletePupil << "CM1"
            << "Tom" << QByteArray("Tom\r\n") << true << QStringList{askTom} << ""
            << "" << false << QStringList{"Tom.txt", "ELEVESCM1.txt"}
            << QStringList{"CLASSES.txt", "Zoé.txt"};
        // Cancel keeps every file and label, and "Jouer" stays on.
        QTest::addRow("deleting the pupil's results, Cancel")
            << deletePupil << "CM1"
            << "Tom" << two << false << QStringList{askTom} << "CM1"
            << "Tom" << true << QStringList{} << QStringList{"Tom.txt", "ELEVESCM1.txt", "CLASSES.txt"};
        // The question puts in the label's empty text, which leaves two spaces before the question
        // mark. Even after "yes", no file goes, although "Jouer" closes.
        QTest::addRow("deleting the pupil's results, empty pupil label")
            << deletePupil << "CM1"
            << "" << two << true
            << QStringList{"Confirmation: Voulez-vous réellement effacer les résultats de  ?\nL'élève sera "
                           "aussi "
                           "retiré de la liste de la classe." +
                           undo}
            << "CM1"
            << "" << false << QStringList{}
            << QStringList{"Tom.txt", "Zoé.txt", "ELEVESCM1.txt", "CLASSES.txt"};
        // Every listed pupil's results and the list itself go. The class list stays, and the class
        // label empties.
        QTest::addRow("deleting the class's results, class with pupils")
            << deleteClass << "CM1"
            << "Tom" << two << true << QStringList{askAll} << ""
            << "" << false << QStringList{"Tom.txt", "Zoé.txt", "ELEVESCM1.txt"}
            << QStringList{"CLASSES.txt"};
        QTest::addRow("deleting the class's results, Cancel")
            << deleteClass << "CM1"
            << "Tom" << two << false << QStringList{askAll} << "CM1"
            << "Tom" << true << QStringList{}
            << QStringList{"Tom.txt", "Zoé.txt", "ELEVESCM1.txt", "CLASSES.txt"};
        // Without a class, an error is the only box, and nothing changes.
        QTest::addRow("deleting the class's results, no class chosen")
            << deleteClass << ""
            << "" << two << true << QStringList{"Erreur: Vous n'avez pas choisi la classe !"} << ""
            << "" << true << QStringList{}
            << QStringList{"Tom.txt", "Zoé.txt", "ELEVESCM1.txt", "CLASSES.txt"};
        // With no pupil list there is nothing to delete: the question is asked, every file stays,
        // and "Jouer" stays on.
        QTest::addRow("deleting the class's results, class without pupil list")
            << deleteClass << "CM1"
            << "Tom" << QByteArray() << true << QStringList{askAll} << "CM1"
            << "" << true << QStringList{} << QStringList{"Tom.txt", "Zoé.txt", "CLASSES.txt"};
    }
    // Sets up the folder and window from the row, answers the confirmation, triggers the entry,
    // then compares the boxes, labels, "Jouer", files and menus with the row.
    void deletingFromTheMenus()
    {
        QFETCH(QString, entry);
        QFETCH(QString, klass);
        QFETCH(QString, pupil);
        QFETCH(QByteArray, pupilList);
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, klassAfter);
        QFETCH(QString, pupilAfter);
        QFETCH(bool, jouerAfter);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, kept);

        Fixture f;
        // A second results file, so the class deletion rows can check that it goes too.
        f.env.writeBytes("Zoé.txt", "results");
        // The fixture's list is replaced by the row's list, or left absent when the row gives
        // none.
        f.env.files.remove("ELEVESCM1.txt");
        if (!pupilList.isEmpty())
            QVERIFY(f.env.files.writeAll("ELEVESCM1.txt", QString::fromUtf8(pupilList)));
        // NomElève names Tom whatever the labels show.
        f.w->showClass(klass);
        // The choice holds Tom. The pupil label is then set on its own, so it can differ from the
        // choice.
        choiceOf(f.w).choosePupil(QStringLiteral("Tom"));
        f.w->showPupilName(pupil);
        // Forced on, so the row can check whether the deletion turns it off.
        control<QPushButton>(f.w, "cmdJouer")->setEnabled(true);
        for (int i = 0; i < kMenus; ++i)
            f.menu(i)->setEnabled(true);
        // The answer given to the confirmation question.
        f.env.messages.confirmAnswers = {answer};

        // Triggered by object name, from the row's entry column.
        f.w->findChild<QAction *>(entry)->trigger();

        QStringList shown;
        for (const RecordingMessages::Box &box : f.env.messages.boxes)
            shown << box.kind + QStringLiteral(": ") + box.text;
        QCOMPARE(shown, boxes);
        QCOMPARE(control<QLabel>(f.w, "lblClasse")->text(), klassAfter);
        QCOMPARE(control<QLabel>(f.w, "lblNomElève")->text(), pupilAfter);
        QCOMPARE(control<QPushButton>(f.w, "cmdJouer")->isEnabled(), jouerAfter);
        for (const QString &name : gone)
            QVERIFY2(!f.env.files.exists(name), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(f.env.files.exists(name), qPrintable(name));
        for (int i = 0; i < kMenus; ++i) // locked again, whatever the answer
            QVERIFY2(!f.menu(i)->isEnabled(), kMenuNames[i]);
    }

    // Tom.txt becomes a folder holding a subfolder, so the deletion cannot remove it. It must then
    // stop, with one error, before touching the list or the labels.
    void undeletableResultsFileStopsTheDeletion()
    {
        Fixture f;
        f.env.files.remove("Tom.txt");
        // mkpath makes both levels at once, so Tom.txt is a folder that is not empty.
        QVERIFY(QDir(f.env.dir.path()).mkpath("Tom.txt/copie"));
        // The list's bytes before the deletion, for the comparison after it.
        const QByteArray list = f.env.bytes("ELEVESCM1.txt");
        f.choose(ClassAndPupil);
        control<QPushButton>(f.w, "cmdJouer")->setEnabled(true);
        control<QAction>(f.w, "mnuSupRésultElevChoisi")->setEnabled(true);
        control<QAction>(f.w, "mnuSupRésultElevChoisi")->trigger();

        const QStringList errors = f.env.messages.errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Tom.txt"), qPrintable(errors.first()));
        QCOMPARE(f.env.bytes("ELEVESCM1.txt"), list); // Tom stays in the list with his results
        QCOMPARE(control<QLabel>(f.w, "lblNomElève")->text(), QStringLiteral("Tom"));
        QCOMPARE(control<QLabel>(f.w, "lblClasse")->text(), QStringLiteral("CM1"));
        QVERIFY(control<QPushButton>(f.w, "cmdJouer")->isEnabled());
    }

    // A name also listed in another class keeps its results file, and the box says so.
    void sharedNameKeepsItsResults_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("klassAfter");
        // The pupil deletion keeps CM1 shown.
        QTest::addRow("deleting the pupil's results")
            << "mnuSupRésultElevChoisi"
            << "Les résultats de Tom ont été gardés, car TOM est aussi dans la liste des élèves de la classe "
               "CE1. Seul son nom a été retiré de la liste des élèves de la classe CM1."
            << "CM1";
        // The class deletion clears the class label.
        QTest::addRow("deleting the class's results")
            << "mnuSuppRésultatsElèves"
            << "Les résultats de ces élèves ont été gardés, car leur nom est aussi dans la liste des élèves "
               "d'une autre classe :\n- TOM (classe CE1)"
            << "";
    }
    // CE1's list names TOM in capitals, and the expected text reports TOM for the pupil Tom.
    // Tom.txt must stay, and the CE1 list must be left untouched.
    void sharedNameKeepsItsResults()
    {
        QFETCH(QString, entry);
        QFETCH(QString, told);
        QFETCH(QString, klassAfter);
        Fixture f;
        f.env.writeBytes("ELEVESCE1.txt", "TOM\r\n");
        f.choose(ClassAndPupil);
        control<QAction>(f.w, entry)->setEnabled(true);
        control<QAction>(f.w, entry)->trigger();

        // The fixture's confirmation answers are not set here, and the deletion goes on to report
        // what it kept.
        QCOMPARE(f.env.messages.boxes.size(), 2); // the question, then what was kept
        QCOMPARE(f.env.messages.boxes.last().kind, QStringLiteral("Rapidomath - Didora ruzoza"));
        QCOMPARE(f.env.messages.boxes.last().text, told);
        QVERIFY(f.env.files.exists("Tom.txt"));
        // The other class's list keeps its one line.
        QCOMPARE(f.env.files.readLines("ELEVESCE1.txt"), QStringList{"TOM"});
        QCOMPARE(control<QLabel>(f.w, "lblClasse")->text(), klassAfter);
        QCOMPARE(control<QLabel>(f.w, "lblNomElève")->text(), QString());
    }

    // A full disk: the copy into the trash, made before anything is deleted, fails; the box says
    // so, nothing is deleted, and Tom stays shown with "Jouer".
    void fullDiskDeletesNothing()
    {
        // The list is made long, then the deletion runs under a file size limit, and nothing may
        // change.
        Fixture f;
        f.choose(ClassAndPupil);
        control<QPushButton>(f.w, "cmdJouer")->setEnabled(true);
        control<QAction>(f.w, "mnuSupRésultElevChoisi")->setEnabled(true);
        // A list longer than the disk lets a file grow; the folder's lock file is not.
        QByteArray list = f.env.bytes("ELEVESCM1.txt");
        // Sixty extra lines, "Camarade 100" to "Camarade 159", so the list file is large.
        for (int i = 0; i < 60; ++i)
            list += "Camarade " + QByteArray::number(100 + i) + "\r\n";
        f.env.writeBytes("ELEVESCM1.txt", list);
        {
            // The limit holds only inside this block. The checks below run without it.
            FileSizeLimitGuard fullDisk(400);
            control<QAction>(f.w, "mnuSupRésultElevChoisi")->trigger();
        }
        const QStringList errors = f.env.messages.errors();
        QCOMPARE(errors.size(), 1);
        // The error must begin with the trash sentence and end by saying nothing was deleted. The
        // reason in between is not compared.
        QVERIFY2(errors.first().startsWith("La copie de ce qui allait être supprimé n'a pas pu être mise "
                                           "dans la corbeille (") &&
                     errors.first().endsWith(" : rien n'a été supprimé."),
                 qPrintable(errors.first()));
        QVERIFY(f.env.files.exists("Tom.txt"));
        // The list keeps every byte, the sixty extra lines included.
        QCOMPARE(f.env.bytes("ELEVESCM1.txt"), list);
        QCOMPARE(control<QLabel>(f.w, "lblNomElève")->text(), QStringLiteral("Tom"));
        QCOMPARE(control<QLabel>(f.w, "lblClasse")->text(), QStringLiteral("CM1"));
        QVERIFY(control<QPushButton>(f.w, "cmdJouer")->isEnabled());
    }
};

// Creates the QApplication that the widgets, dialogs and topLevelWidgets calls need, then runs
// every private slot.
QTEST_MAIN(TestTeacherWindow)
#include "tst_teacher_window.moc"
