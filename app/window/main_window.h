// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"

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
class QTimer;
class RayLine;

/// The main window: the one window open for the whole run. It holds the controls, the state of
/// the current series and the three small procedures other subsystems call. It knows nothing of
/// classes, series or results: their controllers (see app/assembly) connect to its controls and
/// change its state, so each subsystem is built and tested on its own.
class RapidomCalMen : public QMainWindow {
    Q_OBJECT
public:
    explicit RapidomCalMen(const AppServices &services, QWidget *parent = nullptr);

    const AppServices &services() const { return m_services; }

    // --- State shared by every subsystem ------------------------------------------------------
    int NumCalcul = 0; ///< chosen calculation, 1..77; 0 before the first choice
    QString NomElève; ///< names the results file of the chosen pupil
    int NbJustes = 0;
    int NbFaux = 0;
    int NbRep = 0;
    int NbSecondes = 0;
    int Bilan = 0;
    bool SonsActifs = false;
    int BoutonChoisi = 0;
    int TopsRayon = 0;
    int TopsBravo = 0;
    int TopsFin = 0;

    // --- Procedures ----------------------------------------------------------------------------
    void RemiseAZero();
    void EffacerQuestion();
    void BloquerBoutons();
    /// What a click on catalogue entry n does: title, NumCalcul, then ChoisirCalcul().
    void choisirEntree(int n);
    void ChoisirCalcul();
    /// Writes NumCalcul to "NbFichier.txt"; false (after an "Erreur" box) when it cannot.
    bool EcrireNbFichier();
    void LireNbFichier();

    /// Shows a dialog of the program: the main window is disabled until the dialog finishes,
    /// whichever way it is closed. The dialog is deleted when it closes.
    void ouvrirDialogue(QDialog *dialog);

    // --- Controls: each one's objectName is its exact name ------------------------------------
    QPushButton *cmdJouer = nullptr;
    QPushButton *cmdRègle = nullptr;
    QPushButton *cmdQuitter = nullptr;
    std::array<QPushButton *, 5> cmdNombre{}; ///< cmdNombre1 .. cmdNombre5
    QButtonGroup *boutonsRéponse = nullptr; ///< the five answer buttons, ids 1 to 5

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
    QWidget *OLE1 = nullptr; ///< stands where the right-answer sound was designed; draws nothing

    QTimer *Rayon = nullptr; ///< 100 ms, the ray
    QTimer *Timer1 = nullptr; ///< 1000 ms, the clock of a series
    QTimer *Timer2 = nullptr; ///< 1000 ms, the Bravo display
    QTimer *Timer3 = nullptr; ///< 1000 ms, the Fin display

    QMenu *mnuFichier = nullptr;
    QAction *mnuSons = nullptr;
    QAction *mnuSép1 = nullptr;
    QAction *mnuQuitter = nullptr;
    QMenu *mnuElèves = nullptr;
    QAction *mnuEntChoixClasse = nullptr;
    QAction *mnuEntChoixNomElev = nullptr;
    QAction *mnuLectRésultElèvChoisi = nullptr;
    QAction *mnuSep = nullptr;
    QAction *mnuImpRésultElèvChoisi = nullptr;
    QAction *mnuRésultatsElèves = nullptr;
    QAction *mnuImpRésultatsElèves = nullptr;
    QAction *mnuSupRésultElevChoisi = nullptr;
    QAction *mnuSuppRésultatsElèves = nullptr;
    QMenu *mnuOpérations = nullptr;
    std::array<QMenu *, 5> sousMenusOpérations{}; ///< mnuAdditions .. mnuDivisions
    QList<QAction *> entréesCatalogue; ///< the 77 calculations, entréesCatalogue[n - 1] is n
    QMenu *mnuOptions = nullptr;
    QAction *mnuEleveDefaut = nullptr;
    QAction *mnuEnleverEleveDefaut = nullptr;
    QMenu *mnuMDP = nullptr;
    QAction *mnuSaisie = nullptr;
    QMenu *mnuInf = nullptr;
    QAction *mnuAPropos = nullptr;

    /// The caption the window has before any calculation is chosen.
    static const QString titreProgramme;

signals:
    /// After a catalogue entry was chosen and the window updated.
    void calculChoisi(int numCalcul);
    /// At the end of RemiseAZero(): a Bravo or Fin window still open must close.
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
    void basculerSons();
    void quitter();
    void ouvrirAPropos();

    AppServices m_services;
};
