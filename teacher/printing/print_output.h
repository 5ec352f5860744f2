// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print_submission.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

class TextFiles;
struct Printout;

/// Where a printout went. Only Printed means paper; a PDF copy names its file; Failed means the
/// document exists nowhere.
struct PrintOutcome {
    enum Kind { Printed, SavedAsPdf, Failed };
    Kind kind = Failed;
    QString pdfPath;
};

/// Sends a printout out of the program. The program prints on the system's default printer;
/// tests put a recorder in its place.
class PrintOutput {
  public:
    virtual ~PrintOutput() = default;
    virtual PrintOutcome print(const Printout &printout) = 0;
};

/// The default printer, without a printer dialog. Every printout first becomes a PDF document;
/// the print server gets that document, and when there is no printer, or the server refuses the
/// job, fails to take it or keeps silent, the same document is written as a PDF file in the working
/// directory, so the teacher still gets the results and is told where they are.
class SystemPrintOutput : public PrintOutput {
  public:
    explicit SystemPrintOutput(const TextFiles &files) : m_files(files) {}
    PrintOutcome print(const Printout &printout) override;
    /// How long the teacher waits for a print server that does not answer before the PDF file
    /// takes the printout's place. A server that answers takes a second or two; CUPS itself
    /// waits a minute for each request.
    static constexpr std::chrono::seconds kPatience{30};

  protected:
    /// Hands the document to the default printer; tests put a scripted server in its place.
    virtual PrintSubmission submit(const QByteArray &pdf, const QString &title);

  private:
    const TextFiles &m_files;
};

/// Asks the print server on a thread of its own (call) and returns its answer. Meanwhile the
/// windows go on painting and their timers run (a series' clock keeps time), the mouse pointer
/// shows the program busy, and clicks and keys wait for the answer. A server silent for longer
/// than patience is given up (NoPrinter), and the call is told through its PrintWait.
PrintSubmission askApartFromTheWindow(const std::function<PrintSubmission(PrintWait &)> &call,
                                      std::chrono::milliseconds patience);

/// A file name of the working directory for the PDF copy of a printout about subject: the
/// subject with what a file name cannot hold replaced, then ".pdf", or " (2).pdf", " (3).pdf"...
/// when that name is taken.
QString freePdfFileName(const TextFiles &files, const QString &subject);

/// The printout as an A4 PDF document; empty if it could not be drawn.
QByteArray pdfDocument(const Printout &printout);

/// Writes the printout as a PDF file, whole or not at all.
bool writePdf(const Printout &printout, const QString &path);
