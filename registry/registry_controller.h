// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class DialogueChoixNom;
class RapidomCalMen;

/// Classes and pupils as the main window sees them: the two menu entries that open the class and
/// pupil dialogs, the two that set and remove the default pupil, and the restore of the default
/// pupil at start-up. It lives as a child of the main window and works on its labels, its
/// NomElève and its menus; the dialogs themselves know nothing of the main window.
class ControleurRegistre : public QObject {
    Q_OBJECT
  public:
    explicit ControleurRegistre(RapidomCalMen *fenetre);

    /// The last step of the start-up: the class and pupil of "DEFAUT.txt", if any.
    void LireEleveDefaut();

    /// "Entrée et choix de la classe": no class nor pupil shown until the dialog's "OK".
    DialogueChoixNom *ouvrirChoixClasse();
    /// "Entrée et choix des noms d'élèves": nullptr when no class is chosen.
    DialogueChoixNom *ouvrirChoixEleve();
    /// "Mettre l'élève choisi comme élève par défaut".
    void EcrireEleveDefaut();
    /// "Enlever l'élève par défaut".
    void EffacerEleveDefaut();

  private:
    void classeChoisie(const QString &classe);
    void eleveChoisi(const QString &eleve);
    void effacerDerniereSerie();
    void fermerMenusMotDePasse();

    RapidomCalMen *m_fenetre;
};

/// Connects the four menu entries of the main window; the assembly calls it once.
ControleurRegistre *attacherRegistre(RapidomCalMen *fenetre);
