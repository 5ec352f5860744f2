// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TextFiles;
struct Printout;

/// Where a printout went. Only Imprime means paper; a PDF copy names its file; Echec means the
/// document exists nowhere.
struct PrintOutcome {
    enum Kind { Imprime, EnregistreEnPdf, Echec };
    Kind kind = Echec;
    QString pdfPath;
};

/// Sends a printout out of the program. The program prints on the system's default printer;
/// tests put a recorder in its place.
class PrintOutput {
  public:
    virtual ~PrintOutput() = default;
    virtual PrintOutcome imprimer(const Printout &printout) = 0;
};

/// The default printer, without a printer dialog. When no printer is installed or it cannot
/// start, the same document is written as a PDF file in the working directory, so the teacher
/// still gets the results and is told where they are.
class SystemPrintOutput : public PrintOutput {
  public:
    explicit SystemPrintOutput(const TextFiles &files) : m_files(files) {}
    PrintOutcome imprimer(const Printout &printout) override;

  protected:
    /// False when there is no default printer or it failed; then nothing has been printed.
    virtual bool imprimerSurImprimanteParDefaut(const Printout &printout);

  private:
    const TextFiles &m_files;
};

/// A file name of the working directory for the PDF copy of a printout about subject: the
/// subject with what a file name cannot hold replaced, then ".pdf", or " (2).pdf", " (3).pdf"...
/// when that name is taken.
QString nomFichierPdfLibre(const TextFiles &files, const QString &subject);

/// Writes the printout as a PDF file, whole or not at all.
bool ecrirePdf(const Printout &printout, const QString &path);
