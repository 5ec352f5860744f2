// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_controller.h"

#include "frm_mot_de_passe.h"
#include "main_window.h"
#include "message_service.h"
#include "password_store.h"
#include "results_deletion.h"
#include "safe_names.h"
#include "teacher_menus.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

// Passing the window as QObject parent makes the controller a child of the window. The three menu
// actions of the window then call the three private handlers directly.
TeacherController::TeacherController(RapidomCalMen *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("TeacherController"));
    connect(window->mnuSaisie, &QAction::triggered, this, &TeacherController::saisirMotDePasse);
    connect(window->mnuSupRésultElevChoisi, &QAction::triggered, this,
            &TeacherController::supprimerEleveChoisi);
    connect(window->mnuSuppRésultatsElèves, &QAction::triggered, this,
            &TeacherController::supprimerClasseChoisie);
}

void TeacherController::saisirMotDePasse()
{
    // The connections below use this as their context object, so they stop firing once the
    // controller is gone.
    auto *dialog = new frmMotDePasse;
    // The lambda keeps the dialog pointer so that error boxes open over the password window, which
    // is still on screen.
    connect(dialog, &frmMotDePasse::motDePasseTape, this,
            [this, dialog](const QString &motDePasse) { verifierMotDePasse(dialog, motDePasse); });
    // Cancelling the password window has the same effect as a wrong password.
    connect(dialog, &frmMotDePasse::annule, this, [this] { refuserMenusEnseignant(*m_window); });
    m_window->ouvrirDialogue(dialog);
}

void TeacherController::verifierMotDePasse(QWidget *dialog, const QString &motDePasse)
{
    const AppServices &services = m_window->services();
    // A PasswordStore is built over the file service on each check. Its verdict has three
    // outcomes, and only Juste opens the menus.
    switch (PasswordStore(*services.files).verifier(motDePasse)) {
    case PasswordStore::Verdict::Juste:
        // This return skips the refusal at the end of the method, which every other verdict
        // reaches.
        ouvrirMenusEnseignant(*m_window);
        return;
    case PasswordStore::Verdict::Faux:
        services.messages->error(dialog, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
        break;
    case PasswordStore::Verdict::ReglageIllisible:
        // Never open on a damaged setting: the teacher makes a new password from the terminal.
        services.messages->error(
            dialog, QStringLiteral("Le fichier du mot de passe %1 est illisible ou abîmé : les menus de "
                                   "l'enseignant restent fermés. Faites un nouveau mot de passe avec la "
                                   "commande rapidomath --changer-mot-de-passe.")
                        .arg(PasswordStore::nomFichier));
        break;
    }
    // Both a wrong password and an unreadable setting end here, after their error box.
    refuserMenusEnseignant(*m_window);
}

void TeacherController::supprimerEleveChoisi()
{
    RapidomCalMen &w = *m_window;
    const AppServices &services = w.services();
    // The menus close before the confirmation, so they stay closed even if the teacher answers no.
    // Passing true closes R1 as well.
    fermerMenusEnseignant(w, true);
    const QString eleve = w.lblNomElève->text();
    if (!services.messages->confirm(&w, QStringLiteral("Voulez-vous réellement effacer les résultats de ") +
                                            eleve + QStringLiteral(" ?")))
        return;
    // The deletion is given noms::estSur as its name check.
    const ResultsDeletion deletion(*services.files, &noms::estSur);
    const ResultsDeletion::Issue issue = deletion.supprimerEleve(eleve, w.lblClasse->text());
    if (issue.fin == ResultsDeletion::Fin::Erreur) {
        services.messages->error(&w, issue.message);
        return;
    }
    // When the deletion empties the class, the class label is cleared along with the pupil label.
    if (issue.fin == ResultsDeletion::Fin::ClasseVidee)
        w.lblClasse->clear();
    w.lblNomElève->clear();
    w.cmdJouer->setEnabled(false);
}

void TeacherController::supprimerClasseChoisie()
{
    RapidomCalMen &w = *m_window;
    const AppServices &services = w.services();
    fermerMenusEnseignant(w, true);
    const QString classe = w.lblClasse->text();
    // The menus are already closed when this error shows, so the teacher has to type the password
    // again.
    if (classe.isEmpty()) {
        services.messages->error(&w, QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    if (!services.messages->confirm(
            &w, QStringLiteral(
                    "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?")))
        return;
    // The pupil label is cleared before the deletion, so no pupil is shown afterwards, even on an
    // error or with SansListe.
    w.lblNomElève->clear();
    const ResultsDeletion deletion(*services.files, &noms::estSur);
    const ResultsDeletion::Issue issue = deletion.supprimerClasse(classe);
    switch (issue.fin) {
    case ResultsDeletion::Fin::Erreur:
        services.messages->error(&w, issue.message);
        return;
    // With SansListe, the class label and the play button stay as they were.
    case ResultsDeletion::Fin::SansListe:
        return;
    case ResultsDeletion::Fin::Terminee:
    case ResultsDeletion::Fin::ClasseVidee:
        w.lblClasse->clear();
        w.cmdJouer->setEnabled(false);
        return;
    }
}
