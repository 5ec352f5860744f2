// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_controller.h"

#include "calculation_title.h"
#include "class_results.h"
#include "class_results_window.h"
#include "main_window.h"
#include "message_service.h"
#include "print_output.h"
#include "pupil_results_window.h"
#include "teacher_menus.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace {
const QString kImprimantePrete = QStringLiteral("L'imprimante est-elle prête ?");
} // namespace

ResultsController::ResultsController(RapidomCalMen *window, PrintOutput *output)
    : QObject(window), m_window(window), m_output(output)
{
    if (!m_output) {
        m_systemOutput = std::make_unique<SystemPrintOutput>(*window->services().files);
        m_output = m_systemOutput.get();
    }
    connect(window->mnuLectRésultElèvChoisi, &QAction::triggered, this,
            &ResultsController::lireResultatsEleve);
    connect(window->mnuRésultatsElèves, &QAction::triggered, this, &ResultsController::lireResultatsClasse);
    connect(window->mnuImpRésultElèvChoisi, &QAction::triggered, this,
            &ResultsController::imprimerResultatsEleve);
    connect(window->mnuImpRésultatsElèves, &QAction::triggered, this,
            &ResultsController::imprimerResultatsClasse);
    connect(window, &RapidomCalMen::calculChoisi, this, [this] { m_forme = FormeNumero::Menu; });
    connect(window, &RapidomCalMen::nbFichierLu, this, [this] { m_forme = FormeNumero::Fichier; });
}

ResultsController::~ResultsController() = default;

void ResultsController::verrouillerMenus()
{
    for (QAction *entry :
         {m_window->mnuImpRésultElèvChoisi, m_window->mnuRésultatsElèves, m_window->mnuImpRésultatsElèves,
          m_window->mnuSupRésultElevChoisi, m_window->mnuSuppRésultatsElèves, m_window->mnuEleveDefaut,
          m_window->mnuEnleverEleveDefaut})
        entry->setEnabled(false);
}

void ResultsController::lireResultatsEleve()
{
    const TextFiles &files = *m_window->services().files;
    m_window->ouvrirDialogue(
        new frmLecResElCh(files, m_window->lblNomElève->text(), m_window->lblClasse->text()));
}

void ResultsController::lireResultatsClasse()
{
    const QString className = m_window->lblClasse->text();
    if (className.isEmpty() || m_window->lblFich->text().isEmpty())
        return;
    verrouillerMenus();
    const TextFiles &files = *m_window->services().files;
    const QString numberText = texteNumeroCalcul(files, m_window->NumCalcul);
    const QString caption = titreResultatsClasse(numberText, titreDuCalcul(files, numberText.toInt()));
    m_window->ouvrirDialogue(new frmLectResultEleves(files, className, numberText, caption));
}

void ResultsController::imprimerResultatsEleve()
{
    verrouillerMenus();
    m_window->services().messages->inform(m_window, QStringLiteral("Rapidomath Didora ruzoza"),
                                          kImprimantePrete);
    if (const auto printout = impressionEleve(*m_window->services().files, m_window->NomElève))
        envoyer(*printout);
}

void ResultsController::imprimerResultatsClasse()
{
    verrouillerMenus();
    if (m_window->lblFich->text().isEmpty())
        return;
    MessageService &messages = *m_window->services().messages;
    messages.inform(m_window, QStringLiteral("Rapidomath - Didora ruzoza"), kImprimantePrete);
    const QString className = m_window->lblClasse->text();
    if (className.isEmpty()) {
        messages.error(m_window, QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    const TextFiles &files = *m_window->services().files;
    const int numero = m_window->NumCalcul;
    envoyer(impressionClasse(files, className, {numero, m_forme, titreDuCalcul(files, numero)}));
}

void ResultsController::envoyer(const Printout &printout)
{
    const PrintOutcome outcome = m_output->imprimer(printout);
    MessageService &messages = *m_window->services().messages;
    switch (outcome.kind) {
    case PrintOutcome::Imprime:
        break;
    case PrintOutcome::EnregistreEnPdf:
        messages.inform(m_window, QStringLiteral("Rapidomath - Didora ruzoza"),
                        QStringLiteral("Aucune imprimante n'a pu imprimer les résultats.\n"
                                       "Ils ont été enregistrés dans le fichier :\n%1")
                            .arg(QDir::toNativeSeparators(outcome.pdfPath)));
        break;
    case PrintOutcome::Echec:
        messages.error(m_window, QStringLiteral("Les résultats n'ont pas pu être imprimés, "
                                                "ni enregistrés dans un fichier PDF."));
        break;
    }
}
