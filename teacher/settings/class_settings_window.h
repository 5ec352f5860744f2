// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation_catalogue.h"
#include "class_settings_edit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

/// frmReglagesClasse: what the teacher sets for the class shown, in three tabs: the plan of
/// work (the class's, or a group's), the groups of pupils with a plan of their own, and how the
/// pupils practise (the clock, the reference time, mistakes brought back, reading aloud) for the
/// class, a calculation or a pupil. The edits are a ClassSettingsEdit; "OK" asks the controller
/// to save them (saveRequested), which closes the window once the file holds them.
class frmReglagesClasse : public QDialog {
    Q_OBJECT
  public:
    frmReglagesClasse(ClassSettingsEdit edit, CalculationCatalogue catalogue);

    const ClassSettingsEdit &edit() const { return m_edit; }
    /// The file cannot be read any more: the window keeps what was typed, but no longer offers
    /// to save it.
    void refuseSaving();
    QSize sizeHint() const override;

    QTabWidget *tabReglages = nullptr;

    // "Plan de travail"
    QComboBox *cboPlan = nullptr; ///< whose plan: the class's, then each group's
    QTreeWidget *trvCalculs = nullptr;
    QPushButton *cmdAjouterCalcul = nullptr;
    QTableWidget *tblPlan = nullptr;
    QSpinBox *spnScore = nullptr;
    QSpinBox *spnSeries = nullptr;
    QPushButton *cmdMonter = nullptr;
    QPushButton *cmdDescendre = nullptr;
    QPushButton *cmdRetirer = nullptr;

    // "Groupes"
    QListWidget *lstGroupes = nullptr;
    QPushButton *cmdNouveauGroupe = nullptr;
    QPushButton *cmdSupprimerGroupe = nullptr;
    QLineEdit *txtNomGroupe = nullptr;
    QListWidget *lstElevesGroupe = nullptr; ///< every pupil, checked when in the chosen group

    // "Entraînement"
    QCheckBox *chkChronometre = nullptr;
    QSpinBox *spnTempsReference = nullptr;
    QCheckBox *chkReprendreErreurs = nullptr;
    QCheckBox *chkLireQuestion = nullptr;
    QComboBox *cboCalculReglage = nullptr;
    QComboBox *cboChronoCalcul = nullptr;
    QSpinBox *spnTempsCalcul = nullptr; ///< its lowest value reads "comme la classe"
    QComboBox *cboErreursCalcul = nullptr;
    QLabel *lblCalculsRegles = nullptr;
    QListWidget *lstElevesReglages = nullptr;
    QComboBox *cboChronoEleve = nullptr;
    QComboBox *cboErreursEleve = nullptr;
    QComboBox *cboLectureEleve = nullptr;

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnuler = nullptr;

  signals:
    /// "OK": the controller saves edit() and closes the window, or says why it cannot.
    void saveRequested();

  private:
    QWidget *buildPlanTab();
    QWidget *buildGroupsTab();
    QWidget *buildPracticeTab();

    int shownPlan() const;
    void addChosenCalculation();
    void showPlan();
    void showGoal();
    void changeGoal();
    void moveItem(int by);
    void removeItem();

    int chosenGroup() const;
    void showGroups(int select);
    void showGroupMembers();
    void renameGroup();
    void showPlanChoice();

    void showClassPractice();
    void changeClassPractice();
    void showCalculationPractice();
    void changeCalculationPractice();
    /// "Calculs réglés": the calculations with settings of their own.
    void showCalculationsSet();
    void showPupilPractice();
    void changePupilPractice();
    void showPupilSummaries();

    ClassSettingsEdit m_edit;
    CalculationCatalogue m_catalogue;
    bool m_showing = false; ///< controls being filled: their signals change nothing
};
