// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_output.h"

#include "print_job_check.h"
#include "printout.h"
#include "printout_painter.h"
#include "text_files.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {
// Both the printer and the PDF get 20 mm on every side, so the two copies lay out alike.
const QMarginsF kMarges(20, 20, 20, 20);

// Control characters, DEL and the characters Windows forbids become '_', so "CE1/CE2" gives
// "CE1_CE2".
QString nomSansCaracteresInterdits(const QString &subject)
{
    QString name;
    for (const QChar c : subject) {
        const bool forbidden =
            c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        name.append(forbidden ? QLatin1Char('_') : c);
    }
    // Leading dots would hide the file; trailing dots and blanks are dropped by Windows.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // Leave room for the suffix within the 255 bytes most file systems allow.
    while (name.toUtf8().size() > 200)
        name.chop(1);
    // A subject made only of dots and blanks, such as "...", ends up empty and takes this name.
    return name.isEmpty() ? QStringLiteral("Résultats") : name;
}
} // namespace

QString nomFichierPdfLibre(const TextFiles &files, const QString &subject)
{
    const QString base = nomSansCaracteresInterdits(subject);
    QString name = base + QStringLiteral(".pdf");
    // If "Bilan.pdf" exists, "Bilan (2).pdf" is tried, then "Bilan (3).pdf", until one is free.
    for (int n = 2; QFileInfo::exists(files.path(name)); ++n)
        name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
    return name;
}

bool ecrirePdf(const Printout &printout, const QString &path)
{
    // QSaveFile writes aside and replaces the target only at commit, so a failure never leaves a
    // half PDF under the name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in its own block so that its destruction finishes the PDF into the file
        // before commit().
        QPdfWriter writer(&file);
        writer.setTitle(printout.subject);
        writer.setCreator(QStringLiteral("Rapidomath - Didora ruzoza"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(kMarges, QPageLayout::Millimeter);
        if (!dessinerImpression(printout, writer)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

bool SystemPrintOutput::imprimerSurImprimanteParDefaut(const Printout &printout)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(printout.subject);
    printer.setPageMargins(kMarges, QPageLayout::Millimeter);
    if (!dessinerImpression(printout, printer))
        return false;
    // A printer in its error state, or a job the CUPS server refused, counts as not printed, so
    // the PDF copy is made.
    return printer.printerState() != QPrinter::Error && tacheAccepteeParLeServeur();
}

PrintOutcome SystemPrintOutput::imprimer(const Printout &printout)
{
    // Any printer failure, from no printer to a refused job, falls back to the PDF copy.
    if (imprimerSurImprimanteParDefaut(printout))
        return {PrintOutcome::Imprime, {}};
    const QString path = m_files.path(nomFichierPdfLibre(m_files, printout.subject));
    if (ecrirePdf(printout, path))
        return {PrintOutcome::EnregistreEnPdf, path};
    return {PrintOutcome::Echec, {}};
}
