// SPDX-License-Identifier: GPL-3.0-or-later
// Files the teacher may leave in any state: unreadable, read-only, or links out of the working
// folder. Each row works the assembled program through its menus and dialogs, without root's
// power to ignore file modes, and compares the bytes of the folder (and of the folder next to it)
// before and after: what was refused leaves every byte as it was, and nobody is kept in a dialog.
#include "assembly.h"
#include "celebration_controller.h"
#include "main_window.h"
#include "name_dialog.h"
#include "series_controller.h"
#include "simple_combo.h"
#include "test_env.h"
#include "window_controls.h"
#include "write_guards.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

/// Bytes by file name, relative to the working folder ("../dehors/x.txt" for the folder next to
/// it); "-> target" stands for a symbolic link and its target, "<gone>" for a file deleted.
using Files = QMap<QString, QByteArray>;

// The actions a row can run. Rows store an Action as an int column, and run() casts it back before
// prepare() and act() dispatch on it.
enum class Action {
    AddClass,
    ChooseClass,
    AddPupil,
    ChoosePupil,
    DeletePupil,
    DeleteClass,
    SetDefault,
    RemoveDefault,
    RecordSeries
};

/// The program's bytes for a text: Windows-1252.
QByteArray ansi(const char *utf8)
{
    // Expected file contents with accents go through the program's own encoder, so they compare
    // byte for byte with what the program writes.
    return TextFiles::encode(QString::fromUtf8(utf8));
}

// One results record in the program's form, with CRLF line ends. Each of the three pupils' results
// files starts as this record.
const QByteArray kRecord = " 7    Calcul\r\n  18   90   62  12/03/2024\r\n\r\n";
// A marker used only in the changes column: run() removes a name marked with it from the expected
// snapshot instead of giving it these bytes.
const QByteArray kGone = "<gone>";

/// What the folder holds before every row: two classes, Tom chosen in CM1 and set as default.
Files startingFolder()
{
    // DEFAUT.txt holds the default class, then the default pupil, one per line. Constructing the
    // program reads it back.
    return {{"CLASSES.txt", "CE1\r\nCM1\r\n"},
            {"ELEVESCE1.txt", ansi("Zoé\r\n")},
            {"ELEVESCM1.txt", ansi("Léa\r\nTom\r\n")},
            {"Léa.txt", kRecord},
            {"Tom.txt", kRecord},
            {"Zoé.txt", kRecord},
            {"DEFAUT.txt", "CM1\r\nTom\r\n"}};
}

// Builds a temporary tree with "travail" as the working folder and "dehors" beside it. It then
// assembles the main window over that folder, with a recording message service and seeded
// randomness.
class Program {
  public:
    explicit Program(const Files &setup)
    {
        QDir(m_env.dir.path()).mkpath(QStringLiteral("travail"));
        QDir(m_env.dir.path()).mkpath(QStringLiteral("dehors"));
        // A setup entry replaces the starting file of the same name or adds a new one. This is how
        // a row turns a list into a link or puts a file in "dehors".
        Files files = startingFolder();
        for (auto it = setup.cbegin(); it != setup.cend(); ++it)
            files[it.key()] = it.value();
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            put(it.key(), it.value());
        // The catalogue file is copied from the source tree because prepare() chooses catalogue
        // entry 7 for RecordSeries.
        QFile::copy(TestEnv::sourceDir() + QStringLiteral("/data/Fichier 7.txt"), path("Fichier 7.txt"));
        AppServices services = m_env.services();
        // The text files are rooted in "travail", and randomness is seeded with 7, so every row
        // plays the same series.
        services.files = &m_files;
        services.random = &m_random;
        m_window.reset(assembleMainWindow(services)); // restores CM1 and Tom from DEFAUT.txt
    }
    ~Program()
    {
        // The window goes first. Any dialog still on top is then deleted, so the next row starts
        // with none open. qobject_cast gives null for non-dialogs, and deleting null does nothing.
        m_window.reset();
        for (QWidget *top : QApplication::topLevelWidgets())
            delete qobject_cast<QDialog *>(top);
    }

    QString path(const QString &name) const { return QDir(m_files.directory()).filePath(name); }
    RapidomCalMen &window() { return *m_window; }
    RecordingMessages &messages() { return m_env.messages; }

    /// Every file of both folders, links as links.
    Files snapshot() const
    {
        Files files;
        const QDir work(m_files.directory());
        // The walk starts at the temporary root and so covers both folders. Names are taken
        // relative to "travail", so a file in "dehors" appears as "../dehors/x.txt".
        QDirIterator it(m_env.dir.path(), QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QString name = work.relativeFilePath(it.filePath());
            // The copies a deletion keeps in the trash are the trash's tests' business.
            if (name.startsWith(QStringLiteral("Corbeille/")))
                continue;
            if (it.fileInfo().isSymLink()) {
                // readlink does not end the target with a null byte, so only its returned size is
                // used. A failure (-1) records an empty target.
                char target[4096];
                const ssize_t size =
                    ::readlink(QFile::encodeName(it.filePath()).constData(), target, sizeof target);
                files[name] = "-> " + QByteArray(target, size < 0 ? 0 : size);
            } else {
                QFile file(it.filePath());
                // run() takes both snapshots outside the guard's scope, so "<unreadable>" only
                // shows up if a fault were left in place.
                files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
            }
        }
        return files;
    }

    /// Brings the program to just before the action.
    void prepare(Action action)
    {
        // Playing a series happens before the "before" snapshot and before any fault is set, so
        // only the recording at the series' end meets the fault.
        if (action == Action::RecordSeries) {
            m_window->chooseCatalogueEntry(7);
            control<QPushButton>(m_window, "cmdJouer")->click();
        }
    }

    void act(Action action)
    {
        switch (action) {
        case Action::AddClass:
            choose("mnuEntChoixClasse", QStringLiteral("CE2"), true);
            break;
        case Action::ChooseClass:
            choose("mnuEntChoixClasse", QStringLiteral("CM1"), false);
            break;
        case Action::AddPupil:
            choose("mnuEntChoixNomElev", QStringLiteral("Paul"), true);
            break;
        case Action::ChoosePupil:
            choose("mnuEntChoixNomElev", QStringLiteral("Tom"), false);
            break;
        case Action::DeletePupil:
            teacherEntry("mnuSupRésultElevChoisi");
            break;
        case Action::DeleteClass:
            teacherEntry("mnuSuppRésultatsElèves");
            break;
        case Action::SetDefault:
            teacherEntry("mnuEleveDefaut");
            break;
        case Action::RemoveDefault:
            teacherEntry("mnuEnleverEleveDefaut");
            break;
        case Action::RecordSeries:
            // Ending the series played in prepare() writes its result to the pupil's results file.
            // That write is the one the RecordSeries rows test.
            m_window->findChild<SeriesController *>()->FinDeSerie();
            // The greeting window closed: what the end of the series has to tell opens now.
            m_window->findChild<CelebrationController *>()->RemiseAZero();
            break;
        }
    }

    /// The open class or pupil dialog, if any.
    static NameDialog *openDialog()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Only a visible NameDialog counts. A hidden one left behind by an earlier step is not
            // returned.
            if (auto *dialog = qobject_cast<NameDialog *>(top); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

  private:
    void put(const QString &name, const QByteArray &content) const
    {
        // Parent folders are made first, so names such as "listes/cm1.txt" or "../dehors/x.txt"
        // can be written.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        if (content.startsWith("-> ")) {
            // The link target is used exactly as given, so a relative target resolves from the
            // link's own folder. A failing QVERIFY marks the row failed but only returns from put.
            QVERIFY(::symlink(content.mid(3).constData(), QFile::encodeName(path(name)).constData()) == 0);
            return;
        }
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    /// A name typed in the dialog the menu opens, added first when asked, then "OK".
    void choose(const char *menu, const QString &name, bool add)
    {
        control<QAction>(m_window, QString::fromUtf8(menu))->trigger();
        NameDialog *dialog = openDialog();
        QVERIFY(dialog);
        if (add) {
            // When adding, the name is typed and "Ajouter" is clicked. The name is typed again
            // before "OK" so that OK gets it whatever the add left in the combo.
            dialog->Combo1->setText(name);
            dialog->cmdAjouter->click();
        }
        dialog->Combo1->setText(name);
        dialog->cmdOK->click();
    }

    void teacherEntry(const char *entry)
    {
        auto *action = control<QAction>(m_window, QString::fromUtf8(entry));
        action->setEnabled(true); // as after the password
        action->trigger();
    }

    TestEnv m_env;
    // m_files is declared after m_env so that m_env.dir already exists when its path is taken.
    // Reordering these members breaks that.
    TextFiles m_files{m_env.dir.filePath(QStringLiteral("travail"))};
    SeededRandom m_random{7};
    std::unique_ptr<RapidomCalMen> m_window;
};

QString describe(const Files &files)
{
    QStringList lines;
    // Bytes are percent-encoded except for letters, digits and " ->/.<>", so line ends and
    // Windows-1252 bytes stay visible. For example, "CE1\r\n" reads "CE1%0D%0A".
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") +
                     QString::fromLatin1(it.value().toPercentEncoding(" ->/.<>"));
    return lines.join(QLatin1Char('\n'));
}

// Unreadable and ReadOnly set a guard on the row's faulty file. Link sets none and relies on the
// links the row's setup made.
enum class Fault { Unreadable, ReadOnly, Link };

void addColumns()
{
    QTest::addColumn<Files>("setup"); // changes to the starting folder
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("faulty"); // the file made unreadable or read-only
    QTest::addColumn<Files>("changes");  // what the action must change on disk, and nothing else
    // The beginnings of every box other than a confirmation, in the order shown, each as kind, ":
    // " and text.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("shown"); // class and pupil shown afterwards
}

const QString kErreur = QStringLiteral("Erreur: ");
const QString kNothingDeleted = QStringLiteral(" : rien n'a été supprimé.");

} // namespace

Q_DECLARE_METATYPE(Files)

class TestFileFaults : public QObject {
    Q_OBJECT

    void run(Fault fault)
    {
        QFETCH(Files, setup);
        QFETCH(int, action);
        QFETCH(QString, faulty);
        QFETCH(Files, changes);
        QFETCH(QStringList, boxes);
        QFETCH(QString, shown);

        Program program(setup);
        program.prepare(Action(action));
        const Files before = program.snapshot();
        {
            // The guard is scoped to act() alone. File modes are restored before the "after"
            // snapshot reads both folders.
            std::unique_ptr<PermissionGuard> guard;
            if (fault == Fault::Unreadable)
                guard = std::make_unique<UnreadableGuard>(program.path(faulty));
            else if (fault == Fault::ReadOnly)
                guard = std::make_unique<ReadOnlyGuard>(program.path(faulty));
            CapabilityGuard noOverride; // a link needs no mode: root's power goes all the same
            program.act(Action(action));
        }
        const Files after = program.snapshot();

        // The row lists only what the action may change. Everything else must keep the bytes it
        // had before.
        Files expected = before;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value() == kGone)
                expected.remove(it.key());
            else
                expected[it.key()] = it.value();
        }
        QVERIFY2(after == expected,
                 qPrintable(QStringLiteral("before:\n%1\nafter:\n%2\nexpected:\n%3")
                                .arg(describe(before), describe(after), describe(expected))));

        QStringList told;
        for (const RecordingMessages::Box &box : program.messages().boxes) {
            // Confirmation boxes are left out, so rows list only the errors and messages the
            // action reports.
            if (box.kind != QLatin1String("Confirmation"))
                told << box.kind + QStringLiteral(": ") + box.text;
        }
        QCOMPARE(told.size(), boxes.size());
        // The count of boxes must match exactly, but each box only has to begin with the row's
        // text.
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(told.at(i).startsWith(boxes.at(i)), qPrintable(told.at(i)));

        // Nobody is kept in a dialog, and the labels say what happened.
        QVERIFY(!Program::openDialog());
        // A window left disabled would mean a dialog still held the program, even if no NameDialog
        // is visible.
        QVERIFY(program.window().isEnabled());
        // Shown as "class/pupil". An empty pupil label gives, for example, "CE2/".
        QCOMPARE(control<QLabel>(program.window(), "lblClasse")->text() + QLatin1Char('/') +
                     control<QLabel>(program.window(), "lblNomElève")->text(),
                 shown);
    }

  private slots:
    void unreadableFile_data()
    {
        addColumns();
        const QString unread = QStringLiteral("Le fichier %1 n'a pas pu être lu") + kNothingDeleted;
        // With CLASSES.txt unreadable, adding CE2 warns twice, once on reading and once on saving.
        // The class is still chosen, no pupil is shown, and no byte changes.
        QTest::addRow("class list, a class added")
            << Files{} << int(Action::AddClass) << "CLASSES.txt" << Files{}
            << QStringList{kErreur + "Le fichier CLASSES.txt existe mais n'a pas pu être lu : la liste est "
                                     "vide ici, "
                                     "et ce fichier ne sera pas modifié.",
                           kErreur + "La liste des classes n'a pas pu être enregistrée : le fichier "
                                     "CLASSES.txt n'a "
                                     "pas pu être lu. La classe est choisie quand même"}
            << "CE2/";
        QTest::addRow("pupil list, a pupil added")
            << Files{} << int(Action::AddPupil) << "ELEVESCM1.txt" << Files{}
            << QStringList{kErreur + "Le fichier ELEVESCM1.txt existe mais n'a pas pu être lu",
                           kErreur +
                               "La liste des élèves n'a pas pu être enregistrée : le fichier ELEVESCM1.txt "
                               "n'a pas pu être lu. Ton nom est choisi quand même"}
            << "CM1/Paul";
        // Deleting refuses as soon as any list it must rewrite cannot be read, and the chosen
        // class and pupil stay shown.
        QTest::addRow("pupil list, deleting the pupil")
            << Files{} << int(Action::DeletePupil) << "ELEVESCM1.txt" << Files{}
            << QStringList{kErreur + unread.arg("ELEVESCM1.txt")} << "CM1/Tom";
        QTest::addRow("pupil list, deleting the class")
            << Files{} << int(Action::DeleteClass) << "ELEVESCM1.txt" << Files{}
            << QStringList{kErreur + unread.arg("ELEVESCM1.txt")} << "CM1/Tom";
        QTest::addRow("class list, deleting the class")
            << Files{} << int(Action::DeleteClass) << "CLASSES.txt" << Files{}
            << QStringList{kErreur + unread.arg("CLASSES.txt")} << "CM1/Tom";
        // Whether Tom is also a pupil of CE1 cannot be told: his results stay.
        QTest::addRow("another class's pupil list, deleting the pupil")
            << Files{} << int(Action::DeletePupil) << "ELEVESCE1.txt" << Files{}
            << QStringList{kErreur + unread.arg("ELEVESCE1.txt")} << "CM1/Tom";
        // Deleting needs no reading.
        // What cannot be read cannot be kept in the trash: nothing is deleted, and the box says why.
        QTest::addRow("results file, deleting the pupil")
            << Files{} << int(Action::DeletePupil) << "Tom.txt" << Files{}
            << QStringList{kErreur +
                           "La copie de ce qui allait être supprimé n'a pas pu être mise dans la "
                           "corbeille (le fichier Tom.txt n'a pas pu être lu)" +
                           kNothingDeleted}
            << "CM1/Tom";
        // Removing the default needs no reading. DEFAUT.txt is deleted even when unreadable, and
        // no box is shown.
        QTest::addRow("default pupil, removing the default")
            << Files{} << int(Action::RemoveDefault) << "DEFAUT.txt" << Files{{"DEFAUT.txt", kGone}}
            << QStringList{} << "CM1/Tom";
    }
    void unreadableFile() { run(Fault::Unreadable); }

    void readOnlyFile_data()
    {
        addColumns();
        const QString readOnly = QStringLiteral("Le fichier %1 est en lecture seule") + kNothingDeleted;
        QTest::addRow("class list, a class added")
            << Files{} << int(Action::AddClass) << "CLASSES.txt" << Files{}
            << QStringList{kErreur +
                           "La liste des classes n'a pas pu être enregistrée : le fichier CLASSES.txt est "
                           "en lecture seule. La classe est choisie quand même, mais elle ne sera plus "
                           "dans la liste la prochaine fois."}
            << "CE2/";
        // Choosing a class already listed writes nothing, even with the list out of order. A
        // read-only CLASSES.txt therefore brings no box.
        QTest::addRow("class list out of order, a listed class chosen")
            << Files{{"CLASSES.txt", "CM1\r\nCE1\r\n"}} << int(Action::ChooseClass) << "CLASSES.txt"
            << Files{} << QStringList{} << "CM1/";
        QTest::addRow("pupil list, a pupil added")
            << Files{} << int(Action::AddPupil) << "ELEVESCM1.txt" << Files{}
            << QStringList{kErreur +
                           "La liste des élèves n'a pas pu être enregistrée : le fichier ELEVESCM1.txt "
                           "est en lecture seule. Ton nom est choisi quand même, mais il ne sera plus "
                           "dans la liste la prochaine fois."}
            << "CM1/Paul";
        QTest::addRow("pupil list out of order, a listed pupil chosen")
            << Files{{"ELEVESCM1.txt", ansi("Tom\r\nLéa\r\n")}} << int(Action::ChoosePupil) << "ELEVESCM1.txt"
            << Files{} << QStringList{} << "CM1/Tom";
        QTest::addRow("results file, deleting the pupil")
            << Files{} << int(Action::DeletePupil) << "Tom.txt" << Files{}
            << QStringList{kErreur + readOnly.arg("Tom.txt")} << "CM1/Tom";
        QTest::addRow("pupil list, deleting the pupil")
            << Files{} << int(Action::DeletePupil) << "ELEVESCM1.txt" << Files{}
            << QStringList{kErreur + readOnly.arg("ELEVESCM1.txt")} << "CM1/Tom";
        QTest::addRow("class list, deleting the class")
            << Files{} << int(Action::DeleteClass) << "CLASSES.txt" << Files{}
            << QStringList{kErreur + readOnly.arg("CLASSES.txt")} << "CM1/Tom";
        // One read-only results file of another pupil is enough to stop the whole class deletion.
        QTest::addRow("another pupil's results, deleting the class")
            << Files{} << int(Action::DeleteClass) << "Léa.txt" << Files{}
            << QStringList{kErreur + readOnly.arg("Léa.txt")} << "CM1/Tom";
        // The class keeps Léa: the class list is not to be touched, so its mark does not matter.
        QTest::addRow("class list, deleting a pupil who leaves another")
            << Files{} << int(Action::DeletePupil) << "CLASSES.txt"
            << Files{{"Tom.txt", kGone}, {"ELEVESCM1.txt", ansi("Léa\r\n")}} << QStringList{} << "CM1/";
        QTest::addRow("default pupil, removing the default")
            << Files{} << int(Action::RemoveDefault) << "DEFAUT.txt" << Files{}
            << QStringList{kErreur +
                           "L'élève par défaut n'a pas pu être enlevé : le fichier DEFAUT.txt est en "
                           "lecture seule !"}
            << "CM1/Tom";
        QTest::addRow("default pupil, setting the default")
            << Files{} << int(Action::SetDefault) << "DEFAUT.txt" << Files{}
            << QStringList{kErreur +
                           "L'élève par défaut n'a pas pu être enregistré : le fichier DEFAUT.txt est en "
                           "lecture seule !"}
            << "CM1/Tom";
    }
    void readOnlyFile() { run(Fault::ReadOnly); }

    void linkedFile_data()
    {
        addColumns();
        const QString link =
            QStringLiteral("le fichier %1 est un lien vers un fichier hors du dossier de travail");
        // The same text with a capital letter, for the box that begins with it.
        const QString outside = QLatin1Char('L') + link.mid(1);
        const QByteArray theirs = "not the program's\r\n";
        // Link rows name no faulty file: the fault is the link itself. The file in "dehors" must
        // keep its bytes.
        QTest::addRow("class list led outside, a class added")
            << Files{{"CLASSES.txt", "-> ../dehors/classes.txt"}, {"../dehors/classes.txt", "CE1\r\nCM1\r\n"}}
            << int(Action::AddClass) << "" << Files{}
            << QStringList{kErreur +
                           "La liste des classes n'a pas pu être enregistrée : " + link.arg("CLASSES.txt")}
            << "CE2/";
        QTest::addRow("pupil list led outside, a pupil added")
            << Files{{"ELEVESCM1.txt", "-> ../dehors/eleves.txt"}, {"../dehors/eleves.txt", "Tom\r\n"}}
            << int(Action::AddPupil) << "" << Files{}
            << QStringList{kErreur +
                           "La liste des élèves n'a pas pu être enregistrée : " + link.arg("ELEVESCM1.txt")}
            << "CM1/Paul";
        // A link that stays in the folder is followed as before.
        QTest::addRow("pupil list led inside the folder, a pupil added")
            << Files{{"ELEVESCM1.txt", "-> listes/cm1.txt"}, {"listes/cm1.txt", "Tom\r\n"}}
            << int(Action::AddPupil) << "" << Files{{"listes/cm1.txt", "Paul\r\nTom\r\n"}} << QStringList{}
            << "CM1/Paul";
        // The result is refused at the link, the outside file keeps its bytes, and the box says
        // the result is kept on this computer.
        QTest::addRow("results file led outside, a series recorded")
            << Files{{"Tom.txt", "-> ../dehors/tom.txt"}, {"../dehors/tom.txt", theirs}}
            << int(Action::RecordSeries) << "" << Files{}
            << QStringList{kErreur + "Un résultat n'a pas pu être enregistré dans le fichier \"Tom.txt\" : " +
                           link.arg("Tom.txt") + ". Il est gardé sur cet ordinateur"}
            << "CM1/Tom";
        QTest::addRow("results file led outside, deleting the pupil")
            << Files{{"Tom.txt", "-> ../dehors/tom.txt"}, {"../dehors/tom.txt", theirs}}
            << int(Action::DeletePupil) << "" << Files{}
            << QStringList{kErreur + outside.arg("Tom.txt") + kNothingDeleted} << "CM1/Tom";
        QTest::addRow("pupil list led outside, deleting the class")
            << Files{{"ELEVESCM1.txt", "-> ../dehors/eleves.txt"}, {"../dehors/eleves.txt", "Tom\r\n"}}
            << int(Action::DeleteClass) << "" << Files{}
            << QStringList{kErreur + outside.arg("ELEVESCM1.txt") + kNothingDeleted} << "CM1/Tom";
        QTest::addRow("default pupil led outside, setting the default")
            << Files{{"DEFAUT.txt", "-> ../dehors/defaut.txt"}, {"../dehors/defaut.txt", "CM1\r\nTom\r\n"}}
            << int(Action::SetDefault) << "" << Files{}
            << QStringList{kErreur +
                           "L'élève par défaut n'a pas pu être enregistré : " + link.arg("DEFAUT.txt") + " !"}
            << "CM1/Tom";
        QTest::addRow("default pupil led outside, removing the default")
            << Files{{"DEFAUT.txt", "-> ../dehors/defaut.txt"}, {"../dehors/defaut.txt", "CM1\r\nTom\r\n"}}
            << int(Action::RemoveDefault) << "" << Files{}
            << QStringList{kErreur + "L'élève par défaut n'a pas pu être enlevé : " + link.arg("DEFAUT.txt") +
                           " !"}
            << "CM1/Tom";
    }
    void linkedFile() { run(Fault::Link); }
};

// QTEST_MAIN gives a full application here, because the program's windows and dialogs are built
// and clicked.
QTEST_MAIN(TestFileFaults)
#include "tst_file_faults.moc"
