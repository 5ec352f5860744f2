// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "management_frontend.h"
#include "pupil_plan_frontend.h"
#include "read_aloud_frontend.h"
#include "registry_frontend.h"
#include "review_frontend.h"
#include "series_frontend.h"
#include "teacher_frontend.h"

#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>

class CurrentChoice;
class QAction;
class QButtonGroup;
class QDialog;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class RayLine;

/// The main window: the one window open for the whole run. It keeps its controls and shows
/// what the subsystems ask through their frontends (a series, classes and pupils, the teacher's
/// actions); the user's requests leave it as signals, which the assembly connects to the
/// subsystems' controllers. The calculation and the pupil chosen are the CurrentChoice's: the
/// window hands it the calculation the user picks and shows what its signals tell. The counters
/// of a series and the timers belong to the controllers that use them.
///
/// Every control, menu entry and the window itself carry their exact name as objectName.
class RapidomCalMen : public QMainWindow,
                      public SeriesFrontend,
                      public ReviewFrontend,
                      public RegistryFrontend,
                      public TeacherFrontend,
                      public ManagementFrontend,
                      public PupilPlanFrontend,
                      public ReadAloudFrontend {
    Q_OBJECT
  public:
    /// Shows choice and hands it what the user chooses; the assembly makes choice a child of the
    /// window.
    RapidomCalMen(const AppServices &services, CurrentChoice &choice, QWidget *parent = nullptr);

    /// The caption the window has before any calculation is chosen.
    static const QString titreProgramme;

    /// What a click on catalogue entry n does: the choice takes n, the window shows it
    /// (ChoisirCalcul), and an "Erreur" box tells when "NbFichier.txt" could not be written.
    void chooseCatalogueEntry(int n);

    // --- WindowFrontend -------------------------------------------------------------------------
    QString shownClass() const override;
    QString shownPupilName() const override;
    void openDialog(QDialog *dialog) override;
    QWidget *messageParent() override { return this; }

    // --- SeriesFrontend -------------------------------------------------------------------------
    bool soundsOn() const override { return m_soundsOn; }
    void RemiseAZero() override;
    void EffacerQuestion() override;
    void BloquerBoutons() override;
    void showSeriesInPlay() override;
    void showQuestion(const QString &calcul, const std::array<QString, 5> &propositions) override;
    QString answerCaption(int bouton) const override;
    void showRayStep(int bouton, seriesRules::RayStep pas) override;
    void showRightAnswer(int nbJustes) override;
    void showWrongAnswer(int bouton) override;
    void showResponseCount(int nbRep) override;
    void showClock(const seriesRules::Clock &horloge) override;
    void showClockVisible(bool visible) override;
    void showSeriesEnd(int nbRep, int bilan) override;

    /// The question and the five answers with wider letter spacing ("Espacement des lettres").
    void showWideLetters(bool wide);
    /// "Plein écran": the window centred on a background that fills the screen, or back.
    void showFullScreenBackdrop(bool on);

    /// Tells whether a Bravo or Fin window is on screen: Escape then closes it, not the program.
    void setGreetingOnScreen(std::function<bool()> onScreen) { m_greetingOnScreen = std::move(onScreen); }

    /// After a series: "Revoir mes erreurs" is offered when the series had a wrong click. The
    /// choice of a calculation or a pupil, or a new series, withdraws it.
    void offerReview(bool offered);

    // --- ReviewFrontend -------------------------------------------------------------------------
    void showReviewStart() override;
    void showReviewQuestion(const QString &calcul, const std::array<QString, 5> &propositions) override;
    void showReviewVerdict(const QString &equality, bool right, int rightButton) override;
    void showReviewEnd() override;

    // --- RegistryFrontend -----------------------------------------------------------------------
    void showClass(const QString &classe) override;
    void showPupilName(const QString &eleve) override;
    void clearLastSeries() override;
    void enablePupilResultsReading(bool active) override;
    void closePasswordEntries() override;

    // --- TeacherFrontend ------------------------------------------------------------------------
    void setEntryEnabled(TeacherEntry entry, bool active) override;
    void showDeletion(bool classeAussi) override;
    void clearPupilName() override;

    // --- PupilPlanFrontend ----------------------------------------------------------------------
    void showPlanAvailable(bool available) override;
    QString calculationCaption(int numCalcul) const override;
    void choosePlannedCalculation(int numCalcul) override { chooseCatalogueEntry(numCalcul); }

    // --- ReadAloudFrontend -----------------------------------------------------------------------
    QString shownQuestion() const override;
    QStringList shownProposals() const override;
    void showListenAvailable(const QString &unavailableReason) override;
    void showReadEachQuestion(bool on) override;

  signals:
    // --- What the user asks ---------------------------------------------------------------------
    /// "Écouter" or F2: the question shown, read aloud.
    void listenRequested();
    /// F3: the five proposals, read aloud.
    void proposalsListenRequested();
    /// "Lire chaque question" checked or unchecked.
    void readEachQuestionChosen(bool on);
    void playRequested();
    /// Answer button 1 to 5 was clicked (or its key pressed) in a series.
    void answerClicked(int bouton);
    /// "Revoir mes erreurs" was pressed.
    void reviewRequested();
    /// Answer button 1 to 5 was clicked (or its key pressed) while a review runs.
    void reviewAnswerClicked(int bouton);
    /// Escape while a review runs: the pupil leaves it.
    void reviewLeaveRequested();
    /// Escape while a Bravo or Fin window is on screen: the pupil closes it.
    void greetingCloseRequested();
    // The windows of app/: the assembly opens each with openDialog.
    void ruleRequested();
    /// "?" > "Guide de l'enseignant", open to pupils too.
    void guideRequested();
    /// "?" > "A propos de ...".
    void aboutRequested();
    void classChoiceRequested();
    void pupilChoiceRequested();
    void passwordRequested();
    /// One of the teacher entries was chosen.
    void teacherEntryChosen(TeacherEntry entry);
    /// "Mon plan de travail" was chosen.
    void pupilPlanRequested();
    /// The pupil's plan may have changed or become reachable (a class or pupil shown, the
    /// "&Elèves" menu opened): whoever knows it says again whether there is one.
    void pupilPlanCheckRequested();
    /// "Options" > "Taille de l'affichage": a size, in percent, for the next start.
    void displaySizeChosen(int size);
    /// "Options" > "Espacement des lettres" was checked or unchecked.
    void letterSpacingChosen(bool wide);

    // --- What happened --------------------------------------------------------------------------
    /// At the end of RemiseAZero(): the counters go back to zero and a Bravo or Fin window still
    /// open must close.
    void resetDone();
    /// The window was closed ("&Quitter", Escape, its close box): the program ends.
    void programEnded();
    /// A new question is on the screen, a series' or a review's.
    void questionShown();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void buildControls();
    void buildMenus();
    /// The entries of "&Options" for the display: its size, the letter spacing, full screen.
    void buildDisplayEntries();
    void startUp();
    /// What the choice of a calculation shows: title, RemiseAZero, EffacerQuestion,
    /// BloquerBoutons, the number in lblFich, "Jouer" when a pupil is shown, "Règle de calcul".
    void ChoisirCalcul(int numCalcul);
    /// A pupil chosen: the name, and "Jouer" once a calculation has been chosen in this run.
    void showChosenPupil(const QString &eleve);
    /// The one place that decides how "Jouer" looks: its caption ("&Jouer", or "&Rejouer" after
    /// a series, in a smaller font) and whether it can be pressed.
    enum class PlayCaption { Unchanged, Play, Replay };
    void showPlayButton(bool actif, PlayCaption legende = PlayCaption::Unchanged);
    void showScore(bool visible);
    /// "Mon plan de travail" is enabled when the pupil has a plan, never during a series or a review.
    void showPlanEntry();
    QAction *teacherEntryAction(TeacherEntry entry) const;
    /// Marks the right answer button (1 to 5) of a review's equality; 0 takes every mark off.
    void markAnswerButton(int bouton);
    /// What a review disables and gives back: the menus that change the choice or reach the
    /// teacher, in the order of BetweenSeries::menusEnabled; the hints, in that of hintsVisible.
    std::array<QMenu *, 4> menusHeldByReview() const;
    std::array<QLabel *, 4> hintsOfReview() const;

    AppServices m_services;
    CurrentChoice &m_choice;

    // --- State ----------------------------------------------------------------------------------
    bool m_soundsOn = false; ///< SonsActifs
    /// What a review changes of the between-series state, kept to be given back when it ends.
    struct BetweenSeries {
        bool reviewOffered = false;
        bool playEnabled = false;
        bool ruleEnabled = false;
        std::array<bool, 4> menusEnabled{}; ///< "&Elèves", "Opérations", "&Options", "&MDP"
        std::array<bool, 4> hintsVisible{}; ///< lblChoixOp, lblChangElev, lblChoixRésultat, lblRésultFaux
        QString calcul;
        std::array<QString, 5> captions;
        std::array<bool, 5> answersEnabled{};
    };
    BetweenSeries m_beforeReview;
    bool m_reviewing = false;
    bool m_planAvailable = false; ///< the pupil shown has a plan
    bool m_playing = false;       ///< a series is in play
    std::function<bool()> m_greetingOnScreen;

    // --- Controls -------------------------------------------------------------------------------
    QPushButton *cmdJouer = nullptr;
    QPushButton *cmdRègle = nullptr;
    QPushButton *cmdQuitter = nullptr;
    QPushButton *cmdRevoirErreurs = nullptr;
    QToolButton *cmdEcouter = nullptr; ///< "Écouter": its speaker only, the word is its name and tooltip
    std::array<QPushButton *, 5> cmdNombre{}; ///< cmdNombre1 .. cmdNombre5
    QButtonGroup *boutonsRéponse = nullptr;   ///< the five answer buttons, ids 1 to 5

    QLabel *lblNomElève = nullptr;
    QLabel *lblChangElev = nullptr;
    QLabel *lblClasse = nullptr;
    QLabel *lblChoixOp = nullptr;
    QLabel *lblActivité = nullptr;
    QLabel *lblFich = nullptr;
    QLabel *lblCalcul = nullptr;
    QLabel *lblEgal = nullptr;
    QLabel *lblChoixRésultat = nullptr;
    QLabel *lblRésultFaux = nullptr;
    QLabel *NbRépJustes = nullptr;
    QLabel *RépJ = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *TotalRép = nullptr;
    QLabel *lblNbMin = nullptr;
    QLabel *lblmin = nullptr;
    QLabel *lblNbS = nullptr;
    QLabel *lbls = nullptr;
    QLabel *lblBilan = nullptr;
    QLabel *lblBil = nullptr;
    QLabel *lblsur100 = nullptr;
    QLabel *lblEgalité = nullptr; ///< the equality after a click of a review

    QProgressBar *ProgressBar1 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QProgressBar *ProgressBar3 = nullptr;
    QProgressBar *ProgressBar4 = nullptr;

    std::array<RayLine *, 5> Line{}; ///< Line1 .. Line5
    QWidget *OLE1 = nullptr;         ///< stands where the right-answer sound was designed; draws nothing

    QMenu *mnuFichier = nullptr;
    QAction *mnuSons = nullptr;
    QMenu *mnuElèves = nullptr;
    QAction *mnuEntChoixClasse = nullptr;
    QAction *mnuEntChoixNomElev = nullptr;
    QAction *mnuPlanTravail = nullptr; ///< "Mon plan de travail"
    QMenu *mnuOpérations = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuLireQuestion = nullptr;
    QMenu *mnuMDP = nullptr;
    QMenu *mnuTailleAffichage = nullptr;
    QAction *mnuEspacement = nullptr;
    QAction *mnuPleinEcran = nullptr;
    QWidget *m_backdrop = nullptr; ///< fills the screen around the client area in full screen
    QAction *mnuSaisie = nullptr;
    QMenu *mnuInf = nullptr;
    QAction *mnuGuide = nullptr;
    QAction *mnuAPropos = nullptr;
    /// The teacher entries, in the order of TeacherEntry.
    std::array<QAction *, kTeacherEntries.size()> m_teacherEntries{};
};
