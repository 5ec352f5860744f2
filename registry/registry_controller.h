// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"

#include <QObject>

class CurrentChoice;
class NameDialog;
class RegistryFrontend;

/// Classes and pupils as the main window sees them: the class and pupil dialogs, setting and
/// removing the default pupil, and the restore of the default pupil at start-up. The dialogs
/// know nothing of the main window; this shows their outcome through a RegistryFrontend, and
/// gives the pupil chosen to the CurrentChoice.
class RegistryController : public QObject {
    Q_OBJECT
  public:
    RegistryController(RegistryFrontend &frontend, CurrentChoice &choice, const AppServices &services,
                       QObject *parent = nullptr);

  public slots:
    /// The last step of the start-up: the class and pupil of "DEFAUT.txt", if any.
    void LireEleveDefaut();

    /// "Entrée et choix de la classe": no class nor pupil shown until the dialog's "OK".
    NameDialog *openClassChoice();
    /// "Entrée et choix des noms d'élèves": nullptr when no class is chosen.
    NameDialog *openPupilChoice();
    /// "Mettre l'élève choisi comme élève par défaut".
    void EcrireEleveDefaut();
    /// "Enlever l'élève par défaut".
    void EffacerEleveDefaut();

  private:
    void pupilChosen(const QString &eleve);
    /// The "Erreur" box of a dialog whose list file is there but could not be read.
    void reportUnreadableList(NameDialog *dialogue);

    RegistryFrontend &m_fenetre;
    CurrentChoice &m_choice;
    AppServices m_services;
};
