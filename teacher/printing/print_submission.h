// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>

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

/// Between the program and the thread that asks the print server: the program may stop waiting
/// for a server that does not answer, and a job the server takes after that is cancelled, so
/// that no paper comes out once the teacher was told where the PDF file is.
class PrintWait {
  public:
    /// The program's side: true when it has stopped waiting; false when the answer is on its way.
    bool abandon();
    /// The asking side: false once the program has stopped waiting.
    bool wanted() const;
    /// The asking side, once the server took the job: true when the answer will be used, and
    /// from then on the program waits for it; false when the job must be cancelled.
    bool deliver();

  private:
    enum class State { Waiting, Abandoned, Delivered };
    mutable std::mutex m_mutex;
    State m_state = State::Waiting;
};

/// Sends a PDF document to the system's default printer through CUPS, whose library is loaded
/// here, when the program prints, and not at start-up. NoPrinter when the library or a default
/// printer is missing, or when the program was built without printing through CUPS. With a
/// wait, no job is made once the program has stopped waiting, and one made meanwhile is
/// cancelled (Refused).
PrintSubmission submitToDefaultPrinter(const QByteArray &pdf, const QString &title,
                                       PrintWait *wait = nullptr);
