// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_output.h"

#include "printout.h"
#include "printout_painter.h"
#include "text_files.h"

#include <QBuffer>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {
const QMarginsF kMarges(20, 20, 20, 20);

QString withoutForbiddenCharacters(const QString &subject)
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
    return name.isEmpty() ? QStringLiteral("Résultats") : name;
}

bool writeWhole(const QByteArray &content, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}
} // namespace

QString freePdfFileName(const TextFiles &files, const QString &subject)
{
    const QString base = withoutForbiddenCharacters(subject);
    QString name = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(files.path(name)); ++n)
        name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
    return name;
}

QByteArray pdfDocument(const Printout &printout)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printout.subject);
        writer.setCreator(QStringLiteral("Rapidomath - Didora ruzoza"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(kMarges, QPageLayout::Millimeter);
        if (!paintPrintout(printout, writer))
            return {};
    }
    return pdf;
}

bool writePdf(const Printout &printout, const QString &path)
{
    const QByteArray pdf = pdfDocument(printout);
    return !pdf.isEmpty() && writeWhole(pdf, path);
}

namespace {
// What the asking thread and the window share: the thread may outlive the wait.
struct Asking {
    PrintWait wait;
    PrintSubmission answer; // written by the thread before answered is set
    std::atomic<bool> answered{false};
};
} // namespace

PrintSubmission askApartFromTheWindow(const std::function<PrintSubmission(PrintWait &)> &call,
                                      std::chrono::milliseconds patience)
{
    const auto asking = std::make_shared<Asking>();
    std::thread([asking, call] {
        asking->answer = call(asking->wait);
        asking->answered.store(true, std::memory_order_release);
    }).detach();

    const QDeadlineTimer deadline(patience);
    bool abandoned = false;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (asking->answered.load(std::memory_order_acquire))
            loop.quit();
        // Past the patience the window stops waiting, unless the server has just taken the job:
        // its answer is then on its way.
        else if (deadline.hasExpired() && asking->wait.abandon()) {
            abandoned = true;
            loop.quit();
        }
    });
    look.start(10);
    const bool withCursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (withCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (withCursor)
        QGuiApplication::restoreOverrideCursor();
    if (abandoned)
        return {PrintSubmission::NoPrinter, 0, 0,
                QStringLiteral("no answer from the print server in %1 ms").arg(patience.count())};
    return asking->answer;
}

PrintSubmission SystemPrintOutput::submit(const QByteArray &pdf, const QString &title)
{
    // The print server may be another computer, slow to answer, or silent for minutes.
    return askApartFromTheWindow(
        [pdf, title](PrintWait &wait) { return submitToDefaultPrinter(pdf, title, &wait); }, kPatience);
}

PrintOutcome SystemPrintOutput::print(const Printout &printout)
{
    // One document for paper and file: what the teacher finds in the file is what the printer
    // would have printed.
    const QByteArray pdf = pdfDocument(printout);
    if (pdf.isEmpty())
        return {PrintOutcome::Failed, {}};
    if (submit(pdf, printout.subject).kind == PrintSubmission::Accepted)
        return {PrintOutcome::Printed, {}};
    const QString path = m_files.path(freePdfFileName(m_files, printout.subject));
    if (writeWhole(pdf, path))
        return {PrintOutcome::SavedAsPdf, path};
    return {PrintOutcome::Failed, {}};
}
