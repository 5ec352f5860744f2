// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_submission.h"

bool PrintWait::abandon()
{
    const std::lock_guard lock(m_mutex);
    if (m_state == State::Waiting)
        m_state = State::Abandoned;
    return m_state == State::Abandoned;
}

bool PrintWait::wanted() const
{
    const std::lock_guard lock(m_mutex);
    return m_state != State::Abandoned;
}

bool PrintWait::deliver()
{
    const std::lock_guard lock(m_mutex);
    if (m_state == State::Waiting)
        m_state = State::Delivered;
    return m_state == State::Delivered;
}

#ifdef RAPIDO_PRINT_WITH_CUPS

#include <QLibrary>
#include <cups/cups.h>
#include <memory>
#include <optional>

namespace {
// The CUPS calls a submission makes. The header gives their types at build time; the library is
// looked up only when the program prints, so its own dependencies (TLS, Kerberos, service
// discovery) cost no start of the program, and a machine without it still gets its PDF.
struct CupsCalls {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<CupsCalls> loadCups(QString &why)
{
    // QLibrary leaves the library loaded: the next printout finds it there.
    QLibrary library(QStringLiteral("cups"), 2);
    CupsCalls cups;
    const bool loaded = library.load() && resolve(library, "cupsGetNamedDest", cups.getNamedDest) &&
                        resolve(library, "cupsFreeDests", cups.freeDests) &&
                        resolve(library, "cupsCreateJob", cups.createJob) &&
                        resolve(library, "cupsStartDocument", cups.startDocument) &&
                        resolve(library, "cupsWriteRequestData", cups.writeRequestData) &&
                        resolve(library, "cupsFinishDocument", cups.finishDocument) &&
                        resolve(library, "cupsCancelJob2", cups.cancelJob) &&
                        resolve(library, "cupsLastError", cups.lastError) &&
                        resolve(library, "cupsLastErrorString", cups.lastErrorString);
    if (!loaded) {
        why = library.errorString();
        return std::nullopt;
    }
    return cups;
}

/// The answer to the request just made on this thread's connection.
PrintSubmission lastAnswer(const CupsCalls &cups, PrintSubmission::Kind kind)
{
    return {kind, 0, int(cups.lastError()), QString::fromUtf8(cups.lastErrorString())};
}

PrintSubmission submit(const CupsCalls &cups, const QByteArray &pdf, const QString &title, PrintWait *wait)
{
    // Every request goes through this thread's own connection to the server, so the last error
    // read after a call is the answer to that call.
    http_t *const http = CUPS_HTTP_DEFAULT;
    const auto freeDest = [&cups](cups_dest_t *dest) { cups.freeDests(1, dest); };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> dest(cups.getNamedDest(http, nullptr, nullptr),
                                                                freeDest);
    if (!dest)
        return lastAnswer(cups, PrintSubmission::NoPrinter);
    if (wait && !wait->wanted())
        return {PrintSubmission::NoPrinter, 0, 0,
                QStringLiteral("the program stopped waiting for the server")};

    const QByteArray name = title.toUtf8();
    // With the destination's own options (copies, duplex...), as the user set them for it.
    const int job = cups.createJob(http, dest->name, name.constData(), dest->num_options, dest->options);
    if (job <= 0)
        return lastAnswer(cups, PrintSubmission::Refused);

    constexpr qsizetype kChunk = 64 * 1024;
    http_status_t sent = cups.startDocument(http, dest->name, job, name.constData(), CUPS_FORMAT_PDF, 1);
    for (qsizetype at = 0; sent == HTTP_STATUS_CONTINUE && at < pdf.size(); at += kChunk)
        sent = cups.writeRequestData(http, pdf.constData() + at, size_t(qMin(kChunk, pdf.size() - at)));
    const ipp_status_t finished = cups.finishDocument(http, dest->name);
    const bool taken = sent == HTTP_STATUS_CONTINUE && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (taken && (!wait || wait->deliver()))
        return {PrintSubmission::Accepted, job, int(finished), {}};

    PrintSubmission refused = lastAnswer(cups, PrintSubmission::Refused);
    if (taken)
        refused.reason = QStringLiteral("the program stopped waiting for the server");
    else if (sent != HTTP_STATUS_CONTINUE)
        refused.reason = QStringLiteral("HTTP %1 while sending the document").arg(int(sent));
    // A job left without its whole document would wait in the queue, or print half a page.
    cups.cancelJob(http, dest->name, job, 0);
    return refused;
}
} // namespace

PrintSubmission submitToDefaultPrinter(const QByteArray &pdf, const QString &title, PrintWait *wait)
{
    QString why;
    const std::optional<CupsCalls> cups = loadCups(why);
    if (!cups)
        return {PrintSubmission::NoPrinter, 0, 0, why};
    return submit(*cups, pdf, title, wait);
}

#else

PrintSubmission submitToDefaultPrinter(const QByteArray &, const QString &, PrintWait *)
{
    return {PrintSubmission::NoPrinter, 0, 0, QStringLiteral("built without printing through CUPS")};
}

#endif
