// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_services.h"
#include "class_report_window.h"
#include "printout.h"

#include <QObject>
#include <memory>

class CurrentChoice;
class PrintOutput;
class TeacherFrontend;

/// Reading and printing results from the main window's "Elèves" menu: opens the two results
/// windows and the class report, and sends the printouts. Each action but reading the chosen
/// pupil's own results closes the teacher's menus again first: one password, one action.
class ResultsController : public QObject {
    Q_OBJECT
  public:
    /// Prints through output, or through the system's default printer when output is null. The
    /// calculation and the pupil are the choice's.
    ResultsController(TeacherFrontend &frontend, const CurrentChoice &choice, const AppServices &services,
                      PrintOutput *output = nullptr, ClassReportParts report = {}, QObject *parent = nullptr);
    ~ResultsController() override;

  public slots:
    void readPupilResults();
    void readClassResults();
    void printPupilResults();
    void printClassResults();
    /// The class report of the class shown, in its window.
    void showClassReport();

  private:
    /// Prints, then tells how it went in boxes over boxParent.
    void send(const Printout &printout, QWidget *boxParent);

    TeacherFrontend &m_window;
    const CurrentChoice &m_choice;
    AppServices m_services;
    std::unique_ptr<PrintOutput> m_systemOutput;
    PrintOutput *m_output;
    ClassReportParts m_report;
    std::unique_ptr<SaveFileDialog> m_systemSaveDialog;
    /// How the calculation number was last set: by the menu, or read back from "NbFichier.txt" at
    /// the start of a series. The class printout writes it differently.
    NumberForm m_forme = NumberForm::Menu;
};
