// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_dialog.h"
#include "folder_lock.h"
#include "import_window.h"
#include "message_service.h"
#include "pupil_dialog.h"
#include "safe_names.h"
#include "simple_combo.h"
#include "test_env.h"
#include "trash_window.h"
#include "ui_kit.h"
#include "write_guards.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <sys/stat.h>

namespace {
// The geometry tables are in twips. ui::px converts each of x, y, width and height.
QRect pixels(const QRect &twips)
{
    return {ui::px(twips.x()), ui::px(twips.y()), ui::px(twips.width()), ui::px(twips.height())};
}

using Dossier = QMap<QString, QByteArray>;

/// Every file of the folder with its bytes.
Dossier snapshot(const QString &chemin)
{
    // Hidden files are included, so a file whose name starts with a dot also counts in the
    // comparison. A file that cannot be opened is recorded as "?".
    Dossier dossier;
    const QDir dir(chemin);
    for (const QString &nom : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile fichier(dir.filePath(nom));
        dossier[nom] = fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("?");
    }
    return dossier;
}

// Labels and buttons give their own text. Any other control named in the tables is the
// SimpleCombo.
QString widgetText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *bouton = qobject_cast<QPushButton *>(w))
        return bouton->text();
    return qobject_cast<SimpleCombo *>(w)->text();
}
} // namespace

// Each test gets a fresh TestEnv from init(). cleanup() drops the dialog first, then the
// environment it was built from.
class TestNameDialogs : public QObject {
    Q_OBJECT
  private:
    // m_env is the folder, the files and the recorded message boxes for one test.
    std::unique_ptr<TestEnv> m_env;
    // m_dialogue is kept as the shared NameDialog base, so one helper can drive either dialog.
    std::unique_ptr<NameDialog> m_dialogue;

    // Builds CM1's pupil dialog or the class dialog, then shows and activates it. Key clicks need
    // an active window; if activation fails, only a warning is given.
    NameDialog *openDialog(bool eleves)
    {
        if (eleves)
            m_dialogue = std::make_unique<frmEntChoixNomElev>("CM1", m_env->files, m_env->messages);
        else
            m_dialogue = std::make_unique<frmEntreeChoixClasse>(m_env->files, m_env->messages);
        m_dialogue->show();
        QApplication::setActiveWindow(m_dialogue.get());
        if (!QTest::qWaitForWindowActive(m_dialogue.get()))
            qWarning("dialog not active");
        return m_dialogue.get();
    }
    // This is the text field of the combo, where names are typed.
    QLineEdit *edition() const { return m_dialogue->Combo1->edition(); }
    // Clicks the centre of the row, in the list viewport's coordinates, as a user would.
    void clickEntry(int ligne)
    {
        QListWidget *liste = m_dialogue->Combo1->list();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(ligne)).center());
    }
    // Focus goes to the field first, so the typed keys reach it. The characters are added to what
    // the field holds.
    void typeName(const QString &nom)
    {
        edition()->setFocus();
        QTest::keyClicks(edition(), nom);
    }
    // Buttons are found by objectName: "cmdOK", "cmdAjouter", and so on.
    QPushButton *button(const char *nom) const { return m_dialogue->findChild<QPushButton *>(nom); }

  private slots:
    // A new environment for each test keeps files and message boxes from leaking between tests.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        m_dialogue.reset();
        m_env.reset();
    }

    void controlsHaveTheirPlacesTextsAndTips_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("nom");
        // "twips" is the expected position and size in twips.
        QTest::addColumn<QRect>("twips");
        // "texte" is the caption.
        QTest::addColumn<QString>("texte");
        // "bulle" is the tooltip. An empty string means none.
        QTest::addColumn<QString>("bulle");
        const QString tapeTonNom = "Tape ton nom à côté de Nouveau ou clique dans la liste.";
        const QString effacer = "Clique ici pour effacer la case d'à côté.";
        const QString ajouter = "Clique ici pour ajouter ton nom dans la liste.";
        const QString retour = "Clique ici pour retourner au jeu.";
        // The class dialog's instructions are in Label1, and the pupil dialog's in Label2.
        QTest::addRow("class Label1") << false << "Label1" << QRect(480, 240, 5295, 855)
                                      << "Si le nom de la classe n'est pas dans la liste, cliquez sur le "
                                         "bouton Nouvelle classe ; tapez le nom "
                                         "de la classe dans la case vide ; cliquez ensuite sur Ajouter."
                                      << "";
        QTest::addRow("class Combo1")
            << false << "Combo1" << QRect(2280, 1320, 1215, 2175) << "" << tapeTonNom;
        QTest::addRow("class Label3") << false << "Label3" << QRect(360, 1680, 1815, 1815)
                                      << "Cliquez ici sur le nom de la classe ; au besoin, faites défiler "
                                         "la liste en utilisant les flèches."
                                      << "";
        QTest::addRow("class cmdNouvelle")
            << false << "cmdNouvelle" << QRect(3840, 1320, 1935, 495) << "&Nouvelle classe" << effacer;
        QTest::addRow("class cmdAjouter")
            << false << "cmdAjouter" << QRect(4080, 2160, 1455, 495) << "&Ajouter" << ajouter;
        QTest::addRow("class cmdOK") << false << "cmdOK" << QRect(4080, 3000, 1455, 495) << "&OK" << retour;
        QTest::addRow("class Label4")
            << false << "Label4" << QRect(1320, 3600, 3135, 375) << "Cliquez enfin sur OK."
            << "";
        QTest::addRow("pupil Label2") << true << "Label2" << QRect(540, 240, 5175, 855)
                                      << "Si tu es un nouvel élève, clique sur le bouton Nouveau ; tape ton "
                                         "prénom et ton nom de famille dans "
                                         "la case vide ; clique ensuite sur Ajouter."
                                      << "";
        QTest::addRow("pupil Combo1")
            << true << "Combo1" << QRect(1800, 1320, 2535, 2175) << "" << tapeTonNom;
        QTest::addRow("pupil Label3")
            << true << "Label3" << QRect(120, 1680, 1575, 1815)
            << "Clique ici sur ton nom. Au besoin, fais défiler la liste en utilisant les flèches."
            << "";
        QTest::addRow("pupil cmdNouveau")
            << true << "cmdNouveau" << QRect(4560, 1320, 1455, 495) << "&Nouveau" << effacer;
        QTest::addRow("pupil cmdAjouter")
            << true << "cmdAjouter" << QRect(4560, 2160, 1455, 495) << "&Ajouter" << ajouter;
        QTest::addRow("pupil cmdOK") << true << "cmdOK" << QRect(4560, 3000, 1455, 495) << "&OK" << retour;
        QTest::addRow("pupil Label4")
            << true << "Label4" << QRect(1560, 3600, 3135, 375) << "Clique enfin sur OK."
            << "";
    }
    // Each control must be in place, with its text, tooltip and font.
    void controlsHaveTheirPlacesTextsAndTips()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, nom);
        QFETCH(QRect, twips);
        QFETCH(QString, texte);
        QFETCH(QString, bulle);
        openDialog(eleves);
        auto *control = m_dialogue->findChild<QWidget *>(nom);
        QVERIFY(control);
        // The geometry must be exactly the converted twips, with no layout moving it.
        QCOMPARE(control->geometry(), pixels(twips));
        QCOMPARE(::widgetText(control), texte);
        QCOMPARE(control->toolTip(), bulle);
        QCOMPARE(control->font().family(), "Times New Roman");
        QCOMPARE(control->font().pointSize(), 12);
        // Only labels are bold.
        QCOMPARE(control->font().bold(), qobject_cast<QLabel *>(control) != nullptr);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // Label4 is in dark red and the other labels in purple. All labels have the same light
            // green background.
            const QColor encre = nom == "Label4" ? QColor(0xC0, 0x00, 0x00) : QColor(0x80, 0x00, 0x80);
            QCOMPARE(label->palette().color(QPalette::WindowText), encre);
            QCOMPARE(label->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
            // Only Label3 is aligned left.
            QCOMPARE(bool(label->alignment() & Qt::AlignLeft), nom == "Label3");
            // heightForWidth gives the height that the wrapped text needs. It must fit in the
            // label.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), "the text does not fit");
        }
    }

    void windowsHaveTheirCaptionsColoursAndNoCloseBox_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QColor>("fond");
        // The object name keeps the accented "é" of the class dialog's form name.
        QTest::addRow("class") << false << "frmEntréeChoixClasse"
                               << "Entrée et choix de la classe" << QSize(6210, 4095)
                               << QColor(0x00, 0xFF, 0x00);
        // Five blanks separate the caption from the class name.
        QTest::addRow("pupil, five blanks before the class")
            << true << "frmEntChoixNomElev"
            << "Entrée et choix des élèves     CM1" << QSize(6255, 4020) << QColor(0xC0, 0xFF, 0xC0);
    }
    void windowsHaveTheirCaptionsColoursAndNoCloseBox()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, nom);
        QFETCH(QString, titre);
        QFETCH(QSize, twips);
        QFETCH(QColor, fond);
        openDialog(eleves);
        QCOMPARE(m_dialogue->objectName(), nom);
        QCOMPARE(m_dialogue->windowTitle(), titre);
        // The size is fixed: it matches the converted twips, and the minimum equals the maximum.
        QCOMPARE(m_dialogue->size(), QSize(ui::px(twips.width()), ui::px(twips.height())));
        QCOMPARE(m_dialogue->minimumSize(), m_dialogue->maximumSize());
        QCOMPARE(m_dialogue->palette().color(QPalette::Window), fond);
        const Qt::WindowFlags flags = m_dialogue->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        // The window has no close box, system menu or minimize/maximize buttons.
        QVERIFY(
            !(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE((flags & Qt::WindowType_Mask) == Qt::Tool,
                 !eleves); // the class dialog has no task bar entry
    }

    void tabOrderStartsInTheComboBox_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QStringList>("ordre");
        // After four tabs, the focus is back in the field. The class dialog starts at cmdNouvelle
        // and the pupil dialog at cmdAjouter.
        QTest::addRow("class") << false << QStringList{"cmdNouvelle", "cmdAjouter", "cmdOK", "edition"};
        QTest::addRow("pupil") << true << QStringList{"cmdAjouter", "cmdOK", "cmdNouveau", "edition"};
    }
    void tabOrderStartsInTheComboBox()
    {
        QFETCH(bool, eleves);
        QFETCH(QStringList, ordre);
        openDialog(eleves);
        // The focus is in the text field as soon as the dialog opens.
        QCOMPARE(QApplication::focusWidget(), edition());
        QStringList suivis;
        // Presses Tab once for each expected stop and records where the focus lands.
        for (int i = 0; i < ordre.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            suivis << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(suivis, ordre);
    }

    void classCreatedFromNothing()
    {
        openDialog(false);
        QSignalSpy choisi(m_dialogue.get(), &NameDialog::nomChoisi);
        QSignalSpy fini(m_dialogue.get(), &QDialog::finished);
        // "Ajouter" puts the typed name in the list and empties the field, but writes nothing.
        typeName("CM1");
        button("cmdAjouter")->click();
        QCOMPARE(edition()->text(), "");
        QCOMPARE(m_dialogue->Combo1->entries(), QStringList{"CM1"});
        QVERIFY(!m_env->files.exists("CLASSES.txt")); // only "OK" writes
        // Clicking the entry is what chooses it: the field then holds the name.
        clickEntry(0);
        QCOMPARE(edition()->text(), "CM1");
        button("cmdOK")->click();
        QCOMPARE(m_env->messages.boxes.size(), 0);
        // "OK" writes the list, with each name on a CR LF line.
        QCOMPARE(m_env->bytes("CLASSES.txt"), QByteArray("CM1\r\n"));
        QCOMPARE(choisi.size(), 1);
        // The signal carries the chosen name.
        QCOMPARE(choisi.first().first().toString(), "CM1");
        QCOMPARE(fini.size(), 1);
        QVERIFY(!m_dialogue->isVisible());
    }

    // "Ajouter" empties the field, so "OK" right after it has no name chosen. It shows the error,
    // stays open and writes nothing.
    void addButtonEmptiesTheFieldSoOkNeedsAClick()
    {
        openDialog(false);
        typeName("CM2");
        button("cmdAjouter")->click();
        button("cmdOK")->click();
        QCOMPARE(m_env->messages.errors(), QStringList{"Tu n'as pas cliqué sur le nom de ta classe !"});
        QVERIFY(m_dialogue->isVisible());
        QVERIFY(!m_env->files.exists("CLASSES.txt"));
    }

    void enterPressesNewButtonAndEscapePressesOk_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("refus");
        QTest::addRow("class") << false << "Tu n'as pas cliqué sur le nom de ta classe !";
        QTest::addRow("pupil") << true << "Tu n'as pas cliqué sur ton nom !";
    }
    void enterPressesNewButtonAndEscapePressesOk()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, refus);
        // The list is given an entry here. With an empty list, Escape would leave instead (see the
        // next test).
        m_env->writeBytes(eleves ? "ELEVESCM1.txt" : "CLASSES.txt", "CE1\r\n");
        openDialog(eleves);
        typeName("Paul");
        // Return acts as the "Nouveau" button: the field empties and keeps the focus.
        QTest::keyClick(edition(), Qt::Key_Return);
        QCOMPARE(edition()->text(), "");
        QCOMPARE(QApplication::focusWidget(), edition());
        // Escape acts as "OK". With nothing chosen, it shows the refusal and the dialog stays.
        QTest::keyClick(edition(), Qt::Key_Escape);
        QCOMPARE(m_env->messages.errors(), QStringList{refus});
        QVERIFY(m_dialogue->isVisible());
    }

    // Nothing to choose in an empty list: Escape leaves, and only there.
    void escapeLeavesOnlyAnEmptyList_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QByteArray>("liste"); // the list file, empty for none
        QTest::addColumn<QString>("ajoute");   // a name added in the dialog first
        QTest::addColumn<QString>("refus");    // the "Erreur" box of Escape, "" when it leaves
        const QString classe = "Tu n'as pas cliqué sur le nom de ta classe !";
        const QString eleve = "Tu n'as pas cliqué sur ton nom !";
        // QByteArray() is null and means "write no file". QByteArray("") is empty but not null and
        // means "write an empty file".
        QTest::addRow("class, no list file") << false << QByteArray() << ""
                                             << "";
        QTest::addRow("class, empty list file") << false << QByteArray("") << ""
                                                << "";
        // A name added only in the dialog makes the list non-empty, so Escape refuses to leave.
        QTest::addRow("class, a class added") << false << QByteArray() << "CM1" << classe;
        QTest::addRow("class, a listed class") << false << QByteArray("CM1\r\n") << "" << classe;
        QTest::addRow("pupil, no list file") << true << QByteArray() << ""
                                             << "";
        QTest::addRow("pupil, a pupil added") << true << QByteArray() << "Paul" << eleve;
        QTest::addRow("pupil, a listed pupil") << true << QByteArray("Paul\r\n") << "" << eleve;
    }
    void escapeLeavesOnlyAnEmptyList()
    {
        QFETCH(bool, eleves);
        QFETCH(QByteArray, liste);
        QFETCH(QString, ajoute);
        QFETCH(QString, refus);
        const QString fichier = eleves ? "ELEVESCM1.txt" : "CLASSES.txt";
        // isNull, not isEmpty, so the empty-file row still writes a file.
        if (!liste.isNull())
            m_env->writeBytes(fichier, liste);
        openDialog(eleves);
        QSignalSpy choisi(m_dialogue.get(), &NameDialog::nomChoisi);
        QSignalSpy fini(m_dialogue.get(), &QDialog::finished);
        if (!ajoute.isEmpty()) {
            typeName(ajoute);
            button("cmdAjouter")->click();
        }
        QTest::keyClick(edition(), Qt::Key_Escape);
        QCOMPARE(choisi.size(), 0);
        // Escape writes nothing: the bytes are as they were.
        QCOMPARE(m_env->bytes(fichier), liste);
        // A file exists afterwards only if one was written beforehand. Escape never creates one.
        QCOMPARE(m_env->files.exists(fichier), !liste.isNull());
        if (refus.isEmpty()) {
            QCOMPARE(m_env->messages.boxes.size(), 0);
            QCOMPARE(fini.size(), 1);
            // Leaving with Escape rejects the dialog, and the nomChoisi signal is never emitted.
            QCOMPARE(fini.first().first().toInt(), int(QDialog::Rejected));
            QVERIFY(!m_dialogue->isVisible());
        } else {
            QCOMPARE(m_env->messages.errors(), QStringList{refus});
            QCOMPARE(fini.size(), 0);
            QVERIFY(m_dialogue->isVisible());
        }
    }

    // A name added and chosen in the dialog, in a folder where CM1 lists Paul and a pupil named
    // ELEVESCE1: the folder after, byte for byte. A refused name leaves every byte as it was.
    void namesReachTheFolderOnlyWhenTheirFileIsSafe_data()
    {
        QTest::addColumn<bool>("eleves"); // the pupil dialog of CM1, or the class dialog
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("fichier"); // the list file that changes, "" when none does
        QTest::addColumn<QByteArray>("apres");
        QTest::addColumn<QString>("refus");
        const QString reserve = safeNames::refusalMessage(safeNames::Verdict::Reserved);
        // Accepted classes are written sorted into the list: "CM1" before "Fichiers", and "Classes
        // A" before "CM1".
        QTest::addRow("class Fichiers") << false << "Fichiers"
                                        << "CLASSES.txt" << QByteArray("CM1\r\nFichiers\r\n") << "";
        QTest::addRow("class Classes A") << false << "Classes A"
                                         << "CLASSES.txt" << QByteArray("Classes A\r\nCM1\r\n") << "";
        QTest::addRow("class Eleves CM2") << false << "Eleves CM2"
                                          << "CLASSES.txt" << QByteArray("CM1\r\nEleves CM2\r\n") << "";
        // A class named "CON" is accepted: its own file would be "ELEVESCON.txt".
        QTest::addRow("class CON") << false << "CON"
                                   << "CLASSES.txt" << QByteArray("CM1\r\nCON\r\n") << "";
        // CM1 lists a pupil "ELEVESCE1", whose results "ELEVESCE1.txt" would be the list of a
        // class CE1.
        QTest::addRow("class whose list is a pupil's results")
            << false << "CE1"
            << "" << QByteArray() << safeNames::refusalMessage(safeNames::Verdict::PupilResults);
        // "Eleves Martin" sorts before "ELEVESCE1": ignoring case, the blank after "eleves" comes
        // before "c".
        QTest::addRow("pupil whose surname begins with Eleves")
            << true << "Eleves Martin"
            << "ELEVESCM1.txt" << QByteArray("Eleves Martin\r\nELEVESCE1\r\nPaul\r\n") << "";
        // In CM1's own dialog, "elevescm1" would have CM1's pupil list as results.
        QTest::addRow("pupil named like the class's list") << true << "elevescm1"
                                                           << "" << QByteArray() << reserve;
        QTest::addRow("pupil named like a device") << true << "Nul"
                                                   << "" << QByteArray() << reserve;
        QTest::addRow("pupil named like a description") << true << "FICHIER 12"
                                                        << "" << QByteArray() << reserve;
    }
    // Compares the whole folder afterwards with what it held, changed only in "fichier".
    void namesReachTheFolderOnlyWhenTheirFileIsSafe()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, nom);
        QFETCH(QString, fichier);
        QFETCH(QByteArray, apres);
        QFETCH(QString, refus);
        m_env->writeBytes("CLASSES.txt", "CM1\r\n");
        m_env->writeBytes("ELEVESCM1.txt", "ELEVESCE1\r\nPaul\r\n");
        // This is Paul's results file, which a clashing name could overwrite.
        m_env->writeBytes("Paul.txt", " 7 Ajouter 9\r\n  18   90   62  12/03/2024\r\n\r\n");
        // The expected folder is the current one, with only the list file replaced.
        Dossier attendu = snapshot(m_env->dir.path());
        if (!fichier.isEmpty())
            attendu[fichier] = apres;
        openDialog(eleves);
        QSignalSpy choisi(m_dialogue.get(), &NameDialog::nomChoisi);
        typeName(nom);
        button("cmdAjouter")->click();
        // A refused name shows its error as soon as "Ajouter" is clicked.
        QCOMPARE(m_env->messages.errors(), refus.isEmpty() ? QStringList() : QStringList{refus});
        if (refus.isEmpty()) {
            // The field was emptied by "Ajouter", so the name is typed again for "OK" to choose
            // it.
            typeName(nom);
            button("cmdOK")->click();
            QCOMPARE(choisi.size(), 1);
        }
        // Any stray file, such as a lock left behind, would also make this fail.
        QCOMPARE(snapshot(m_env->dir.path()), attendu);
    }

    // Paul is listed in CE2: adding him to CM1 would give two children one results file.
    void addButtonAsksBeforeAddingAPupilOfAnotherClass_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::addRow("Oui") << true;
        QTest::addRow("Non") << false;
    }
    void addButtonAsksBeforeAddingAPupilOfAnotherClass()
    {
        QFETCH(bool, oui);
        // Paul is listed in CE2, and the dialog belongs to CM1.
        m_env->writeBytes("CLASSES.txt", "CE2\r\nCM1\r\n");
        m_env->writeBytes("ELEVESCE2.txt", "Paul\r\n");
        openDialog(true);
        // The recorded service answers the next yes/no question with this value.
        m_env->messages.confirmAnswers = {oui};
        // "PAUL" matches "Paul" without regard to case, which is what triggers the question.
        typeName("PAUL");
        button("cmdAjouter")->click();
        QCOMPARE(m_env->messages.boxes.size(), 1);
        const RecordingMessages::Box question = m_env->messages.boxes.first();
        QCOMPARE(question.kind, "Confirmation");
        QVERIFY(question.yesNo);
        QCOMPARE(question.text,
                 "PAUL est déjà élève de la classe CE2 : ses résultats seront communs aux deux "
                 "classes. Voulez-vous l'ajouter quand même ?");
        // The field empties whatever the answer. Only "Oui" adds the name to the dialog's list.
        QCOMPARE(edition()->text(), "");
        QCOMPARE(m_dialogue->Combo1->entries(), oui ? QStringList{"PAUL"} : QStringList());
        // Nothing is written before "OK", and CE2's list is never touched.
        QVERIFY(!m_env->files.exists("ELEVESCM1.txt")); // only "OK" writes
        QCOMPARE(m_env->bytes("ELEVESCE2.txt"), QByteArray("Paul\r\n"));
    }

    // The question itself, as the program shows it.
    void yesNoQuestionHasYesAndNoButtons_data()
    {
        QTest::addColumn<int>("reponse"); // 0 "Oui" clicked, 1 "Non" clicked, 2 Escape, 3 Enter
        QTest::addColumn<bool>("oui");
        QTest::addRow("Oui") << 0 << true;
        QTest::addRow("Non") << 1 << false;
        QTest::addRow("Escape") << 2 << false;
        QTest::addRow("Enter presses Non") << 3 << false;
    }
    void yesNoQuestionHasYesAndNoButtons()
    {
        QFETCH(int, reponse);
        QFETCH(bool, oui);
        QString titre;
        QString texte;
        QStringList boutons;
        // A zero-delay timer runs once the message box's own event loop has started. It reads the
        // box and then answers it.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            titre = box->windowTitle();
            texte = box->text();
            for (QAbstractButton *b : box->buttons())
                boutons << b->text();
            // The question has no icon.
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            switch (reponse) {
            case 0:
                // The buttons are found by their object names, "oui" and "non".
                box->findChild<QPushButton *>("oui")->click();
                break;
            case 1:
                box->findChild<QPushButton *>("non")->click();
                break;
            default:
                // Escape and Return both answer "no", so "Non" is both the escape and the default
                // button.
                QTest::keyClick(box, reponse == 2 ? Qt::Key_Escape : Qt::Key_Return);
            }
        });
        QtMessageService messages;
        // The real service is called here, not the recording one.
        QCOMPARE(messages.askYesNo(nullptr, "Une question ?"), oui);
        QCOMPARE(titre, "Confirmation");
        QCOMPARE(texte, "Une question ?");
        boutons.sort();
        // Sorting makes the check independent of button order. The "&" marks the keyboard
        // shortcuts.
        QCOMPARE(boutons, (QStringList{"&Non", "&Oui"}));
    }

    void fileOrderIsSortedAndWrittenBackSorted()
    {
        // The file is in a single-byte encoding (é is byte 0xE9), unsorted, with a blank line.
        m_env->writeBytes("ELEVESCM1.txt", QByteArray("Zo\xE9\r\n\r\nad\xE8le\r\n\xC9mile\r\nAd\xE8le\r\n"));
        openDialog(true);
        // The blank line comes first. "adèle" comes before "Adèle", and "Émile" sorts with the
        // E's, before "Zoé".
        const QStringList triee{"", "adèle", "Adèle", "Émile", "Zoé"};
        QCOMPARE(m_dialogue->Combo1->entries(), triee);
        // Typing an entry exactly chooses it without a click.
        typeName("Émile");
        // Escape acts as "OK". With a listed name typed, it closes without a box and writes the
        // list back.
        QTest::keyClick(edition(), Qt::Key_Escape);
        QCOMPARE(m_env->messages.boxes.size(), 0);
        // The list is written back sorted, in the same single-byte encoding, with CR LF line ends.
        QCOMPARE(m_env->bytes("ELEVESCM1.txt"),
                 QByteArray("\r\nad\xE8le\r\nAd\xE8le\r\n\xC9mile\r\nZo\xE9\r\n"));
    }

    void arrowKeysWalkTheList()
    {
        // The file is unsorted, so the list shows CE1, CM1, CM2.
        m_env->writeBytes("CLASSES.txt", "CM2\r\nCE1\r\nCM1\r\n");
        openDialog(false);
        // The first Down from the empty field goes to the first entry.
        QTest::keyClick(edition(), Qt::Key_Down);
        QCOMPARE(edition()->text(), "CE1");
        QTest::keyClick(edition(), Qt::Key_Down);
        // The second and third Downs reach CM2. The fourth stays on the last entry.
        QTest::keyClick(edition(), Qt::Key_Down);
        QTest::keyClick(edition(), Qt::Key_Down);
        QCOMPARE(edition()->text(), "CM2");
        QTest::keyClick(edition(), Qt::Key_Up);
        QCOMPARE(edition()->text(), "CM1");
    }

    void addButtonRefusesAnUnsafeName()
    {
        openDialog(true);
        // A path that climbs out of the folder is refused for its slashes.
        typeName("../../etc/x");
        button("cmdAjouter")->click();
        QCOMPARE(m_env->messages.errors().size(), 1);
        // The message lists the forbidden signs.
        QVERIFY(m_env->messages.errors().first().contains("/ \\ : * ?"));
        QCOMPARE(edition()->text(), "");
        // The refused name is not added to the list.
        QCOMPARE(m_dialogue->Combo1->entries(), QStringList());
    }

    void unsavedListStillChoosesAndCloses_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("ajout"); // a name added, or only the file's names chosen
        QTest::addColumn<QString>("refus");
        // The name is still chosen, but the added name is lost from the file.
        const QString classes =
            "La liste des classes n'a pas pu être enregistrée : le dossier de travail ne peut pas "
            "être modifié. La classe est choisie quand même, mais elle ne sera plus "
            "dans la liste la prochaine fois.";
        const QString eleves =
            "La liste des élèves n'a pas pu être enregistrée : le dossier de travail ne peut pas "
            "être modifié. Ton nom est choisi quand même, mais il ne sera plus dans la "
            "liste la prochaine fois.";
        QTest::addRow("class added") << false << "CLASSES.txt" << true << classes;
        // If nothing was added, a list that cannot be sorted anew loses nothing, so no message is
        // shown.
        QTest::addRow("class list only sorted anew") << false << "CLASSES.txt" << false << "";
        QTest::addRow("pupil added") << true << "ELEVESCM1.txt" << true << eleves;
        QTest::addRow("pupil list only sorted anew") << true << "ELEVESCM1.txt" << false << "";
    }
    // With the folder read-only, "OK" still chooses the name and closes.
    void unsavedListStillChoosesAndCloses()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, fichier);
        QFETCH(bool, ajout);
        QFETCH(QString, refus);
        const QByteArray ancien("CM1\r\nCE1\r\n"); // not in the list's order
        m_env->writeBytes(fichier, ancien);
        openDialog(eleves);
        QSignalSpy choisi(m_dialogue.get(), &NameDialog::nomChoisi);
        if (ajout) {
            typeName("CE2");
            button("cmdAjouter")->click();
        }
        // After adding CE2, the sorted list is CE1, CE2, CM1, so row 1 is the added CE2. Without
        // it, row 0 is CE1.
        clickEntry(ajout ? 1 : 0);
        const QString nom = edition()->text();
        {
            // The whole folder is read-only until the end of the block, so the list cannot be
            // replaced.
            ReadOnlyGuard dossier(m_env->dir.path());
            button("cmdOK")->click();
        }
        QCOMPARE(m_env->messages.errors(), refus.isEmpty() ? QStringList() : QStringList{refus});
        QVERIFY(!m_dialogue->isVisible());
        QCOMPARE(choisi.size(), 1);
        QCOMPARE(choisi.first().first().toString(), nom);
        // The file keeps its old unsorted bytes.
        QCOMPARE(m_env->bytes(fichier), ancien);
    }

    // "OK" adds the dialog's names to the file as another computer left it meanwhile: what it
    // added stays, what it removed stays removed.
    void okAddsToTheListAsTheFileHoldsItThen_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addRow("class dialog") << false;
        QTest::addRow("pupil dialog") << true;
    }
    // The name is added in the dialog, another computer then changes the file, and then "OK" is
    // clicked.
    void okAddsToTheListAsTheFileHoldsItThen()
    {
        QFETCH(bool, eleves);
        const char *fichier = eleves ? "ELEVESCM1.txt" : "CLASSES.txt";
        m_env->writeBytes(fichier, "CE1\r\nCM1\r\n");
        openDialog(eleves);
        typeName("CM2");
        button("cmdAjouter")->click();
        // This stands for the other computer: CE2 added, CE1 removed.
        m_env->writeBytes(fichier, "CE2\r\nCM1\r\n"); // another computer: CE2 added, CE1 removed
        // The field was emptied by "Ajouter", so CM2 is typed again to choose it.
        typeName("CM2");
        button("cmdOK")->click();
        QVERIFY(!m_dialogue->isVisible());
        // CE1 stays removed, CE2 stays, and CM2 is merged in sorted.
        QCOMPARE(m_env->bytes(fichier), QByteArray("CE2\r\nCM1\r\nCM2\r\n"));
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    // Another computer holds the folder: a name added is not thrown away, the dialog stays
    // with it until an "OK" that can save it. A choice that adds nothing just closes.
    void busyFolderKeepsTheAddedNameInTheDialog_data()
    {
        QTest::addColumn<bool>("eleves");
        QTest::addColumn<QString>("refus");
        QTest::addRow("class dialog")
            << false
            << "La liste des classes n'a pas encore été enregistrée : le dossier de "
               "travail est utilisé en ce moment par un autre ordinateur. Attendez un "
               "instant, puis cliquez de nouveau sur OK.";
        QTest::addRow("pupil dialog")
            << true
            << "La liste des élèves n'a pas encore été enregistrée : le dossier de "
               "travail est utilisé en ce moment par un autre ordinateur. Attends un "
               "instant, puis clique de nouveau sur OK.";
    }
    void busyFolderKeepsTheAddedNameInTheDialog()
    {
        QFETCH(bool, eleves);
        QFETCH(QString, refus);
        const char *fichier = eleves ? "ELEVESCM1.txt" : "CLASSES.txt";
        m_env->writeBytes(fichier, "CM1\r\n");
        // The lock timing is set before the competing lock is built on the same files.
        m_env->files.setLockTiming({std::chrono::milliseconds(50), std::chrono::seconds(30)});
        // "autre" stands for another computer holding the folder's lock.
        auto autre = std::make_unique<FolderLock>(m_env->files);
        QCOMPARE(autre->acquire(), FolderLock::Outcome::Held);
        openDialog(eleves);
        QSignalSpy choisi(m_dialogue.get(), &NameDialog::nomChoisi);
        typeName("CM2");
        button("cmdAjouter")->click();
        typeName("CM2");
        button("cmdOK")->click();
        QCOMPARE(m_env->messages.errors(), QStringList{refus});
        QVERIFY(m_dialogue->isVisible());
        // The typed name is kept in the field for the next "OK".
        QCOMPARE(edition()->text(), "CM2");
        QCOMPARE(choisi.size(), 0);
        // Nothing is written while the lock is held.
        QCOMPARE(m_env->bytes(fichier), QByteArray("CM1\r\n"));

        autre.reset(); // the other computer is done
        // The same "OK" now saves the name, chooses it and closes.
        button("cmdOK")->click();
        QVERIFY(!m_dialogue->isVisible());
        QCOMPARE(choisi.size(), 1);
        QCOMPARE(m_env->bytes(fichier), QByteArray("CM1\r\nCM2\r\n"));

        // Nothing added: nothing to keep, the choice stands at once.
        autre = std::make_unique<FolderLock>(m_env->files);
        QCOMPARE(autre->acquire(), FolderLock::Outcome::Held);
        // The earlier refusal is cleared, so this part checks for no box of its own.
        m_env->messages.clear();
        openDialog(eleves);
        typeName("CM1");
        // CM1 is already listed, so no write is needed and the dialog closes at once.
        button("cmdOK")->click();
        QVERIFY(!m_dialogue->isVisible());
        QCOMPARE(m_env->messages.boxes.size(), 0);
    }

    void unchangedListIsNotRewritten()
    {
        // Bytes already as "OK" would write them: the file is not even replaced.
        m_env->writeBytes("CLASSES.txt", "CE1\r\nCM1\r\n");
        // Reads the file's inode. A replaced file would have a new one.
        const auto inode = [this] {
            struct stat st {};
            ::stat(QFile::encodeName(m_env->files.path("CLASSES.txt")).constData(), &st);
            return st.st_ino;
        };
        const auto avant = inode(); // a rewrite renames a new file over the old one
        openDialog(false);
        // Row 1 is CM1 in the list CE1, CM1.
        clickEntry(1);
        button("cmdOK")->click();
        QCOMPARE(m_env->messages.boxes.size(), 0);
        // The same inode means the file was left in place.
        QCOMPARE(inode(), avant);
    }

    // The import window: a name edited in the preview is judged again, and "Importer" writes
    // what the preview shows.
    void importWindowEditsThenImports()
    {
        TestEnv &env = *m_env;
        env.writeBytes("CLASSES.txt", "CM1\r\n");
        // The literal is split after "\xE9" because a hex escape would also take in the letter "a"
        // that follows.
        env.writeBytes("liste.txt", "L\xE9"
                                    "a Martin\r\nTom/Petit\r\nL\xE9"
                                    "a Martin\r\n");
        ImportWindow window(nullptr, env.files, env.messages, "CM1");
        window.loadFile(env.files.path("liste.txt"));
        // There are three rows. Column 2 offers "Tom-Petit" for "Tom/Petit", and column 4 refuses
        // the repeated "Léa Martin".
        QCOMPARE(window.grdApercu->rowCount(), 3);
        QCOMPARE(window.grdApercu->item(1, 2)->text(), QStringLiteral("Tom-Petit"));
        QVERIFY(window.grdApercu->item(2, 4)->text().startsWith(QStringLiteral("refusé : en double")));
        // Editing the cell makes the window judge the name again.
        window.grdApercu->item(1, 2)->setText(QStringLiteral("Tom Petit"));
        // QTRY_COMPARE waits while the window handles the edit. The accepted name must stay as
        // typed.
        QTRY_COMPARE(window.grdApercu->item(1, 2)->text(), QStringLiteral("Tom Petit"));
        QVERIFY(window.cmdImporter->isEnabled());
        window.cmdImporter->click();
        QCOMPARE(env.messages.errors(), QStringList());
        // Only the two accepted names are written. The duplicate is not.
        QCOMPARE(env.files.readLines("ELEVESCM1.txt"), (QStringList{"Léa Martin", "Tom Petit"}));
    }

    // The restore window lists the trash, newest first, and puts the one chosen back.
    void trashWindowRestores()
    {
        TestEnv &env = *m_env;
        env.writeBytes("Léa.txt", "record\r\n");
        const Trash trash(env.files);
        // Léa's file is kept in the trash with an earlier time than Tom's, so Tom's entry is the
        // newest.
        QVERIFY(trash.keep({"Léa.txt"}, "Léa", QDateTime(QDate(2026, 12, 1), QTime(9, 0))).ok());
        QVERIFY(env.files.remove("Léa.txt"));
        env.writeBytes("Tom.txt", "tom\r\n");
        QVERIFY(trash.keep({"Tom.txt"}, "Tom", QDateTime(QDate(2026, 12, 2), QTime(9, 0))).ok());
        QVERIFY(env.files.remove("Tom.txt"));
        TrashWindow window(nullptr, env.files, env.messages);
        // There are two entries, the newest first.
        QCOMPARE(window.lstSuppressions->topLevelItemCount(), 2);
        QCOMPARE(window.lstSuppressions->topLevelItem(0)->text(1), QStringLiteral("Tom"));
        // This selects the kept file under Léa's entry, then restores it.
        window.lstSuppressions->setCurrentItem(window.lstSuppressions->topLevelItem(1)->child(0));
        window.cmdRestaurer->click();
        QCOMPARE(env.messages.errors(), QStringList());
        QCOMPARE(env.files.readBytes("Léa.txt"), QByteArray("record\r\n"));
        // Only the chosen entry is restored; Tom's file stays in the trash.
        QVERIFY(!env.files.exists("Tom.txt"));
        // The restored entry leaves the list.
        QCOMPARE(window.lstSuppressions->topLevelItemCount(), 1);
    }
};

// Dialogs need a full QApplication, not the GUI-less one.
QTEST_MAIN(TestNameDialogs)
#include "tst_name_dialogs.moc"
