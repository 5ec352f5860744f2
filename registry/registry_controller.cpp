// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry_controller.h"

#include "class_dialog.h"
#include "default_pupil.h"
#include "main_window.h"
#include "message_service.h"
#include "pupil_dialog.h"
#include "safe_names.h"
#include "text_files.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ControleurRegistre::ControleurRegistre(RapidomCalMen *fenetre) : QObject(fenetre), m_fenetre(fenetre)
{
    setObjectName(QStringLiteral("controleurRegistre"));
}

ControleurRegistre *attacherRegistre(RapidomCalMen *fenetre)
{
    auto *controleur = new ControleurRegistre(fenetre);
    QObject::connect(fenetre->mnuEntChoixClasse, &QAction::triggered, controleur,
                     &ControleurRegistre::ouvrirChoixClasse);
    QObject::connect(fenetre->mnuEntChoixNomElev, &QAction::triggered, controleur,
                     &ControleurRegistre::ouvrirChoixEleve);
    QObject::connect(fenetre->mnuEleveDefaut, &QAction::triggered, controleur,
                     &ControleurRegistre::EcrireEleveDefaut);
    QObject::connect(fenetre->mnuEnleverEleveDefaut, &QAction::triggered, controleur,
                     &ControleurRegistre::EffacerEleveDefaut);
    return controleur;
}

void ControleurRegistre::LireEleveDefaut()
{
    // The teacher menus stay closed and "Jouer" waits for a calculation: only the names change.
    const std::optional<registre::EleveParDefaut> defaut =
        registre::LireEleveDefaut(*m_fenetre->services().files);
    if (!defaut)
        return;
    m_fenetre->lblClasse->setText(defaut->classe);
    m_fenetre->lblNomElève->setText(defaut->eleve);
    m_fenetre->NomElève = defaut->eleve;
}

DialogueChoixNom *ControleurRegistre::ouvrirChoixClasse()
{
    // NomElève and "Jouer" keep their state: only what is shown changes.
    m_fenetre->lblClasse->clear();
    m_fenetre->lblNomElève->clear();
    m_fenetre->mnuLectRésultElèvChoisi->setEnabled(false);

    const AppServices &services = m_fenetre->services();
    auto *dialogue = new frmEntreeChoixClasse(*services.files, *services.messages);
    connect(dialogue, &DialogueChoixNom::nomChoisi, this, &ControleurRegistre::classeChoisie);
    m_fenetre->ouvrirDialogue(dialogue);
    return dialogue;
}

void ControleurRegistre::classeChoisie(const QString &classe)
{
    m_fenetre->lblClasse->setText(classe);
}

DialogueChoixNom *ControleurRegistre::ouvrirChoixEleve()
{
    m_fenetre->lblNomElève->clear();
    const QString classe = m_fenetre->lblClasse->text();
    const AppServices &services = m_fenetre->services();
    if (classe.isEmpty()) {
        services.messages->error(m_fenetre, QStringLiteral("Vous n'avez pas choisi la classe !"));
        return nullptr;
    }
    // The class names the list file: a class that may not name a file has no list to show.
    if (const noms::Verdict verdict = noms::examiner(classe); verdict != noms::Verdict::Sur) {
        services.messages->error(m_fenetre, noms::messageRefus(verdict));
        return nullptr;
    }

    effacerDerniereSerie();
    auto *dialogue = new frmEntChoixNomElev(classe, *services.files, *services.messages);
    connect(dialogue, &DialogueChoixNom::nomChoisi, this, &ControleurRegistre::eleveChoisi);
    m_fenetre->ouvrirDialogue(dialogue);
    return dialogue;
}

void ControleurRegistre::effacerDerniereSerie()
{
    RapidomCalMen *f = m_fenetre;
    for (QProgressBar *barre : {f->ProgressBar1, f->ProgressBar2, f->ProgressBar3})
        barre->setValue(0);
    for (QLabel *label : {f->lblNbMin, f->lblNbS, f->RépJ, f->TotalRép})
        label->clear();
    for (QWidget *score :
         std::initializer_list<QWidget *>{f->lblBilan, f->ProgressBar4, f->lblBil, f->lblsur100})
        score->hide();
}

void ControleurRegistre::eleveChoisi(const QString &eleve)
{
    RapidomCalMen *f = m_fenetre;
    f->NomElève = eleve;
    // Once a calculation is chosen its title follows the program's name in the window title.
    if (f->windowTitle() != RapidomCalMen::titreProgramme) {
        QFont police = f->cmdJouer->font();
        police.setPointSize(20);
        f->cmdJouer->setFont(police);
        f->cmdJouer->setText(QStringLiteral("&Jouer"));
        f->cmdJouer->setEnabled(true);
        f->cmdRègle->setEnabled(true);
    }
    f->lblNomElève->setText(eleve);
    const std::optional<QString> resultats = noms::fichierResultats(eleve);
    f->mnuLectRésultElèvChoisi->setEnabled(resultats && f->services().files->exists(*resultats));
}

void ControleurRegistre::fermerMenusMotDePasse()
{
    RapidomCalMen *f = m_fenetre;
    for (QAction *menu :
         {f->mnuRésultatsElèves, f->mnuImpRésultElèvChoisi, f->mnuImpRésultatsElèves,
          f->mnuSupRésultElevChoisi, f->mnuSuppRésultatsElèves, f->mnuEleveDefaut, f->mnuEnleverEleveDefaut})
        menu->setEnabled(false);
}

void ControleurRegistre::EcrireEleveDefaut()
{
    fermerMenusMotDePasse();
    const AppServices &services = m_fenetre->services();
    const registre::EleveParDefaut defaut{m_fenetre->lblClasse->text(), m_fenetre->lblNomElève->text()};
    if (!registre::EcrireEleveDefaut(*services.files, defaut))
        services.messages->error(m_fenetre,
                                 QStringLiteral("L'élève par défaut n'a pas pu être enregistré !"));
}

void ControleurRegistre::EffacerEleveDefaut()
{
    fermerMenusMotDePasse();
    m_fenetre->mnuLectRésultElèvChoisi->setEnabled(false);
    const AppServices &services = m_fenetre->services();
    if (!registre::EffacerEleveDefaut(*services.files))
        services.messages->error(m_fenetre, QStringLiteral("L'élève par défaut n'a pas pu être enlevé !"));
}
