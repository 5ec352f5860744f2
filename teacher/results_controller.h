// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printout.h"

#include <QObject>
#include <memory>

class PrintOutput;
class RapidomCalMen;

/// Reading and printing results from the main window's "Elèves" menu: opens the two results
/// windows and sends the two printouts. Each action but reading the chosen pupil's own results
/// closes the teacher's menus again first: one password, one action.
class ResultsController : public QObject {
    Q_OBJECT
  public:
    /// Prints through output, or through the system's default printer when output is null.
    explicit ResultsController(RapidomCalMen *window, PrintOutput *output = nullptr);
    ~ResultsController() override;

    void lireResultatsEleve();
    void lireResultatsClasse();
    void imprimerResultatsEleve();
    void imprimerResultatsClasse();

  private:
    void verrouillerMenus();
    void envoyer(const Printout &printout);

    RapidomCalMen *m_window;
    std::unique_ptr<PrintOutput> m_systemOutput;
    PrintOutput *m_output;
    /// How the calculation number was last set: by the menu, or read back at the start of a series.
    FormeNumero m_forme = FormeNumero::Menu;
};
