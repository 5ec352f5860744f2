// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "registry_frontend.h"
#include "series_frontend.h"
#include "teacher_frontend.h"

#include <QList>
#include <QMainWindow>
#include <array>

class QAction;
class QButtonGroup;
class QDialog;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class RayLine;

/// The main window: the one window open for the whole run. It keeps its controls and shows
/// what the subsystems ask through their frontends (a series, classes and pupils, the teacher's
/// actions); the user's requests leave it as signals, which the assembly connects to the
/// subsystems' controllers. It knows which calculation and which pupil are chosen; the counters
/// of a series and the timers belong to the controllers that use them.
///
/// Every control, menu entry and the window itself carry their exact name as objectName.
class RapidomCalMen : public QMainWindow,
                      public SeriesFrontend,
                      public RegistryFrontend,
                      public TeacherFrontend {
    Q_OBJECT
  public:
    explicit RapidomCalMen(const AppServices &services, QWidget *parent = nullptr);

    /// The caption the window has before any calculation is chosen.
    static const QString titreProgramme;

    // --- The choice of a calculation ------------------------------------------------------------
    /// What a click on catalogue entry n does: title, NumCalcul, then ChoisirCalcul().
    void choisirEntree(int n);
    void ChoisirCalcul();
    /// Writes NumCalcul to "NbFichier.txt"; false (after an "Erreur" box) when it cannot.
    bool EcrireNbFichier();
    int NumCalcul() const override { return m_numCalcul; }
    bool calculAffiche() const override { return m_calculChoisi; }

    // --- SeriesFrontend -------------------------------------------------------------------------
    QString NomElève() const override { return m_nomEleve; }
    bool sonsActifs() const override { return m_sonsActifs; }
    int LireNbFichier() override;
    void RemiseAZero() override;
    void EffacerQuestion() override;
    void BloquerBoutons() override;
    void montrerSerieEnCours() override;
    void montrerQuestion(const QString &calcul, const std::array<QString, 5> &propositions) override;
    QString proposition(int bouton) const override;
    void montrerRayon(int bouton, seriesRules::RayStep pas) override;
    void montrerBonneReponse(int nbJustes) override;
    void montrerMauvaiseReponse(int bouton) override;
    void montrerNombreReponses(int nbRep) override;
    void montrerHorloge(const seriesRules::Clock &horloge) override;
    void montrerFinDeSerie(int nbRep, int bilan) override;

    // --- RegistryFrontend -----------------------------------------------------------------------
    QString classe() const override;
    QString nomEleveAffiche() const override;
    void montrerClasse(const QString &classe) override;
    void montrerNomEleve(const QString &eleve) override;
    void choisirEleve(const QString &eleve) override;
    void restaurerEleve(const QString &classe, const QString &eleve) override;
    void effacerDerniereSerie() override;
    void activerLectureEleve(bool active) override;
    void fermerEntreesMotDePasse() override;

    // --- TeacherFrontend ------------------------------------------------------------------------
    void activerEntree(TeacherEntry entry, bool active) override;
    void montrerSuppression(bool classeAussi) override;
    void effacerNomEleve() override;

    /// Shows a dialog of the program: the main window is disabled until the dialog finishes,
    /// whichever way it is closed. The dialog is deleted when it closes.
    void ouvrirDialogue(QDialog *dialog) override;
    QWidget *fenetre() override { return this; }

  signals:
    // --- What the user asks ---------------------------------------------------------------------
    void jouerDemande();
    /// Answer button 1 to 5 was clicked (or its key pressed).
    void reponseCliquee(int bouton);
    void regleDemandee();
    void choixClasseDemande();
    void choixEleveDemande();
    void motDePasseDemande();
    /// One of the eight teacher entries was chosen.
    void entreeEnseignantChoisie(TeacherEntry entry);

    // --- What happened --------------------------------------------------------------------------
    /// After a catalogue entry was chosen and the window updated.
    void calculChoisi(int numCalcul);
    /// At the end of RemiseAZero(): the counters go back to zero and a Bravo or Fin window still
    /// open must close.
    void remiseAZeroFaite();
    /// LireNbFichier() has set NumCalcul from "NbFichier.txt" (the printed heading writes the
    /// number differently then).
    void nbFichierLu();
    /// The window was closed ("&Quitter", Escape, its close box): the program ends.
    void programmeTermine();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void construireControles();
    void construireMenus();
    void demarrer();
    /// The one place that decides how "Jouer" looks: its caption ("&Jouer", or "&Rejouer" after
    /// a series, in a smaller font) and whether it can be pressed.
    enum class PlayCaption { Unchanged, Jouer, Rejouer };
    void montrerJouer(bool actif, PlayCaption legende = PlayCaption::Unchanged);
    void montrerScore(bool visible);
    QAction *entreeEnseignant(TeacherEntry entry) const;

    AppServices m_services;

    // --- State ----------------------------------------------------------------------------------
    int m_numCalcul = 0;         ///< NumCalcul: chosen calculation, 1..77; 0 before the first choice
    bool m_calculChoisi = false; ///< a calculation was chosen from the menu in this run
    QString m_nomEleve;          ///< NomElève: names the results file of the chosen pupil
    bool m_sonsActifs = false;   ///< SonsActifs

    // --- Controls -------------------------------------------------------------------------------
    QPushButton *cmdJouer = nullptr;
    QPushButton *cmdRègle = nullptr;
    QPushButton *cmdQuitter = nullptr;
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
    QMenu *mnuOpérations = nullptr;
    QMenu *mnuOptions = nullptr;
    QMenu *mnuMDP = nullptr;
    QAction *mnuSaisie = nullptr;
    QMenu *mnuInf = nullptr;
    QAction *mnuAPropos = nullptr;
    /// The eight teacher entries, in the order of TeacherEntry.
    std::array<QAction *, 8> m_entreesEnseignant{};
};
