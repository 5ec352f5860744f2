// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_controller.h"

#include "main_window.h"
#include "message_service.h"
#include "ray_line.h"
#include "results_record.h"
#include "sound_service.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
const QColor kJaune(0xFF, 0xFF, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);

// Keys 1 to 5, on the main keyboard or the keypad, stand for the answer buttons.
int boutonDeLaTouche(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers autres = event->modifiers() & ~Qt::KeypadModifier;
    if (autres != Qt::NoModifier || event->isAutoRepeat())
        return 0;
    const int key = event->key();
    return key >= Qt::Key_1 && key <= Qt::Key_5 ? key - Qt::Key_0 : 0;
}
} // namespace

ControleurSerie::ControleurSerie(RapidomCalMen *window, std::unique_ptr<SourceQuestions> source)
    : QObject(window), w(window), m_source(std::move(source)),
      m_etat({w->NbJustes, w->NbFaux, w->NbRep, w->NbSecondes, w->Bilan, w->BoutonChoisi, w->TopsRayon}),
      m_aujourdhui([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("controleurSerie"));
    connect(w->cmdJouer, &QPushButton::clicked, this, &ControleurSerie::jouer);
    connect(w->boutonsRéponse, &QButtonGroup::idClicked, this, &ControleurSerie::cliquerBouton);
    connect(w->Rayon, &QTimer::timeout, this, &ControleurSerie::tickRayon);
    // Sixty ticks must make a minute: the time of a series is its number of ticks.
    w->Timer1->setTimerType(Qt::PreciseTimer);
    connect(w->Timer1, &QTimer::timeout, this, &ControleurSerie::tickHorloge);
    w->installEventFilter(this);
}

ControleurSerie::~ControleurSerie() = default;

void ControleurSerie::jouer()
{
    m_eleve = w->NomElève;
    w->RemiseAZero();
    w->lblChoixOp->hide();
    w->LireNbFichier();
    if (const std::optional<QString> erreur = m_source->charger(w->NumCalcul)) {
        // Nothing can be drawn: the window stays between series.
        w->lblChoixOp->show();
        w->services().messages->error(w, *erreur);
        return;
    }
    poserQuestion();
    w->cmdJouer->setEnabled(false);
    w->cmdRègle->setEnabled(false);
    w->Timer1->start();
    w->mnuOpérations->menuAction()->setEnabled(false);
    w->lblChangElev->hide();
    for (QAction *a : {w->mnuEntChoixNomElev, w->mnuLectRésultElèvChoisi, w->mnuImpRésultElèvChoisi,
                       w->mnuSupRésultElevChoisi, w->mnuSuppRésultatsElèves, w->mnuRésultatsElèves,
                       w->mnuEleveDefaut, w->mnuEnleverEleveDefaut})
        a->setEnabled(false);
    w->lblChoixRésultat->show();
    for (QPushButton *b : w->cmdNombre)
        b->setEnabled(true);
    for (RayLine *line : w->Line)
        line->show();
    w->lblRésultFaux->hide();
}

void ControleurSerie::poserQuestion()
{
    const QuestionAffichee q = m_source->suivante();
    w->lblCalcul->setText(q.calcul);
    for (size_t i = 0; i < w->cmdNombre.size(); ++i) {
        w->cmdNombre[i]->setText(q.propositions[i]);
        w->cmdNombre[i]->setEnabled(true);
    }
    m_bonne = q.bonne;
}

void ControleurSerie::cliquerBouton(int bouton)
{
    m_etat.clic(bouton);
    if (!w->Rayon->isActive())
        w->Rayon->start();
}

void ControleurSerie::tickRayon()
{
    const regles::PasRayon pas = m_etat.tickRayon();
    if (pas == regles::PasRayon::Rien)
        return;
    const int k = w->BoutonChoisi;
    RayLine *ligne = w->Line[static_cast<size_t>(k - 1)];
    switch (pas) {
    case regles::PasRayon::Cacher:
        ligne->hide();
        break;
    case regles::PasRayon::Jaune:
        ligne->setCouleur(kJaune);
        ligne->show();
        break;
    case regles::PasRayon::MagentaEtJuger:
        ligne->setCouleur(kMagenta);
        ligne->show();
        JugerReponse(k);
        break;
    case regles::PasRayon::Rien:
        break;
    }
}

void ControleurSerie::JugerReponse(int bouton)
{
    QPushButton *clique = w->cmdNombre[static_cast<size_t>(bouton - 1)];
    const bool juste = regles::estJuste(clique->text(), m_bonne);
    const EtatSerie::Reponse reponse = m_etat.compter(juste);
    if (juste) {
        for (RayLine *line : w->Line)
            line->show();
        if (w->SonsActifs)
            w->services().sounds->bonneReponse();
        w->RépJ->setText(QString::number(w->NbJustes));
        w->ProgressBar1->setValue(w->NbJustes);
        poserQuestion();
        w->lblRésultFaux->hide();
        w->Rayon->stop();
    } else {
        if (w->SonsActifs)
            w->services().sounds->mauvaiseReponse();
        clique->setEnabled(false);
        w->Rayon->stop();
        w->Line[static_cast<size_t>(bouton - 1)]->hide();
        w->lblRésultFaux->show();
    }
    if (reponse.finDeSerie) {
        FinDeSerie();
        return;
    }
    w->TotalRép->setText(QString::number(reponse.nbRep));
    w->ProgressBar2->setValue(reponse.nbRep);
}

void ControleurSerie::tickHorloge()
{
    const regles::Horloge h = m_etat.tickHorloge();
    w->ProgressBar3->setValue(h.barre);
    w->lblNbMin->setText(h.minutes);
    w->lblNbS->setText(h.secondes);
}

void ControleurSerie::FinDeSerie()
{
    w->EffacerQuestion();
    w->BloquerBoutons();
    QFont font = w->cmdJouer->font();
    font.setPointSizeF(16);
    w->cmdJouer->setFont(font);
    w->cmdJouer->setText(QStringLiteral("&Rejouer"));
    w->cmdJouer->setEnabled(true);
    w->lblChoixOp->show();
    w->mnuOpérations->menuAction()->setEnabled(true);
    const bool bravo = m_etat.terminer();
    w->TotalRép->setText(QString::number(w->NbRep));
    w->ProgressBar2->setValue(w->NbRep);
    w->Timer1->stop();
    for (QWidget *wid : {static_cast<QWidget *>(w->ProgressBar4), static_cast<QWidget *>(w->lblBilan),
                         static_cast<QWidget *>(w->lblBil), static_cast<QWidget *>(w->lblsur100)})
        wid->show();
    // The bar cannot go below 0; the label and the record keep a negative score.
    w->ProgressBar4->setValue(qMax(0, w->Bilan));
    w->lblBil->setText(QString::number(w->Bilan));
    w->lblChangElev->show();
    w->mnuEntChoixNomElev->setEnabled(true);
    w->mnuLectRésultElèvChoisi->setEnabled(true);
    w->lblChoixRésultat->hide();
    w->mnuEleveDefaut->setEnabled(false);
    w->mnuEnleverEleveDefaut->setEnabled(false);
    w->lblRésultFaux->hide();
    if (bravo)
        w->Timer2->start();
    else
        w->Timer3->start();
    enregistrerSerie();
}

void ControleurSerie::enregistrerSerie()
{
    const EnregistrementSerie e{w->NumCalcul, m_source->titre(), w->NbJustes,
                                w->Bilan,     w->NbSecondes,     m_aujourdhui()};
    switch (ajouterEnregistrement(*w->services().files, m_eleve, e)) {
    case EcritureEnregistrement::Ecrit:
        return;
    case EcritureEnregistrement::NomInutilisable:
        w->services().messages->error(
            w, QStringLiteral("Le nom \"%1\" ne peut pas servir de nom de fichier : le "
                              "résultat de la série n'a pas été enregistré !")
                   .arg(m_eleve));
        return;
    case EcritureEnregistrement::Echec:
        w->services().messages->error(
            w, QStringLiteral("Le résultat de la série n'a pas pu être enregistré dans "
                              "le fichier \"%1\" !")
                   .arg(m_eleve + QStringLiteral(".txt")));
        return;
    }
}

bool ControleurSerie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == w && event->type() == QEvent::KeyPress) {
        const int bouton = boutonDeLaTouche(static_cast<QKeyEvent *>(event));
        if (bouton != 0) {
            QPushButton *b = w->cmdNombre[static_cast<size_t>(bouton - 1)];
            if (b->isEnabled())
                b->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
