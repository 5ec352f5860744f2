// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_controller.h"

#include "calculation_title.h"
#include "class_results.h"
#include "class_results_window.h"
#include "message_service.h"
#include "print_output.h"
#include "pupil_results_window.h"
#include "teacher_frontend.h"

#include <QDir>

namespace {
// Question shown before either printout is sent, by printPupilResults and printClassResults alike.
const QString kImprimantePrete = QStringLiteral("L'imprimante est-elle prête ?");
} // namespace

// A null output makes the controller build and own a SystemPrintOutput over the services' files;
// m_output then points into m_systemOutput, which lives as long as the controller.
ResultsController::ResultsController(TeacherFrontend &frontend, const AppServices &services,
                                     PrintOutput *output, QObject *parent)
    : QObject(parent), m_window(frontend), m_services(services), m_output(output)
{
    if (!m_output) {
        m_systemOutput = std::make_unique<SystemPrintOutput>(*services.files);
        m_output = m_systemOutput.get();
    }
}

// Defined here, where the printing types are complete, so that m_systemOutput's unique_ptr can
// delete what it owns.
ResultsController::~ResultsController() = default;

// Unlike the three other actions, this one calls no teacherEntries::teacherAction; the dialog gets
// the name and class the window shows as they are.
void ResultsController::readPupilResults()
{
    const TextFiles &files = *m_services.files;
    m_window.openDialog(new frmLecResElCh(files, m_window.shownPupilName(), m_window.shownClass()));
}

void ResultsController::readClassResults()
{
    const QString className = m_window.shownClass();
    // No class or no calculation shown: nothing opens and no message is given.
    if (className.isEmpty() || !m_window.calculationShown())
        return;
    teacherEntries::teacherAction(m_window, false);
    const TextFiles &files = *m_services.files;
    // The calculation number as text serves both the results window and, through toInt(), the
    // title lookup.
    const QString numberText = texteNumeroCalcul(m_services.computer(), m_window.NumCalcul());
    const QString caption = titreResultatsClasse(numberText, titreDuCalcul(files, numberText.toInt()));
    m_window.openDialog(new frmLectResultEleves(files, className, numberText, caption));
}

void ResultsController::printPupilResults()
{
    teacherEntries::teacherAction(m_window, false);
    m_services.messages->inform(m_window.messageParent(), QStringLiteral("Rapidomath Didora ruzoza"),
                                kImprimantePrete);
    // When impressionEleve gives no printout, nothing is sent and no box follows the printer
    // question.
    if (const auto printout = impressionEleve(*m_services.files, m_window.NomElève()))
        send(*printout);
}

void ResultsController::printClassResults()
{
    teacherEntries::teacherAction(m_window, false);
    if (!m_window.calculationShown())
        return;
    MessageService &messages = *m_services.messages;
    // The printer question comes before the class check, so with no class chosen the teacher sees
    // it and then the error.
    messages.inform(m_window.messageParent(), QStringLiteral("Rapidomath - Didora ruzoza"), kImprimantePrete);
    const QString className = m_window.shownClass();
    if (className.isEmpty()) {
        messages.error(m_window.messageParent(),
                       QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    const TextFiles &files = *m_services.files;
    const int numero = m_window.NumCalcul();
    // The record passed holds the number, m_forme and the title looked up for that same number.
    send(impressionClasse(files, className, {numero, m_forme, titreDuCalcul(files, numero)}));
}

void ResultsController::send(const Printout &printout)
{
    const PrintOutcome outcome = m_output->imprimer(printout);
    MessageService &messages = *m_services.messages;
    // Each outcome kind gets at most one box: none when printed, the PDF's path in native
    // separators when saved instead, an error when neither worked.
    switch (outcome.kind) {
    case PrintOutcome::Imprime:
        break;
    case PrintOutcome::EnregistreEnPdf:
        messages.inform(m_window.messageParent(), QStringLiteral("Rapidomath - Didora ruzoza"),
                        QStringLiteral("Aucune imprimante n'a pu imprimer les résultats.\n"
                                       "Ils ont été enregistrés dans le fichier :\n%1")
                            .arg(QDir::toNativeSeparators(outcome.pdfPath)));
        break;
    case PrintOutcome::Echec:
        messages.error(m_window.messageParent(), QStringLiteral("Les résultats n'ont pas pu être imprimés, "
                                                                "ni enregistrés dans un fichier PDF."));
        break;
    }
}
