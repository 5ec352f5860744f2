// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "answer_keys.h"
#include "catalogue.h"
#include "current_choice.h"
#include "display_size.h"
#include "message_service.h"
#include "program_settings.h"
#include "ray_line.h"
#include "speaker_icon.h"
#include "steady_progress_bar.h"
#include "teacher_menus.h"
#include "ui_kit.h"
#include "working_folder.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

// Builds the game's main window and turns what the pupil and teacher do in it into signals, while
// other code drives it through its show… methods. The constructor lays out a fixed client area of
// labels, five answer buttons, five ray lines and four progress bars, then the menu bar, then puts
// every control into its start-up state. Three flags decide together whether "Mon plan de travail"
// can be used: m_planAvailable, m_playing (set by showSeriesInPlay, cleared by showSeriesEnd) and
// m_reviewing (set by showReviewStart, cleared by showReviewEnd). A review saves the
// between-series state in m_beforeReview when it starts and puts it back when it ends, so those
// two calls must come in pairs. Full screen moves the client area into a backdrop widget and back,
// and closing the window emits programEnded.
const QString RapidomCalMen::titreProgramme = QStringLiteral("Rapidomath - Didora ruzoza");

namespace {
// Colours of the ray lines: kJaune is shown for RayStep::Yellow, and kMagenta is set at start-up
// and for RayStep::MagentaAndJudge.
const QColor kJaune(0xFF, 0xFF, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);
// The equality of a review: green for a right click, red for a wrong one; the right button's mark.
const QColor kEqualityRight(0x00, 0x80, 0x00);
const QColor kEqualityWrong(0xC0, 0x00, 0x00);
// Used by markAnswerButton as the marked button's background, with kEqualityRight as its text
// colour.
const QColor kMarkBackground(0xFF, 0xFF, 0x00);
// Around the window in full screen: the green of the client area, darker, so that its edge shows.
const QColor kBackdrop(0x00, 0x80, 0x00);
// "Espacement des lettres": wider, in percent of the font's own spacing; the longest question
// still fits lblCalcul.
constexpr qreal kWideLetters = 115;

// Splits a 0xRRGGBB integer into its three channels with shifts and masks. For example, 0xC0FFC0
// gives red 0xC0 (192), green 0xFF (255) and blue 0xC0 (192). Any bits above the lowest 24 are
// dropped by the masks.
QColor rgb(unsigned value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Adds a menu entry and gives it an object name, by which QObject::findChild can reach it. The
// name is read as UTF-8 because several names carry accented letters, as "mnuImpRésultElèvChoisi"
// does.
QAction *menuEntry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

// Separators are named too, so that every item in a menu has an object name.
QAction *menuSeparator(QMenu *menu, const char *name)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

// The QMenu and its menuAction get the same name. Disabling the menuAction is what greys a whole
// menu in the bar, as showSeriesInPlay and showReviewStart do.
QMenu *menu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
}

// Every bar starts at 0, shows no text and has the range 0 to maximum. For example, ProgressBar3
// runs from 0 to 150 and stands upright.
QProgressBar *progressBar(QWidget *parent, const char *name, int left, int top, int width, int height,
                          int maximum, Qt::Orientation orientation)
{
    auto *bar = new SteadyProgressBar(parent);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setOrientation(orientation);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    ui::place(bar, left, top, width, height);
    return bar;
}

} // namespace

// The order of the calls matters. buildControls sets the central widget that setFixedSize
// measures. buildMenus fills the bar whose size hint adds to the height, and it creates the
// actions that startUp and showWideLetters touch. So startUp and showWideLetters must come last.
RapidomCalMen::RapidomCalMen(const AppServices &services, CurrentChoice &choice, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services), m_choice(choice)
{
    setObjectName(QStringLiteral("RapidomCalMen"));
    setWindowTitle(titreProgramme);
    buildControls();
    buildMenus();
    // A fixed client area below the menu bar, as designed.
    setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
    ui::centerOnScreen(this);
    // Only later changes of the choice reach ChoisirCalcul and showChosenPupil through these
    // connections; the constructor itself calls neither of them.
    connect(&choice, &CurrentChoice::calculationChosen, this, &RapidomCalMen::ChoisirCalcul);
    connect(&choice, &CurrentChoice::pupilChosen, this, &RapidomCalMen::showChosenPupil);
    startUp();
    // When no settings are given, the letters keep the font's own spacing and the menu entry stays
    // unchecked.
    if (services.settings && services.settings->wideLetters)
        showWideLetters(true);
}

// Creates every control of the client area at fixed coordinates. It wires the buttons and the keys
// to the window's signals, and it leaves state changes to startUp and the show… methods.
void RapidomCalMen::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The client's fixed size, in the same units as every position passed to the ui helpers below.
    // The window's own fixed size is derived from it in the constructor and again when full screen
    // ends.
    ui::fixSize(client, 11880, 8250);
    ui::setWindowBackground(client, rgb(0x80FF80));
    setCentralWidget(client);

    // Buttons.
    cmdJouer =
        ui::button(client, "cmdJouer", QStringLiteral("&Jouer"), 480, 2700, 1335, 615, ui::times(20, true));
    cmdJouer->setToolTip(QStringLiteral("Cliquer ici pour commencer le jeu"));
    cmdRègle = ui::button(client, "cmdRègle", QStringLiteral("&Règle de calcul"), 2400, 2760, 2655, 495,
                          ui::times(15.75, true));
    cmdQuitter = ui::button(client, "cmdQuitter", QStringLiteral("&Quitter"), 9720, 7440, 1695, 495,
                            ui::times(18, true));
    // Quitting goes through close(), so it reaches closeEvent just as the window's close box does.
    connect(cmdQuitter, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdJouer, &QPushButton::clicked, this, &RapidomCalMen::playRequested);
    connect(cmdRègle, &QPushButton::clicked, this, &RapidomCalMen::ruleRequested);

    // The group gives the buttons the ids 1 to 5, so that id 0 never stands for a button.
    // answerCaption, showRayStep, showWrongAnswer and keyPressEvent subtract 1 from an id to index
    // cmdNombre and Line.
    boutonsRéponse = new QButtonGroup(this);
    boutonsRéponse->setObjectName(QStringLiteral("boutonsRéponse"));
    static const char *const kNoms[] = {"cmdNombre1", "cmdNombre2", "cmdNombre3", "cmdNombre4", "cmdNombre5"};
    for (int i = 0; i < 5; ++i) {
        // The buttons are stacked 1200 apart: the top is 1440 + 1200 × i. For example, i = 2 gives
        // 3840 for cmdNombre3.
        QPushButton *b = ui::button(client, kNoms[i], QString(), 6960, 1440 + 1200 * i, 1575, 495,
                                    ui::sansSerif(13.5, true));
        b->setToolTip(QStringLiteral("Clique ici si tu penses que c'est le bon résultat."));
        cmdNombre[static_cast<size_t>(i)] = b;
        // The id is the index plus one: cmdNombre3, at index 2, gets id 3.
        boutonsRéponse->addButton(b, i + 1);
    }
    // One click emits exactly one of the two signals, chosen by m_reviewing, so the review's
    // handler and the series' handler never both receive it.
    connect(boutonsRéponse, &QButtonGroup::idClicked, this, [this](int bouton) {
        if (m_reviewing)
            emit reviewAnswerClicked(bouton);
        else
            emit answerClicked(bouton);
    });

    // Labels.
    using ui::LabelStyle;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // A default-constructed QColor, which is invalid. It is passed to ui::label wherever the
    // label's text colour is left open.
    const QColor noText;
    lblNomElève = ui::label(client, "lblNomElève", QString(), 480, 360, 5655, 495, ui::times(18, true),
                            {rgb(0xC00000), rgb(0xC0C0FF), true, left});
    lblChangElev =
        ui::label(client, "lblChangElev",
                  QStringLiteral("Pour changer de classe ou de joueur, clique sur le menu Elèves et "
                                 "clique sur l'option choisie."),
                  6600, 360, 4815, 495, ui::times(11.25, true), {rgb(0x000000), rgb(0xC0FFFF), false, left});
    lblClasse = ui::label(client, "lblClasse", QString(), 480, 1440, 1335, 495, ui::times(18.75, true),
                          {noText, rgb(0xFFE0C0), true});
    lblChoixOp = ui::label(client, "lblChoixOp",
                           QStringLiteral("Choisis le calcul à effectuer en utilisant le menu Opérations."),
                           2400, 1320, 3735, 735, ui::times(14.25, true), {rgb(0x0000FF), rgb(0xC0FFFF)});
    lblActivité = ui::label(client, "lblActivité", QStringLiteral("Vaziri N°"), 9240, 1500, 1455, 375,
                            ui::times(15.75, true), {rgb(0x000080), rgb(0x80FF80)});
    lblFich = ui::label(client, "lblFich", QString(), 10680, 1440, 735, 495, ui::times(20.25, true),
                        {noText, rgb(0xFFFF00), true});
    lblCalcul = ui::label(client, "lblCalcul", QString(), 480, 3825, 3555, 525, ui::times(20.25, true),
                          {rgb(0x0000C0), rgb(0xFFFF80), true});
    // The question is kept on one line, so a long question is cut at the label's edge instead of
    // wrapping onto a second line.
    lblCalcul->setWordWrap(false);
    lblEgal = ui::label(client, "lblEgal", QStringLiteral("="), 4200, 3825, 525, 525, ui::times(24, true),
                        {rgb(0x000000), rgb(0xFFE0C0), true});
    lblEgal->setEnabled(false); // drawn greyed, as a disabled label is
    // The disabled text colour is set to grey here, so the greyed "=" looks the same whatever the
    // style's own disabled colour is.
    QPalette greyed = lblEgal->palette();
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, rgb(0x808080));
    lblEgal->setPalette(greyed);
    lblChoixRésultat = ui::label(client, "lblChoixRésultat", QStringLiteral("Choisis ton résultat."), 9120,
                                 3600, 1215, 975, ui::sansSerif(12, true), {rgb(0x0000FF), rgb(0xC0FFFF)});
    lblRésultFaux = ui::label(client, "lblRésultFaux", QStringLiteral("FAUX ! Clique sur un autre nombre."),
                              8880, 3360, 1455, 1455, ui::sansSerif(13.5), {rgb(0xC00000), rgb(0xC0FFFF)});
    NbRépJustes = ui::label(client, "NbRépJustes", QStringLiteral("Nombre de réponses justes :"), 480, 5040,
                            2895, 375, ui::times(12, true), {rgb(0x008000), rgb(0xC0FFFF), false, left});
    RépJ = ui::label(client, "RépJ", QString(), 3600, 5280, 735, 495, ui::times(20.25),
                     {rgb(0x0000C0), rgb(0xC0FFC0), true});
    Label1 = ui::label(client, "Label1", QStringLiteral("Nombre total de réponses :"), 480, 6240, 2895, 375,
                       ui::times(12, true), {rgb(0xC000C0), rgb(0xC0FFFF)});
    TotalRép = ui::label(client, "TotalRép", QString(), 3600, 6480, 735, 495, ui::times(20.25),
                         {rgb(0x000000), rgb(0xFFC0FF), true});
    lblNbMin = ui::label(client, "lblNbMin", QString(), 8880, 6600, 375, 375, ui::times(15.75),
                         {noText, rgb(0xC0C0C0), true});
    lblmin = ui::label(client, "lblmin", QStringLiteral("min"), 9360, 6600, 615, 375, ui::times(15.75),
                       {noText, rgb(0xC0C0C0)});
    lblNbS = ui::label(client, "lblNbS", QString(), 10320, 6600, 615, 375, ui::times(15.75),
                       {noText, rgb(0xC0C0C0), true});
    lbls = ui::label(client, "lbls", QStringLiteral("s"), 11040, 6600, 375, 375, ui::times(15.75),
                     {noText, rgb(0xC0C0C0)});
    lblBilan = ui::label(client, "lblBilan", QStringLiteral("Bilan :"), 480, 7500, 1095, 375,
                         ui::times(15.75, true), {rgb(0xC00000), rgb(0xC0C0C0)});
    lblBil = ui::label(client, "lblBil", QString(), 7200, 7440, 735, 495, ui::times(20.25, true),
                       {rgb(0xC00000), rgb(0xC0C0C0), true});
    lblsur100 = ui::label(client, "lblsur100", QStringLiteral("sur 100"), 8280, 7500, 975, 375,
                          ui::times(12, true, true), {noText, rgb(0xC0C0C0)});

    // The review of a series' mistakes, in the one strip below lblCalcul that hides nothing else
    // in any state: its button between series, its equality while it runs.
    cmdRevoirErreurs = ui::button(client, "cmdRevoirErreurs", QStringLiteral("Re&voir mes erreurs"), 480,
                                  4470, 3555, 495, ui::times(12, true));
    cmdRevoirErreurs->setToolTip(QStringLiteral("Clique ici pour refaire les calculs où tu t'es trompé."));
    connect(cmdRevoirErreurs, &QPushButton::clicked, this, &RapidomCalMen::reviewRequested);
    // The equality has the very rectangle of cmdRevoirErreurs. showReviewStart hides the button,
    // and showReviewQuestion and showReviewEnd hide the label, so the two never show together.
    lblEgalité = ui::label(client, "lblEgalité", QString(), 480, 4470, 3555, 495, ui::times(18, true),
                           {kEqualityRight, rgb(0xFFFF80), true});
    lblEgalité->setWordWrap(false);

    // Progress bars.
    ProgressBar1 = progressBar(client, "ProgressBar1", 480, 5520, 2775, 255, 20, Qt::Horizontal);
    // ProgressBar1 counts right answers and ProgressBar2 counts all responses, both from 0 to 20.
    // ProgressBar3 is the clock, from 0 to 150. ProgressBar4 is the score, from 0 to 100, read as
    // "sur 100".
    ProgressBar2 = progressBar(client, "ProgressBar2", 480, 6720, 2775, 255, 20, Qt::Horizontal);
    ProgressBar3 = progressBar(client, "ProgressBar3", 10680, 2400, 735, 3375, 150, Qt::Vertical);
    ProgressBar4 = progressBar(client, "ProgressBar4", 2040, 7440, 4695, 495, 100, Qt::Horizontal);

    // The ray, from the right side of "=" to each answer button; designed in #C000C0.
    static const char *const kLignes[] = {"Line1", "Line2", "Line3", "Line4", "Line5"};
    // Every ray starts at x 4800, just right of "=", which runs from 4200 to 4725. The starts step
    // down 120 at a time, from 3840 to 4320, so they stay inside the label's height of 3825 to
    // 4350. Each ray ends at x 6840, just left of the buttons at 6960, and 240 below its button's
    // top: for button 1, 1440 + 240 = 1680.
    static const QPoint kDebuts[] = {{4800, 3840}, {4800, 3960}, {4800, 4080}, {4800, 4200}, {4800, 4320}};
    static const QPoint kFins[] = {{6840, 1680}, {6840, 2880}, {6840, 4080}, {6840, 5280}, {6840, 6480}};
    // The ray at index i leads to the answer button at index i, which has id i + 1.
    for (size_t i = 0; i < 5; ++i)
        Line[i] = new RayLine(client, kLignes[i], kDebuts[i], kFins[i], rgb(0xC000C0));

    // "Écouter", below "=" and right of the review's strip: the one free place beside the question
    // that the ray never crosses, in every state.
    cmdEcouter = new QToolButton(client);
    cmdEcouter->setObjectName(QStringLiteral("cmdEcouter"));
    cmdEcouter->setText(QStringLiteral("Écouter"));
    cmdEcouter->setAccessibleName(QStringLiteral("Écouter"));
    cmdEcouter->setToolButtonStyle(Qt::ToolButtonIconOnly);
    cmdEcouter->setIcon(speakerIcon());
    ui::place(cmdEcouter, 4200, 4470, 555, 495);
    // The icon size is taken after ui::place, so it is three quarters of the button's final size.
    cmdEcouter->setIconSize(cmdEcouter->size() * 3 / 4);
    cmdEcouter->setToolTip(QStringLiteral("Écouter (F2)"));
    connect(cmdEcouter, &QToolButton::clicked, this, &RapidomCalMen::listenRequested);
    // Function keys: the same on every keyboard layout.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // A QShortcut fires even while the button is disabled, so each key checks the button first.
    // showListenAvailable disables it when reading aloud is unavailable.
    connect(f2, &QShortcut::activated, this, [this] {
        if (cmdEcouter->isEnabled())
            emit listenRequested();
    });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // F3 asks for the proposals to be read aloud and is gated by the same button as F2.
    connect(f3, &QShortcut::activated, this, [this] {
        if (cmdEcouter->isEnabled())
            emit proposalsListenRequested();
    });

    OLE1 = new QWidget(client);
    OLE1->setObjectName(QStringLiteral("OLE1"));
    ui::place(OLE1, 4200, 4440, 495, 495);
    OLE1->hide();
}

// Builds the menu bar from left to right, in this order: Fichier, Elèves, Opérations, Options
// (with its display entries), MDP and "?". Each entry is connected to a signal of the window, or,
// for the catalogue entries, to chooseCatalogueEntry.
void RapidomCalMen::buildMenus()
{
    QMenuBar *bar = menuBar();

    mnuFichier = menu(bar, "mnuFichier", QStringLiteral("&Fichier"));
    mnuSons = menuEntry(mnuFichier, "mnuSons", QStringLiteral("&Sons"));
    mnuSons->setCheckable(true);
    // The entry's own check state was just toggled by Qt; the sound switch follows it.
    connect(mnuSons, &QAction::triggered, this, [this] { m_soundsOn = mnuSons->isChecked(); });
    menuSeparator(mnuFichier, "mnuSép1");
    QAction *mnuQuitter = menuEntry(mnuFichier, "mnuQuitter", QStringLiteral("&Quitter"));
    connect(mnuQuitter, &QAction::triggered, this, &QWidget::close);

    mnuElèves = menu(bar, "mnuElèves", QStringLiteral("&Elèves"));
    mnuEntChoixClasse =
        menuEntry(mnuElèves, "mnuEntChoixClasse", QStringLiteral("Entrée et choix de la &classe"));
    connect(mnuEntChoixClasse, &QAction::triggered, this, &RapidomCalMen::classChoiceRequested);
    mnuEntChoixNomElev =
        menuEntry(mnuElèves, "mnuEntChoixNomElev", QStringLiteral("&Entrée et choix des noms d'élèves"));
    connect(mnuEntChoixNomElev, &QAction::triggered, this, &RapidomCalMen::pupilChoiceRequested);
    // F4 is where it is on every keyboard, and no other entry takes it.
    mnuPlanTravail = menuEntry(mnuElèves, "mnuPlanTravail", QStringLiteral("Mon &plan de travail"));
    mnuPlanTravail->setShortcut(Qt::Key_F4);
    connect(mnuPlanTravail, &QAction::triggered, this, &RapidomCalMen::pupilPlanRequested);
    // Opening the menu checks the plan again: the teacher may have set it on another computer.
    connect(mnuElèves, &QMenu::aboutToShow, this, &RapidomCalMen::pupilPlanCheckRequested);
    // Stores each teacher's action at its TeacherEntry index in m_teacherEntries, which
    // teacherEntryAction and setEntryEnabled read. Only the entries created through this lambda
    // fill their slots. Each of them emits teacherEntryChosen with its own enum value.
    auto teacherEntry = [this](QMenu *m, TeacherEntry e, const char *name, const QString &caption) {
        QAction *action = menuEntry(m, name, caption);
        m_teacherEntries[static_cast<size_t>(e)] = action;
        connect(action, &QAction::triggered, this, [this, e] { emit teacherEntryChosen(e); });
    };
    teacherEntry(mnuElèves, TeacherEntry::ReadPupilResults, "mnuLectRésultElèvChoisi",
                 QStringLiteral("&Lecture des résultats de l'élève choisi"));
    menuSeparator(mnuElèves, "mnuSep");
    teacherEntry(mnuElèves, TeacherEntry::PrintPupilResults, "mnuImpRésultElèvChoisi",
                 QStringLiteral("&Impression des résultats de l'élève choisi"));
    teacherEntry(mnuElèves, TeacherEntry::ReadClassResults, "mnuRésultatsElèves",
                 QStringLiteral("Lecture des &résultats de tous les élèves pour le calcul choisi"));
    teacherEntry(mnuElèves, TeacherEntry::PrintClassResults, "mnuImpRésultatsElèves",
                 QStringLiteral("Impression des résultats de &tous les élèves pour le calcul choisi"));
    teacherEntry(mnuElèves, TeacherEntry::DeletePupilResults, "mnuSupRésultElevChoisi",
                 QStringLiteral("&Suppression des résultats de l'élève choisi"));
    teacherEntry(mnuElèves, TeacherEntry::DeleteClassResults, "mnuSuppRésultatsElèves",
                 QStringLiteral("&Suppression des résultats de tous les élèves"));
    menuSeparator(mnuElèves, "mnuSepBilan");
    teacherEntry(mnuElèves, TeacherEntry::ShowClassReport, "mnuBilanClasse",
                 QStringLiteral("&Bilan de la classe"));
    teacherEntry(mnuElèves, TeacherEntry::ShowClassSettings, "mnuReglagesClasse",
                 QStringLiteral("Ré&glages de la classe"));
    teacherEntry(mnuElèves, TeacherEntry::ManagePupils, "mnuGestionEleves",
                 QStringLiteral("Gesti&on des élèves"));
    teacherEntry(mnuElèves, TeacherEntry::ImportPupils, "mnuImporterEleves",
                 QStringLiteral("I&mporter une liste d'élèves…"));
    teacherEntry(mnuElèves, TeacherEntry::RestoreDeletion, "mnuRestaurerSuppression",
                 QStringLiteral("Resta&urer une suppression"));
    teacherEntry(mnuElèves, TeacherEntry::EmptyTrash, "mnuViderCorbeille",
                 QStringLiteral("&Vider la corbeille"));

    // "Opérations" has no access key.
    mnuOpérations = menu(bar, "mnuOpérations", QStringLiteral("Opérations"));
    // Each submenu lists the catalogue entries numbered from premier to dernier, both included and
    // counted from 1. For example, premier 1 and dernier 4 reach catalogue()[0] to catalogue()[3].
    for (const Submenu &sm : submenus()) {
        QMenu *sub = mnuOpérations->addMenu(QString::fromUtf8(sm.legende));
        sub->setObjectName(QString::fromUtf8(sm.nom));
        sub->menuAction()->setObjectName(QString::fromUtf8(sm.nom));
        for (int n = sm.premier; n <= sm.dernier; ++n) {
            const CatalogueEntry &c = catalogue()[static_cast<size_t>(n - 1)];
            QAction *action = menuEntry(sub, c.nomEntree, QString::fromUtf8(c.legende));
            // The lambda captures the entry's number n, not its index, since chooseCatalogueEntry
            // takes the number.
            connect(action, &QAction::triggered, this, [this, n] { chooseCatalogueEntry(n); });
        }
    }

    mnuOptions = menu(bar, "mnuOptions", QStringLiteral("&Options"));
    teacherEntry(mnuOptions, TeacherEntry::SetDefaultPupil, "mnuEleveDefaut",
                 QStringLiteral("Mettre l'élève choisi comme élève par défaut"));
    teacherEntry(mnuOptions, TeacherEntry::RemoveDefaultPupil, "mnuEnleverEleveDefaut",
                 QStringLiteral("Enlever l'élève par défaut"));
    mnuLireQuestion = menuEntry(mnuOptions, "mnuLireQuestion", QStringLiteral("&Lire chaque question"));
    mnuLireQuestion->setCheckable(true);
    connect(mnuLireQuestion, &QAction::triggered, this, &RapidomCalMen::readEachQuestionChosen);

    buildDisplayEntries();

    mnuMDP = menu(bar, "mnuMDP", QStringLiteral("&MDP"));
    mnuSaisie = menuEntry(mnuMDP, "mnuSaisie", QStringLiteral("Saisie du mot de passe"));
    connect(mnuSaisie, &QAction::triggered, this, &RapidomCalMen::passwordRequested);

    mnuInf = menu(bar, "mnuInf", QStringLiteral("?"));
    mnuGuide = menuEntry(mnuInf, "mnuGuide", QStringLiteral("&Guide de l'enseignant"));
    connect(mnuGuide, &QAction::triggered, this, &RapidomCalMen::guideRequested);
    mnuAPropos = menuEntry(mnuInf, "mnuAPropos", QStringLiteral("&A propos de Rapidomath - Didora ruzoza"));
    connect(mnuAPropos, &QAction::triggered, this, &RapidomCalMen::aboutRequested);
}

// Adds the display entries under Options: the exclusive display sizes, letter spacing and full
// screen. It also adds the F10 key that opens the menu bar.
void RapidomCalMen::buildDisplayEntries()
{
    menuSeparator(mnuOptions, "mnuSepAffichage");
    mnuTailleAffichage = mnuOptions->addMenu(QStringLiteral("&Taille de l'affichage"));
    mnuTailleAffichage->setObjectName(QStringLiteral("mnuTailleAffichage"));
    mnuTailleAffichage->menuAction()->setObjectName(QStringLiteral("mnuTailleAffichage"));
    // A QActionGroup is exclusive by default, so checking one size unchecks the size checked
    // before.
    auto *sizes = new QActionGroup(this);
    // Without settings, the designed size is checked. If the asked size is not one of kSizes, no
    // entry is checked at all.
    const int asked = m_services.settings ? m_services.settings->displaySize : displaySize::kDesigned;
    for (const int size : displaySize::kSizes) {
        QAction *entry = mnuTailleAffichage->addAction(QStringLiteral("%1 %").arg(size));
        entry->setObjectName(QStringLiteral("mnuTaille%1").arg(size));
        entry->setCheckable(true);
        entry->setChecked(size == asked);
        sizes->addAction(entry);
        // Choosing a size only emits the signal; nothing here resizes the window.
        connect(entry, &QAction::triggered, this, [this, size] { emit displaySizeChosen(size); });
    }
    mnuEspacement = menuEntry(mnuOptions, "mnuEspacement", QStringLiteral("&Espacement des lettres"));
    mnuEspacement->setCheckable(true);
    // The letters change at once, and then the choice is passed on to be kept.
    connect(mnuEspacement, &QAction::triggered, this, [this](bool wide) {
        showWideLetters(wide);
        emit letterSpacingChosen(wide);
    });
    mnuPleinEcran = menuEntry(mnuOptions, "mnuPleinEcran", QStringLiteral("&Plein écran"));
    mnuPleinEcran->setCheckable(true);
    mnuPleinEcran->setShortcut(Qt::Key_F11);
    // The window's own action too, so that F11 works while a review holds "&Options".
    addAction(mnuPleinEcran);
    // toggled, not triggered, so the call also runs when setChecked changes the entry from code.
    // showFullScreenBackdrop's own setChecked therefore comes back here, and the equality test
    // then returns.
    connect(mnuPleinEcran, &QAction::toggled, this, &RapidomCalMen::showFullScreenBackdrop);

    // F10 opens the menu bar, as on other desktops; the arrows go on from there ("Opérations" has
    // no access key).
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("menuBarKey"));
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    // Opens the first menu in the bar that is both enabled and visible. "&Fichier" comes first and
    // is never disabled in this file. If no entry qualifies, nothing happens.
    connect(menuKey, &QAction::triggered, this, [this] {
        for (QAction *entry : menuBar()->actions()) {
            if (entry->isEnabled() && entry->isVisible()) {
                menuBar()->setActiveAction(entry);
                return;
            }
        }
    });
}

// Applies the spacing to the question and the five answer buttons, in percent of each font's own
// spacing: 115 when wide, 100 for normal. setChecked does not emit triggered, so
// letterSpacingChosen is not sent again. The check on mnuEspacement covers any call made before
// buildDisplayEntries has created it.
void RapidomCalMen::showWideLetters(bool wide)
{
    if (mnuEspacement)
        mnuEspacement->setChecked(wide);
    const qreal spacing = wide ? kWideLetters : 100;
    for (QWidget *w : {static_cast<QWidget *>(lblCalcul), static_cast<QWidget *>(cmdNombre[0]),
                       static_cast<QWidget *>(cmdNombre[1]), static_cast<QWidget *>(cmdNombre[2]),
                       static_cast<QWidget *>(cmdNombre[3]), static_cast<QWidget *>(cmdNombre[4])}) {
        QFont font = w->font();
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
        w->setFont(font);
    }
}

// Switches full screen on or off. The client area keeps its fixed size and is centred on the
// backdrop while in full screen.
void RapidomCalMen::showFullScreenBackdrop(bool on)
{
    if (mnuPleinEcran && mnuPleinEcran->isChecked() != on)
        mnuPleinEcran->setChecked(on); // toggled() comes back here
    // m_backdrop is non-null exactly while full screen is on, so asking for the current state
    // again returns without doing anything.
    if (on == (m_backdrop != nullptr))
        return;
    // Moving the client area takes the keyboard from its control: it is given back after.
    QPointer<QWidget> focused = focusWidget();
    if (on) {
        // The client is taken out first: setCentralWidget deletes the central widget it replaces,
        // and taking it keeps the client alive and under this code's control.
        QWidget *client = takeCentralWidget();
        // The backdrop has no parent until setCentralWidget makes the window its parent.
        m_backdrop = new QWidget;
        m_backdrop->setObjectName(QStringLiteral("fullScreenBackdrop"));
        ui::setWindowBackground(m_backdrop, kBackdrop);
        auto *centre = new QGridLayout(m_backdrop);
        centre->setContentsMargins(0, 0, 0, 0);
        // With AlignCenter, the grid cell keeps the client at its own fixed size while the
        // backdrop fills the screen.
        centre->addWidget(client, 0, 0, Qt::AlignCenter);
        setCentralWidget(m_backdrop);
        // A widget given a new parent is hidden by Qt, so the client has to be shown again.
        client->show();
        // The fixed size from the constructor is lifted; without this, the window could not grow
        // to fill the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Where no window manager makes the window fill the screen, it does so itself (moved or
        // resized once full screen, a window would leave that state).
        if (QScreen *shown = screen())
            setGeometry(shown->geometry());
        showFullScreen();
    } else {
        // Found by the object name that buildControls gave it. The layout made the client a direct
        // child of the backdrop.
        QWidget *client =
            m_backdrop->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
        // Taken out first, so that setCentralWidget does not delete the backdrop, and the client
        // inside it, as it replaces them.
        takeCentralWidget();
        setCentralWidget(client); // out of the backdrop before it goes
        client->show();
        delete m_backdrop;
        m_backdrop = nullptr;
        showNormal();
        // Restores the same fixed size the constructor set.
        setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
        ui::centerOnScreen(this);
    }
    // The window is activated before focus is restored, so that the widget that had the keyboard
    // gets it back in an active window.
    activateWindow();
    if (focused)
        focused->setFocus();
}

// Puts the window into its state before any calculation is chosen. Jouer and the rule are
// disabled, the "Jouer" caption is shown, the score and the review are hidden, the hints are
// shown, and the answer buttons are locked.
void RapidomCalMen::startUp()
{
    for (RayLine *line : Line)
        line->setColor(kMagenta);
    showPlayButton(false, PlayCaption::Play);
    cmdRègle->setEnabled(false);
    lblChoixOp->show();
    showScore(false);
    lblChangElev->show();
    mnuEntChoixNomElev->setEnabled(true);
    lblChoixRésultat->hide();
    lblRésultFaux->hide();
    cmdRevoirErreurs->hide();
    lblEgalité->hide();
    teacherEntries::atStartUp(*this);
    showPlanEntry();
    BloquerBoutons();
}

void RapidomCalMen::showPlanEntry()
{
    // The entry is enabled only when a plan is available and neither a series nor a review is
    // running. For example, during a review with a plan available, it stays disabled. Each change
    // to one of the three flags calls this method.
    mnuPlanTravail->setEnabled(m_planAvailable && !m_playing && !m_reviewing);
}

void RapidomCalMen::showPlanAvailable(bool available)
{
    m_planAvailable = available;
    showPlanEntry();
}

// Returns the catalogue caption without its surrounding spaces. A number that is not in the
// catalogue comes back as its digits: 42 gives "42".
QString RapidomCalMen::calculationCaption(int numCalcul) const
{
    const CatalogueEntry *c = findCalculation(numCalcul);
    return c ? QString::fromUtf8(c->legende).trimmed() : QString::number(numCalcul);
}

// PlayCaption::Unchanged only sets whether the button is enabled. Replay sets "&Rejouer" at 16
// points; any other caption sets "&Jouer" at 20 points.
void RapidomCalMen::showPlayButton(bool actif, PlayCaption legende)
{
    if (legende != PlayCaption::Unchanged) {
        const bool rejouer = legende == PlayCaption::Replay;
        QFont font = cmdJouer->font();
        font.setPointSizeF(rejouer ? 16 : 20);
        cmdJouer->setFont(font);
        cmdJouer->setText(rejouer ? QStringLiteral("&Rejouer") : QStringLiteral("&Jouer"));
    }
    cmdJouer->setEnabled(actif);
}

// The four widgets of the score line are always shown or hidden together.
void RapidomCalMen::showScore(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(ProgressBar4), static_cast<QWidget *>(lblBilan),
                       static_cast<QWidget *>(lblBil), static_cast<QWidget *>(lblsur100)})
        w->setVisible(visible);
}

QAction *RapidomCalMen::teacherEntryAction(TeacherEntry entry) const
{
    // Returns the slot filled by the teacherEntry lambda in buildMenus.
    return m_teacherEntries[static_cast<size_t>(entry)];
}

// Clears the counters, the three bars and the clock, enables Jouer and hides both the score and
// the review offer. The seconds show "0" while the minutes are left empty. resetDone is emitted
// only after all of this.
void RapidomCalMen::RemiseAZero()
{
    RépJ->setText(QStringLiteral("0"));
    TotalRép->setText(QStringLiteral("0"));
    showPlayButton(true);
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    ProgressBar3->setValue(0);
    showScore(false);
    lblNbMin->clear();
    lblNbS->setText(QStringLiteral("0"));
    offerReview(false);
    emit resetDone();
}

void RapidomCalMen::EffacerQuestion()
{
    lblCalcul->clear();
    for (QPushButton *b : cmdNombre)
        b->setText(QString());
}

void RapidomCalMen::BloquerBoutons()
{
    for (QPushButton *b : cmdNombre)
        b->setEnabled(false);
}

// An unknown number is ignored without a word. When the choice is written, the window is updated
// through calculationChosen and ChoisirCalcul, not here. Any other result shows an error that
// names the file.
void RapidomCalMen::chooseCatalogueEntry(int n)
{
    if (!findCalculation(n))
        return;
    // The window shows the choice as the choice tells it (ChoisirCalcul).
    if (m_choice.chooseCalculation(n) == ChoiceWrite::Written)
        return;
    // The choice stands; only the other windows' copy of it is missing.
    m_services.messages->error(this, QStringLiteral("Le numéro du calcul choisi n'a pas pu être enregistré "
                                                    "dans le fichier \"%1\" !")
                                         .arg(workingFolder::chosenCalculation()));
}

// Applied whenever the choice announces a calculation. Jouer is enabled only if a pupil's name is
// shown: an empty lblNomElève leaves it disabled, while the rule is always enabled.
void RapidomCalMen::ChoisirCalcul(int numCalcul)
{
    setWindowTitle(calculationWindowTitle(numCalcul));
    RemiseAZero();
    EffacerQuestion();
    BloquerBoutons();
    lblFich->setText(QString::number(numCalcul));
    showPlayButton(!lblNomElève->text().isEmpty(), PlayCaption::Play);
    cmdRègle->setEnabled(true);
}

// --- A series ------------------------------------------------------------------------------------

void RapidomCalMen::showSeriesInPlay()
{
    // The only place in this file that sets m_playing to true; showSeriesEnd is the only place
    // that clears it. The Opérations menu and pupil choice stay locked in between.
    lblChoixOp->hide();
    showPlayButton(false);
    cmdRègle->setEnabled(false);
    mnuOpérations->menuAction()->setEnabled(false);
    lblChangElev->hide();
    mnuEntChoixNomElev->setEnabled(false);
    m_playing = true;
    showPlanEntry();
    teacherEntries::seriesStart(*this);
    lblChoixRésultat->show();
    // All five rays are shown as the series begins.
    for (RayLine *line : Line)
        line->show();
    lblRésultFaux->hide();
}

// Proposal i goes to the button with id i + 1. All five buttons are enabled again, including those
// that a wrong answer disabled. questionShown is emitted after every caption is in place.
void RapidomCalMen::showQuestion(const QString &calcul, const std::array<QString, 5> &propositions)
{
    lblCalcul->setText(calcul);
    for (size_t i = 0; i < cmdNombre.size(); ++i) {
        cmdNombre[i]->setText(propositions[i]);
        cmdNombre[i]->setEnabled(true);
    }
    emit questionShown();
}

QString RapidomCalMen::answerCaption(int bouton) const
{
    // bouton must be from 1 to 5, as the button group's ids are.
    return cmdNombre[static_cast<size_t>(bouton - 1)]->text();
}

void RapidomCalMen::showRayStep(int bouton, seriesRules::RayStep pas)
{
    RayLine *ligne = Line[static_cast<size_t>(bouton - 1)];
    // None leaves the ray exactly as it was.
    switch (pas) {
    case seriesRules::RayStep::Hide:
        ligne->hide();
        break;
    case seriesRules::RayStep::Yellow:
        ligne->setColor(kJaune);
        ligne->show();
        break;
    case seriesRules::RayStep::MagentaAndJudge:
        ligne->setColor(kMagenta);
        ligne->show();
        break;
    case seriesRules::RayStep::None:
        break;
    }
}

void RapidomCalMen::showRightAnswer(int nbJustes)
{
    // All the rays are shown again, including those hidden by wrong answers to this question.
    for (RayLine *line : Line)
        line->show();
    RépJ->setText(QString::number(nbJustes));
    ProgressBar1->setValue(nbJustes);
    lblRésultFaux->hide();
}

// The wrong button is disabled and its ray hidden, so the button cannot be clicked again for this
// question. showQuestion brings both back.
void RapidomCalMen::showWrongAnswer(int bouton)
{
    cmdNombre[static_cast<size_t>(bouton - 1)]->setEnabled(false);
    Line[static_cast<size_t>(bouton - 1)]->hide();
    lblRésultFaux->show();
}

void RapidomCalMen::showResponseCount(int nbRep)
{
    TotalRép->setText(QString::number(nbRep));
    ProgressBar2->setValue(nbRep);
}

void RapidomCalMen::showClock(const seriesRules::Clock &horloge)
{
    // barre is expected in ProgressBar3's range of 0 to 150; the minutes and seconds arrive
    // already as text.
    ProgressBar3->setValue(horloge.barre);
    lblNbMin->setText(horloge.minutes);
    lblNbS->setText(horloge.secondes);
}

void RapidomCalMen::showClockVisible(bool visible)
{
    for (QWidget *w :
         {static_cast<QWidget *>(ProgressBar3), static_cast<QWidget *>(lblNbMin),
          static_cast<QWidget *>(lblmin), static_cast<QWidget *>(lblNbS), static_cast<QWidget *>(lbls)})
        w->setVisible(visible);
}

void RapidomCalMen::showSeriesEnd(int nbRep, int bilan)
{
    EffacerQuestion();
    BloquerBoutons();
    showPlayButton(true, PlayCaption::Replay);
    lblChoixOp->show();
    mnuOpérations->menuAction()->setEnabled(true);
    showResponseCount(nbRep);
    showScore(true);
    // The bar cannot go below 0; the label and the record keep a negative score.
    ProgressBar4->setValue(qMax(0, bilan));
    lblBil->setText(QString::number(bilan));
    lblChangElev->show();
    mnuEntChoixNomElev->setEnabled(true);
    // Cleared before showPlanEntry, which reads the flag.
    m_playing = false;
    showPlanEntry();
    teacherEntries::seriesEnd(*this);
    lblChoixRésultat->hide();
    lblRésultFaux->hide();
}

// --- The review of a series' mistakes ------------------------------------------------------------

void RapidomCalMen::offerReview(bool offered)
{
    // While a review runs, the button stays hidden even when offered; showReviewEnd offers it
    // again once m_reviewing is false.
    cmdRevoirErreurs->setVisible(offered && !m_reviewing);
}

// Marks only the button whose id is bouton and gives every other button a default QPalette, which
// is the application's palette. Any number outside 1 to 5, such as 0, unmarks all five.
void RapidomCalMen::markAnswerButton(int bouton)
{
    for (size_t i = 0; i < cmdNombre.size(); ++i) {
        QPushButton *b = cmdNombre[i];
        if (static_cast<int>(i) + 1 == bouton) {
            QPalette marked = b->palette();
            marked.setColor(QPalette::Button, kMarkBackground);
            marked.setColor(QPalette::ButtonText, kEqualityRight);
            b->setPalette(marked);
        } else {
            b->setPalette(QPalette());
        }
    }
}

std::array<QMenu *, 4> RapidomCalMen::menusHeldByReview() const
{
    // The order is fixed, so index i in m_beforeReview.menusEnabled means the same menu in
    // showReviewStart and in showReviewEnd; the same holds for hintsOfReview.
    return {mnuElèves, mnuOpérations, mnuOptions, mnuMDP};
}

std::array<QLabel *, 4> RapidomCalMen::hintsOfReview() const
{
    return {lblChoixOp, lblChangElev, lblChoixRésultat, lblRésultFaux};
}

// Saves everything the review will change before changing anything. isHidden is used rather than
// isVisible, so a control's own state is recorded even when the window itself is not shown.
void RapidomCalMen::showReviewStart()
{
    const std::array<QMenu *, 4> menus = menusHeldByReview();
    const std::array<QLabel *, 4> hints = hintsOfReview();
    BetweenSeries &before = m_beforeReview;
    before.playEnabled = cmdJouer->isEnabled();
    before.ruleEnabled = cmdRègle->isEnabled();
    for (size_t i = 0; i < 4; ++i) {
        before.menusEnabled[i] = menus[i]->menuAction()->isEnabled();
        before.hintsVisible[i] = !hints[i]->isHidden();
    }
    before.reviewOffered = !cmdRevoirErreurs->isHidden();
    before.calcul = lblCalcul->text();
    for (size_t i = 0; i < cmdNombre.size(); ++i) {
        before.captions[i] = cmdNombre[i]->text();
        before.answersEnabled[i] = cmdNombre[i]->isEnabled();
    }

    // Nothing may start a series or change the calculation, the pupil or the teacher's entries
    // while the review runs: "Jouer" and those menus wait for its end. The sounds, the guide, the
    // about box and "Quitter" stay.
    m_reviewing = true;
    showPlanEntry();
    cmdRevoirErreurs->hide();
    cmdJouer->setEnabled(false);
    cmdRègle->setEnabled(false);
    for (QMenu *m : menus)
        m->menuAction()->setEnabled(false);
    lblChoixOp->hide();
    lblChangElev->hide();
    lblChoixRésultat->show();
    lblRésultFaux->hide();
}

void RapidomCalMen::showReviewQuestion(const QString &calcul, const std::array<QString, 5> &propositions)
{
    // The previous verdict and its mark go away before the next question. showQuestion then
    // enables all five buttons.
    lblEgalité->hide();
    markAnswerButton(0);
    showQuestion(calcul, propositions);
}

// A right click leaves every button disabled. A wrong click enables only the right button, so the
// pupil can click it. For example, right false with rightButton 3 enables and marks cmdNombre3
// only. The right button is marked in both cases.
void RapidomCalMen::showReviewVerdict(const QString &equality, bool right, int rightButton)
{
    lblEgalité->setText(equality);
    ui::setColors(lblEgalité, right ? kEqualityRight : kEqualityWrong, rgb(0xFFFF80));
    lblEgalité->show();
    for (size_t i = 0; i < cmdNombre.size(); ++i)
        cmdNombre[i]->setEnabled(!right && static_cast<int>(i) + 1 == rightButton);
    markAnswerButton(rightButton);
}

void RapidomCalMen::showReviewEnd()
{
    const std::array<QMenu *, 4> menus = menusHeldByReview();
    const std::array<QLabel *, 4> hints = hintsOfReview();
    const BetweenSeries &before = m_beforeReview;
    // Cleared first, so that showPlanEntry and offerReview see the review as over.
    m_reviewing = false;
    showPlanEntry();
    lblEgalité->hide();
    lblEgalité->clear();
    markAnswerButton(0);
    cmdJouer->setEnabled(before.playEnabled);
    cmdRègle->setEnabled(before.ruleEnabled);
    for (size_t i = 0; i < 4; ++i) {
        menus[i]->menuAction()->setEnabled(before.menusEnabled[i]);
        hints[i]->setVisible(before.hintsVisible[i]);
    }
    // The question and captions of before the review come back, together with each button's
    // enabled state.
    lblCalcul->setText(before.calcul);
    for (size_t i = 0; i < cmdNombre.size(); ++i) {
        cmdNombre[i]->setText(before.captions[i]);
        cmdNombre[i]->setEnabled(before.answersEnabled[i]);
    }
    // Offered again as before: the pupil may go through the same mistakes once more.
    offerReview(before.reviewOffered);
}

// --- Classes and pupils --------------------------------------------------------------------------

QString RapidomCalMen::shownClass() const
{
    return lblClasse->text();
}

QString RapidomCalMen::shownPupilName() const
{
    return lblNomElève->text();
}

void RapidomCalMen::showClass(const QString &classe)
{
    // pupilPlanCheckRequested is emitted after the text is set, so a handler that reads shownClass
    // sees the new class. The same holds for showPupilName and clearPupilName.
    lblClasse->setText(classe);
    emit pupilPlanCheckRequested();
}

void RapidomCalMen::showPupilName(const QString &eleve)
{
    lblNomElève->setText(eleve);
    emit pupilPlanCheckRequested();
}

// Any change of pupil hides the review offer. Jouer and the rule are enabled only when a
// calculation is chosen; otherwise they are left as they are.
void RapidomCalMen::showChosenPupil(const QString &eleve)
{
    offerReview(false);
    if (m_choice.isCalculationChosen()) {
        showPlayButton(true, PlayCaption::Play);
        cmdRègle->setEnabled(true);
    }
    lblNomElève->setText(eleve);
}

// Unlike RemiseAZero, this empties the seconds too, rather than writing "0", and it does not touch
// Jouer.
void RapidomCalMen::clearLastSeries()
{
    for (QProgressBar *barre : {ProgressBar1, ProgressBar2, ProgressBar3})
        barre->setValue(0);
    for (QLabel *label : {lblNbMin, lblNbS, RépJ, TotalRép})
        label->clear();
    showScore(false);
    offerReview(false);
}

void RapidomCalMen::enablePupilResultsReading(bool active)
{
    setEntryEnabled(TeacherEntry::ReadPupilResults, active);
}

void RapidomCalMen::closePasswordEntries()
{
    teacherEntries::teacherAction(*this, false);
}

// --- The teacher's actions -----------------------------------------------------------------------

void RapidomCalMen::setEntryEnabled(TeacherEntry entry, bool active)
{
    teacherEntryAction(entry)->setEnabled(active);
}

// classeAussi also clears the class. The pupil's name is always cleared, and Jouer is disabled
// either way.
void RapidomCalMen::showDeletion(bool classeAussi)
{
    if (classeAussi)
        lblClasse->clear();
    lblNomElève->clear();
    showPlayButton(false);
    offerReview(false);
}

void RapidomCalMen::clearPupilName()
{
    lblNomElève->clear();
    emit pupilPlanCheckRequested();
}

// Shows the dialog without a modal loop but disables the main window while it is open.
// WA_DeleteOnClose deletes the dialog once it closes. destroyed also covers a dialog deleted
// without finishing, so the main window is re-enabled either way.
void RapidomCalMen::openDialog(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setEnabled(false);
    // Whichever way the dialog goes (a button, Escape, its close box, or deletion), the main
    // window comes back.
    // The keyboard comes back with it, whether or not a window manager gives it back.
    connect(dialog, &QDialog::finished, this, [this] {
        setEnabled(true);
        activateWindow();
    });
    connect(dialog, &QObject::destroyed, this, [this] { setEnabled(true); });
    // Transient for the main window: no task bar entry of its own, kept above the main window.
    dialog->winId();
    if (QWindow *w = dialog->windowHandle())
        w->setTransientParent(windowHandle());
    ui::fitToScreen(dialog);
    ui::centerOnScreen(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// --- Reading aloud -------------------------------------------------------------------------------

QString RapidomCalMen::shownQuestion() const
{
    return lblCalcul->text();
}

// Returns the captions in button order, 1 to 5, empty captions included.
QStringList RapidomCalMen::shownProposals() const
{
    QStringList captions;
    for (const QPushButton *b : cmdNombre)
        captions << b->text();
    return captions;
}

// An empty reason means reading aloud is available. Otherwise, the button and "Lire chaque
// question" are disabled, and the reason becomes the tooltip. F2 and F3 follow the button.
void RapidomCalMen::showListenAvailable(const QString &unavailableReason)
{
    cmdEcouter->setEnabled(unavailableReason.isEmpty());
    mnuLireQuestion->setEnabled(unavailableReason.isEmpty());
    cmdEcouter->setToolTip(unavailableReason.isEmpty() ? QStringLiteral("Écouter (F2)") : unavailableReason);
}

void RapidomCalMen::showReadEachQuestion(bool on)
{
    mnuLireQuestion->setChecked(on);
}

// --- Keys and closing ----------------------------------------------------------------------------

void RapidomCalMen::keyPressEvent(QKeyEvent *event)
{
    // "&Quitter" is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // While a review runs, Escape leaves the review, not the program; else, while Bravo or
        // Fin is on screen, it closes that window, as a pupil pressing it then means.
        if (m_reviewing)
            emit reviewLeaveRequested();
        else if (m_greetingOnScreen && m_greetingOnScreen())
            emit greetingCloseRequested();
        else
            cmdQuitter->click();
        return;
    }
    // The top row's first five keys and the keypad's 1 to 5 stand for the answer buttons.
    const int bouton =
        answerButtonOf({event->key(), event->modifiers(), event->nativeScanCode(), event->isAutoRepeat()},
                       keyPlacesOf(QGuiApplication::platformName()));
    // 0 means the key stands for no answer button. An answer key is used up even when its button
    // is disabled, so it never reaches QMainWindow.
    if (bouton != 0) {
        QPushButton *b = cmdNombre[static_cast<size_t>(bouton - 1)];
        if (b->isEnabled())
            b->click();
        return;
    }
    // Every other key gets the main window's usual handling.
    QMainWindow::keyPressEvent(event);
}

// The close box, cmdQuitter and "&Quitter" all go through close() and end here. There is no
// confirmation, and the close is always accepted.
void RapidomCalMen::closeEvent(QCloseEvent *event)
{
    // Ends the program at once: a series in progress is dropped and nothing is written.
    event->accept();
    emit programEnded();
}
