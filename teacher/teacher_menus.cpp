// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_menus.h"

#include "main_window.h"

#include <QAction>
#include <QLabel>

QAction *actionEnseignant(const RapidomCalMen &w, MenuEnseignant menu)
{
    switch (menu) {
    case MenuEnseignant::R1:
        return w.mnuLectRésultElèvChoisi;
    case MenuEnseignant::P1:
        return w.mnuImpRésultElèvChoisi;
    case MenuEnseignant::RA:
        return w.mnuRésultatsElèves;
    case MenuEnseignant::PA:
        return w.mnuImpRésultatsElèves;
    case MenuEnseignant::D1:
        return w.mnuSupRésultElevChoisi;
    case MenuEnseignant::DA:
        return w.mnuSuppRésultatsElèves;
    case MenuEnseignant::DS:
        return w.mnuEleveDefaut;
    case MenuEnseignant::DR:
        return w.mnuEnleverEleveDefaut;
    }
    return nullptr;
}

void ouvrirMenusEnseignant(RapidomCalMen &w)
{
    const bool eleve = !w.lblNomElève->text().isEmpty();
    const bool classe = !w.lblClasse->text().isEmpty();
    for (MenuEnseignant m : {MenuEnseignant::P1, MenuEnseignant::D1})
        actionEnseignant(w, m)->setEnabled(eleve);
    for (MenuEnseignant m :
         {MenuEnseignant::RA, MenuEnseignant::PA, MenuEnseignant::DA, MenuEnseignant::DS, MenuEnseignant::DR})
        actionEnseignant(w, m)->setEnabled(classe);
}

void refuserMenusEnseignant(RapidomCalMen &w)
{
    for (MenuEnseignant m : kMenusEnseignant) {
        if (m != MenuEnseignant::R1 && m != MenuEnseignant::D1)
            actionEnseignant(w, m)->setEnabled(false);
    }
}

void fermerMenusEnseignant(RapidomCalMen &w, bool lectureComprise)
{
    for (MenuEnseignant m : kMenusEnseignant) {
        if (m != MenuEnseignant::R1 || lectureComprise)
            actionEnseignant(w, m)->setEnabled(false);
    }
}
