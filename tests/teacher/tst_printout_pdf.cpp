// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report.h"
#include "class_report_plan.h"
#include "class_report_printout.h"
#include "pdf_reader.h"
#include "plan_fixtures.h"
#include "print_output.h"
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {
// The system output with a scripted print server in place of CUPS: keeps the documents handed
// to it and answers as told (no printer unless told otherwise).
class ScriptedServerOutput : public SystemPrintOutput {
  public:
    using SystemPrintOutput::SystemPrintOutput;
    // This value is returned by every submit call. A test sets its kind before printing; otherwise
    // the default-constructed value stands.
    PrintSubmission answer;
    // Every PDF passed to submit is kept, in call order. The tests count these and compare their
    // bytes with the saved file.
    QList<QByteArray> submitted;

  protected:
    // This override replaces only the hand-over to the server; the rest of print, including the
    // PDF fallback, runs as in SystemPrintOutput. The queue name is ignored.
    PrintSubmission submit(const QByteArray &pdf, const QString &) override
    {
        submitted.append(pdf);
        return answer;
    }
};

// The result is dereferenced without a check, because the results file was written just before.
Printout leaResults(const TestEnv &env)
{
    env.writeBytes(QStringLiteral("Léa Martin.txt"),
                   fixtures::record(12, "Multiplier par 5", fixtures::kSept) +
                       fixtures::record(2, "Ajouter 2", fixtures::kDixSept));
    return *pupilPrintout(env.files, QStringLiteral("Léa Martin"));
}

// Only the texts of the lines are kept, in order, with fonts dropped, for checking against the
// text that pdftotext extracts.
QStringList texts(const Printout &printout)
{
    QStringList result;
    for (const PrintLine &line : printout.lines)
        result.append(line.text);
    return result;
}
} // namespace

class TestPrintoutPdf : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pdfHoldsTheLinesInOrderAndTheirFonts();
    void longPrintoutFlowsOntoPages();
    void classReportFollowsThePlanOnPaper();
    void serverAnswerDecidesWhereTheDocumentGoes_data();
    void serverAnswerDecidesWhereTheDocumentGoes();
    void noPrinterWritesANewPdfEachTime();
    void windowGoesOnWhileTheServerIsAsked();
    void silentServerIsGivenUpAndItsLateJobCancelled();
    void pdfNamesAreSafe_data();
    void pdfNamesAreSafe();
    void pdfThatCannotBeWrittenIsAFailure();
};

void TestPrintoutPdf::initTestCase()
{
    // Every pdf:: helper depends on pdftotext, so the whole test case is skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (apt-get install poppler-utils)");
}

void TestPrintoutPdf::pdfHoldsTheLinesInOrderAndTheirFonts()
{
    TestEnv env;
    const Printout printout = leaResults(env);
    const QString path = env.files.path(QStringLiteral("out.pdf"));
    QVERIFY(writePdf(printout, path));

    const QString text = pdf::text(path);
    // firstMissingInOrder returns an empty string when every line is found in order. Otherwise it
    // returns the first one missing, which QCOMPARE then shows.
    QCOMPARE(pdf::firstMissingInOrder(text, texts(printout)), QString());

    const QString fonts = pdf::fonts(path);
    // Only fragments of font names are checked, so any serif, bold, and mono or Courier face
    // passes.
    QVERIFY2(fonts.contains(QStringLiteral("Serif")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("Bold")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("Mono")) || fonts.contains(QStringLiteral("Courier")),
             qPrintable(fonts));
}

void TestPrintoutPdf::longPrintoutFlowsOntoPages()
{
    TestEnv env;
    Printout printout;
    printout.subject = QStringLiteral("long");
    // The number is zero-padded to three digits ("ligne 007"), so "ligne 1" cannot be matched
    // inside "ligne 100".
    for (int i = 1; i <= 200; ++i)
        printout.lines.append({QStringLiteral("ligne %1").arg(i, 3, 10, QLatin1Char('0')),
                               PrintFont{QStringLiteral("Courier New"), 12}});
    const QString path = env.files.path(QStringLiteral("long.pdf"));
    QVERIFY(writePdf(printout, path));
    // Two hundred 12-point lines must spill over at least two page breaks.
    QVERIFY(pdf::pages(path) >= 3);
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(path), texts(printout)), QString());
}

// The class report under a plan, as the paper shows it: the plan's columns first, the pupils'
// words, the counts, what the columns mean and the goals, the title of a calculation nobody played.
void TestPrintoutPdf::classReportFollowsThePlanOnPaper()
{
    TestEnv env;
    env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1\r\n");
    fixtures::classCM1(env);
    ClassReport r = *readClassReport(env.files, QStringLiteral("CM1")).report;
    // The title callback gives "Titre n" for calculation n. The expected line "12 : Titre 12"
    // relies on it.
    applyPlan(r, planFixtures::planOfCM1(), [](int n) { return QStringLiteral("Titre %1").arg(n); });
    // A fixed date keeps the printout the same on every run.
    const Printout printout = classReportPrintout(r, QDate(2026, 12, 13));
    const QString path = env.files.path(QStringLiteral("bilan.pdf"));
    QVERIFY(writePdf(printout, path));
    const QString text = pdf::text(path);
    QCOMPARE(pdf::firstMissingInOrder(text, texts(printout)), QString());
    // In pdftotext output, the cells of a table row appear joined by spaces. Each row of the
    // report is therefore looked for as one line, in order after the printout's own texts.
    QCOMPARE(
        pdf::firstMissingInOrder(
            text, {QStringLiteral("Élève Plan 7 Plan 12 Plan 70 Plan 17 Séries"),
                   QStringLiteral("Léa 88 atteint pas commencé 76 atteint 100 3"),
                   QStringLiteral("Théo pas commencé pas commencé pas commencé 0"),
                   QStringLiteral("Zoé -3 commencé 76 pas commencé 3"), QStringLiteral("Pas atteint 3 3 2 1"),
                   QStringLiteral("Plan de travail"), QStringLiteral("Plan de la classe : 7 Ajouter 9"),
                   QStringLiteral("Plan du groupe « Rapides » (zoé) : 7 Ajouter 9 (90 ou plus, 2 séries)"),
                   QStringLiteral("12 : Titre 12")}),
        QString());
}

void TestPrintoutPdf::serverAnswerDecidesWhereTheDocumentGoes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    // Accepted sends the document to paper only. Refused and no printer both fall back to the same
    // PDF as a file.
    QTest::newRow("accepted: on paper only") << int(PrintSubmission::Accepted) << int(PrintOutcome::Printed);
    QTest::newRow("refused: the same document as a file")
        << int(PrintSubmission::Refused) << int(PrintOutcome::SavedAsPdf);
    QTest::newRow("no printer: the same document as a file")
        << int(PrintSubmission::NoPrinter) << int(PrintOutcome::SavedAsPdf);
}

void TestPrintoutPdf::serverAnswerDecidesWhereTheDocumentGoes()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    TestEnv env;
    ScriptedServerOutput output(env.files);
    // The data columns are plain ints, so the kind is cast back here.
    output.answer.kind = PrintSubmission::Kind(answer);
    const Printout printout = leaResults(env);

    const PrintOutcome result = output.print(printout);
    QCOMPARE(int(result.kind), outcome);
    // The server is always offered the whole printout as a PDF.
    QCOMPARE(output.submitted.size(), 1);
    // The submitted bytes go through a temporary file, because pdf::text reads from a path.
    QTemporaryFile sent;
    QVERIFY(sent.open());
    sent.write(output.submitted.first());
    sent.flush();
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(sent.fileName()), texts(printout)), QString());

    // A printed job leaves no PDF in the folder. In the fallback case, the saved file is byte for
    // byte the document offered to the server.
    const QStringList pdfs = QDir(env.dir.path()).entryList({QStringLiteral("*.pdf")});
    if (result.kind == PrintOutcome::Printed) {
        QCOMPARE(pdfs, QStringList());
        QVERIFY(result.pdfPath.isEmpty());
    } else {
        QCOMPARE(pdfs, QStringList{QStringLiteral("Résultats de Léa Martin.pdf")});
        QCOMPARE(env.bytes(pdfs.first()), output.submitted.first());
    }
}

void TestPrintoutPdf::noPrinterWritesANewPdfEachTime()
{
    TestEnv env;
    ScriptedServerOutput output(env.files);
    const Printout printout = leaResults(env);

    // The scripted answer is left at its default, so each print falls back to a file.
    const PrintOutcome first = output.print(printout);
    QCOMPARE(first.kind, PrintOutcome::SavedAsPdf);
    QCOMPARE(first.pdfPath, env.files.path(QStringLiteral("Résultats de Léa Martin.pdf")));
    const PrintOutcome second = output.print(printout);
    // A second print with the same subject gets the suffix " (2)" instead of overwriting the first
    // file.
    QCOMPARE(second.pdfPath, env.files.path(QStringLiteral("Résultats de Léa Martin (2).pdf")));
    // The server is still asked each time, even after it answered no printer.
    QCOMPARE(output.submitted.size(), 2);
    QVERIFY(QFileInfo(first.pdfPath).size() > 0);
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(second.pdfPath), texts(printout)), QString());
}

// The request waits for a timer of the window's thread to fire: it gets its answer only if the
// window's events go on while the server is asked (a server slow to answer freezes nothing).
void TestPrintoutPdf::windowGoesOnWhileTheServerIsAsked()
{
    // The timer fires on this thread's event loop and fulfils the promise. The told flag lets
    // set_value run only once, because a second call on the same promise throws.
    std::promise<void> ticked;
    std::future<void> tick = ticked.get_future();
    bool told = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        if (!std::exchange(told, true))
            ticked.set_value();
    });
    timer.start(0);
    // The request waits up to 60 seconds for the tick, well within the 5-minute patience. It
    // answers Accepted with job 7 only if it saw the tick and deliver() returned true; otherwise
    // it returns a default answer.
    const PrintSubmission answer = askApartFromTheWindow(
        [&tick](PrintWait &wait) {
            const bool seen = tick.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
            return seen && wait.deliver() ? PrintSubmission{PrintSubmission::Accepted, 7, 0, {}}
                                          : PrintSubmission{};
        },
        std::chrono::minutes(5));
    QCOMPARE(answer.kind, PrintSubmission::Accepted);
    QCOMPARE(answer.jobId, 7);
    // No override cursor is left set once the call returns.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A server that keeps silent past the patience is given up: the program goes on to its PDF file,
// and a job the server takes later is told to be cancelled, so no paper follows the PDF.
void TestPrintoutPdf::silentServerIsGivenUpAndItsLateJobCancelled()
{
    // The state is held by a shared_ptr because the request keeps running after the call has given
    // up. Its fields are atomic because they are written on the request's thread and read here.
    struct Seen {
        std::atomic<bool> givenUp{false};
        std::atomic<bool> lateJobKept{true};
    };
    const auto seen = std::make_shared<Seen>();
    const PrintSubmission answer = askApartFromTheWindow(
        [seen](PrintWait &wait) {
            // The server answers only once the program has stopped waiting.
            for (int i = 0; i < 6000 && wait.wanted(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            seen->givenUp = !wait.wanted();
            seen->lateJobKept = wait.deliver();
            return PrintSubmission{PrintSubmission::Accepted, 8, 0, {}};
        },
        std::chrono::milliseconds(50));
    // After the 50 ms patience the call answers NoPrinter with job 0. The late Accepted with job 8
    // is discarded.
    QCOMPARE(answer.kind, PrintSubmission::NoPrinter);
    QCOMPARE(answer.jobId, 0);
    // Events are processed for up to 60 seconds until the request sees that it was given up. Then
    // deliver() must have returned false, which marks the late job for cancelling.
    QTRY_VERIFY_WITH_TIMEOUT(seen->givenUp, 60000);
    QTRY_VERIFY(!seen->lateJobKept);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPrintoutPdf::pdfNamesAreSafe_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("name");
    // Separators, reserved characters and control characters each become an underscore;
    // "R:*?\"<>|" has seven of them. A name of only dots falls back to "Résultats", and a leading
    // dot is dropped.
    QTest::newRow("plain") << "Résultats de Léa"
                           << "Résultats de Léa.pdf";
    QTest::newRow("separators") << "Résultats de ../a/b\\c"
                                << "Résultats de .._a_b_c.pdf";
    QTest::newRow("reserved characters") << "R:*?\"<>|"
                                         << "R_______.pdf";
    QTest::newRow("control character") << "a\tb"
                                       << "a_b.pdf";
    QTest::newRow("only dots") << ".."
                               << "Résultats.pdf";
    QTest::newRow("leading dot") << ".cache"
                                 << "cache.pdf";
}

void TestPrintoutPdf::pdfNamesAreSafe()
{
    QFETCH(QString, subject);
    QFETCH(QString, name);
    TestEnv env;
    QCOMPARE(freePdfFileName(env.files, subject), name);
}

void TestPrintoutPdf::pdfThatCannotBeWrittenIsAFailure()
{
    TestEnv env;
    // The TextFiles points at a folder that does not exist. The fallback PDF therefore cannot be
    // written, and the outcome is Failed with no path, although the server answered no printer.
    const TextFiles missingFolder(env.files.path(QStringLiteral("absent")));
    ScriptedServerOutput output(missingFolder);
    const PrintOutcome outcome = output.print(leaResults(env));
    QCOMPARE(outcome.kind, PrintOutcome::Failed);
    QVERIFY(outcome.pdfPath.isEmpty());
}

// Unlike tst_printout, this test creates a GUI application object, which the overrideCursor checks
// query.
QTEST_MAIN(TestPrintoutPdf)
#include "tst_printout_pdf.moc"
