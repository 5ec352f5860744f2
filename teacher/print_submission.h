// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// What the print server answered when a document was handed to the default printer. Only
/// Accepted means the job is queued; whether the printer then prints it is not awaited.
struct PrintSubmission {
    enum Kind { Accepted, NoPrinter, Refused };
    Kind kind = NoPrinter;
    /// The server's number for the job; 0 unless accepted.
    int jobId = 0;
    /// The IPP status of the request that decided (0 when no request was made).
    int ippStatus = 0;
    /// What the server or the system said, for whoever looks into a failure; not shown.
    QString reason;
};

/// Sends a PDF document to the system's default printer through CUPS, whose library is loaded
/// here, when the program prints, and not at start-up. NoPrinter when the library or a default
/// printer is missing, or when the program was built without printing through CUPS.
PrintSubmission submitToDefaultPrinter(const QByteArray &pdf, const QString &title);
