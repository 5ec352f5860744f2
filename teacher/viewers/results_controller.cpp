// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_controller.h"

#include "calculation_title.h"
#include "class_report_plan.h"
#include "class_report_printout.h"
#include "class_results.h"
#include "class_results_window.h"
#include "current_choice.h"
#include "message_service.h"
#include "print_output.h"
#include "pupil_results_window.h"
#include "save_file_dialog.h"
#include "teacher_frontend.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>

namespace {
// The question asked before every printout. Each print path shows it in a go-on box and sends
// nothing when the answer is no.
const QString kImprimantePrete = QStringLiteral("L'imprimante est-elle prête ?");
} // namespace

// Fills whatever the caller left empty with system defaults that this controller owns: the printer
// output, today's date and the save dialog. The later methods then use m_output,
// m_report.aujourdhui and m_report.enregistrement without checking them. m_report.graphique gets
// no default and is passed on as it came.
ResultsController::ResultsController(TeacherFrontend &frontend, const CurrentChoice &choice,
                                     const AppServices &services, PrintOutput *output,
                                     ClassReportParts report, QObject *parent)
    : QObject(parent), m_window(frontend), m_choice(choice), m_services(services), m_output(output),
      m_report(std::move(report))
{
    // m_forme follows whichever of the choice's two signals fired last, and printClassResults
    // hands it to the class printout. Before either signal fires it keeps its initial Menu value.
    connect(&choice, &CurrentChoice::calculationChosen, this, [this] { m_forme = NumberForm::Menu; });
    connect(&choice, &CurrentChoice::calculationRead, this, [this] { m_forme = NumberForm::File; });
    if (!m_output) {
        // The default output lives in m_systemOutput, so it lasts as long as the controller.
        // m_output only points at it.
        m_systemOutput = std::make_unique<SystemPrintOutput>(*services.files);
        m_output = m_systemOutput.get();
    }
    if (!m_report.aujourdhui)
        m_report.aujourdhui = [] { return QDate::currentDate(); };
    if (!m_report.enregistrement) {
        m_systemSaveDialog = std::make_unique<QtSaveFileDialog>();
        m_report.enregistrement = m_systemSaveDialog.get();
    }
}

ResultsController::~ResultsController() = default;

void ResultsController::readPupilResults()
{
    const TextFiles &files = *m_services.files;
    // There is no teacherAction call and no check here: the dialog gets the shown pupil and class
    // names even when they are empty.
    m_window.openDialog(new frmLecResElCh(files, m_window.shownPupilName(), m_window.shownClass()));
}

void ResultsController::readClassResults()
{
    const QString className = m_window.shownClass();
    // Without a class or a chosen calculation the action returns silently, before teacherAction is
    // called.
    if (className.isEmpty() || !m_choice.isCalculationChosen())
        return;
    teacherEntries::teacherAction(m_window, false);
    const TextFiles &files = *m_services.files;
    // The number in the caption and the number given to the dialog come from
    // classResultsCalculation, fed with the computer and the chosen number, not from the choice as
    // it stands.
    const int number = classResultsCalculation(m_services.computer(), m_choice.NumCalcul());
    const QString numberText = QString::number(number);
    const QString caption = classResultsTitle(numberText, calculationTitle(files, number));
    m_window.openDialog(new frmLectResultEleves(files, className, numberText, caption));
}

void ResultsController::printPupilResults()
{
    teacherEntries::teacherAction(m_window, false);
    if (!m_services.messages->askToGoOn(m_window.messageParent(), QStringLiteral("Rapidomath Didora ruzoza"),
                                        kImprimantePrete))
        return;
    // pupilPrintout may give nothing, and then nothing is sent and no box follows the printer
    // question.
    if (const auto printout = pupilPrintout(*m_services.files, m_choice.NomElève()))
        send(*printout, m_window.messageParent());
}

void ResultsController::printClassResults()
{
    teacherEntries::teacherAction(m_window, false);
    // The calculation is checked before the printer question, but the class only after it. With no
    // class shown, the teacher answers the question first and then gets the error.
    if (!m_choice.isCalculationChosen())
        return;
    MessageService &messages = *m_services.messages;
    if (!messages.askToGoOn(m_window.messageParent(), QStringLiteral("Rapidomath - Didora ruzoza"),
                            kImprimantePrete))
        return;
    const QString className = m_window.shownClass();
    if (className.isEmpty()) {
        messages.error(m_window.messageParent(),
                       QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    const TextFiles &files = *m_services.files;
    const int numero = m_choice.NumCalcul();
    // The printout carries the calculation number, how that number was set (m_forme) and the
    // calculation's title read from the files.
    send(classPrintout(files, className, {numero, m_forme, calculationTitle(files, numero)}),
         m_window.messageParent());
}

void ResultsController::showClassReport()
{
    teacherEntries::teacherAction(m_window, false);
    MessageService &messages = *m_services.messages;
    const QString classe = m_window.shownClass();
    if (classe.isEmpty()) {
        messages.error(m_window.messageParent(), QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    const TextFiles &files = *m_services.files;
    ReportReading lecture = readClassReport(files, classe);
    // An empty report comes with its problem. UnknownClass names the class and the class list, and
    // any other problem says one of the two lists could not be read.
    if (!lecture.report) {
        const QString raison =
            lecture.problem == ReportProblem::UnknownClass
                ? QStringLiteral("la classe %1 n'est pas dans la liste des classes %2.")
                      .arg(classe, workingFolder::classList())
                : QStringLiteral("la liste des classes %1 ou la liste des élèves de la classe %2 n'a pas "
                                 "pu être lue.")
                      .arg(workingFolder::classList(), classe);
        messages.error(m_window.messageParent(), QStringLiteral("Le bilan de la classe ne peut pas être "
                                                                "montré : ") +
                                                     raison);
        return;
    }
    // The plan is read into the report before the report is moved into the dialog, which then owns
    // it.
    readPlan(files, *lecture.report);
    auto *dialog = new frmBilanClasse(std::move(*lecture.report), files, messages, *m_report.enregistrement,
                                      m_report.graphique);
    // The dialog pointer is captured, so each print request prints dialog->report() as it is at
    // the moment of the click. It is dated by m_report.aujourdhui and shows its boxes over the
    // dialog, not over the main window.
    connect(dialog, &frmBilanClasse::impressionDemandee, this, [this, dialog] {
        if (!m_services.messages->askToGoOn(dialog, QStringLiteral("Rapidomath - Didora ruzoza"),
                                            kImprimantePrete))
            return;
        send(classReportPrintout(dialog->report(), m_report.aujourdhui()), dialog);
    });
    m_window.openDialog(dialog);
}

void ResultsController::send(const Printout &printout, QWidget *boxParent)
{
    // Printed shows no box. SavedAsPdf tells the PDF path with the platform's separators, and
    // Failed shows an error. The other actions use the box parent they were given.
    const PrintOutcome outcome = m_output->print(printout);
    MessageService &messages = *m_services.messages;
    switch (outcome.kind) {
    case PrintOutcome::Printed:
        break;
    case PrintOutcome::SavedAsPdf:
        messages.inform(boxParent, QStringLiteral("Rapidomath - Didora ruzoza"),
                        QStringLiteral("Aucune imprimante n'a pu imprimer les résultats.\n"
                                       "Ils ont été enregistrés dans le fichier :\n%1")
                            .arg(QDir::toNativeSeparators(outcome.pdfPath)));
        break;
    case PrintOutcome::Failed:
        messages.error(boxParent, QStringLiteral("Les résultats n'ont pas pu être imprimés, "
                                                 "ni enregistrés dans un fichier PDF."));
        break;
    }
}
