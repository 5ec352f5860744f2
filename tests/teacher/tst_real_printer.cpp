// SPDX-License-Identifier: GPL-3.0-or-later
// Prints on a real default printer: run by with_private_cups.sh, which starts a private CUPS
// server whose default queue "PDF" writes PDF files. The results are printed from the main
// window's teacher menu, as the teacher prints them.
#include "assembly.h"
#include "choice_of.h"
#include "main_window.h"
#include "pdf_reader.h"
#include "print_output.h"
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString kPupil = QStringLiteral("Léa Martin");
const QString kPrompt = QStringLiteral("L'imprimante est-elle prête ?");
#ifdef RAPIDO_PRINT_WITH_CUPS
constexpr bool kThroughCups = true;
#else
constexpr bool kThroughCups = false;
#endif
// IPP's server-error-not-accepting-jobs: what CUPS answers for a queue that rejects jobs.
constexpr int kNotAcceptingJobs = 0x0506;

/// Léa's results printed through the program's own printer, from the teacher menu.
Printout printLeaResults(TestEnv &env)
{
    env.writeBytes(kPupil + QStringLiteral(".txt"),
                   fixtures::record(12, "Multiplier par 5", fixtures::kSept) +
                       fixtures::record(2, "Ajouter 2", fixtures::kDixSept));
    const std::unique_ptr<RapidomCalMen> window(assembleMainWindow(env.services()));
    window->showClass(QStringLiteral("CM1"));
    choiceOf(window).choosePupil(kPupil);
    auto *entry = control<QAction>(window, "mnuImpRésultElèvChoisi");
    entry->setEnabled(true);
    entry->trigger();
    return *pupilPrintout(env.files, kPupil);
}

QStringList texts(const Printout &printout)
{
    QStringList result;
    for (const PrintLine &line : printout.lines)
        result.append(line.text);
    return result;
}

QStringList boxTexts(const TestEnv &env)
{
    QStringList result;
    for (const RecordingMessages::Box &box : env.messages.boxes)
        result.append(box.text);
    return result;
}

bool run(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}
} // namespace

class TestRealPrinter : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void acceptedJobReachesThePrinter();
    void refusedJobFallsBackToAPdfFile();
    void withoutCupsEveryPrintoutIsAFile();

  private:
    void expectPdfFallback(const TestEnv &env, const Printout &printout);
};

void TestRealPrinter::initTestCase()
{
    if (qEnvironmentVariable("RAPIDO_CUPS_PDF_DIR").isEmpty())
        QSKIP("no private CUPS server: run through with_private_cups.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (apt-get install poppler-utils)");
}

void TestRealPrinter::acceptedJobReachesThePrinter()
{
    if (!kThroughCups)
        QSKIP("printing through CUPS is off in this build (RAPIDO_PRINT_WITH_CUPS=OFF)");
    const QString outDir = qEnvironmentVariable("RAPIDO_CUPS_PDF_DIR");
    TestEnv env;
    // Job numbers start again with every server, so the queue may reuse an old file name: a file
    // counts as this job's when it was written after the job was sent.
    const QDateTime sent = QDateTime::currentDateTime().addSecs(-1);
    const Printout printout = printLeaResults(env);

    // Printed: the prompt was the only box, and no PDF copy was left in the working folder.
    QCOMPARE(boxTexts(env), QStringList{kPrompt});
    QCOMPARE(QDir(env.dir.path()).entryList({QStringLiteral("*.pdf")}), QStringList());

    // The queue writes its file once the job has gone through the filters; read it until it
    // holds the whole document, since it may be caught while still being written.
    QString written;
    QString missing = QStringLiteral("(no file)");
    QElapsedTimer clock;
    clock.start();
    while (!missing.isEmpty() && clock.elapsed() < 60000) {
        for (const QFileInfo &file : QDir(outDir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.lastModified() >= sent)
                written = file.filePath();
        }
        if (!written.isEmpty())
            missing = pdf::firstMissingInOrder(pdf::text(written), texts(printout));
        if (!missing.isEmpty())
            QTest::qWait(200);
    }
    QVERIFY2(!written.isEmpty(), "the printer wrote no PDF within a minute");
    QCOMPARE(missing, QString());
    QFile::remove(written);
}

void TestRealPrinter::expectPdfFallback(const TestEnv &env, const Printout &printout)
{
    // The teacher is told where the results went, and the file holds them.
    const QString path = env.files.path(QStringLiteral("Résultats de Léa Martin.pdf"));
    QCOMPARE(boxTexts(env),
             (QStringList{kPrompt, QStringLiteral("Aucune imprimante n'a pu imprimer les résultats.\n"
                                                  "Ils ont été enregistrés dans le fichier :\n%1")
                                       .arg(QDir::toNativeSeparators(path))}));
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(path), texts(printout)), QString());
}

void TestRealPrinter::refusedJobFallsBackToAPdfFile()
{
    if (!kThroughCups)
        QSKIP("printing through CUPS is off in this build (RAPIDO_PRINT_WITH_CUPS=OFF)");
    QVERIFY(run(QStringLiteral("cupsreject"), {QStringLiteral("PDF")}));
    const auto acceptAgain = qScopeGuard([] { run(QStringLiteral("cupsaccept"), {QStringLiteral("PDF")}); });
    TestEnv env;
    const Printout printout = printLeaResults(env);
    expectPdfFallback(env, printout);
    if (QTest::currentTestFailed())
        return;

    // The verdict is CUPS's answer to the program's own request: no job, and why.
    const PrintSubmission answer = submitToDefaultPrinter(pdfDocument(printout), printout.subject);
    QCOMPARE(answer.kind, PrintSubmission::Refused);
    QCOMPARE(answer.jobId, 0);
    QVERIFY2(answer.ippStatus == kNotAcceptingJobs, qPrintable(answer.reason));
}

void TestRealPrinter::withoutCupsEveryPrintoutIsAFile()
{
    if (kThroughCups)
        QSKIP("printing through CUPS is on in this build");
    // The default printer accepts jobs, but a program built without CUPS cannot reach it.
    TestEnv env;
    const Printout printout = printLeaResults(env);
    expectPdfFallback(env, printout);
}

QTEST_MAIN(TestRealPrinter)
#include "tst_real_printer.moc"
