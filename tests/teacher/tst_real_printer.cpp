// SPDX-License-Identifier: GPL-3.0-or-later
// Prints on a real default printer: run by with_private_cups.sh, which starts a private CUPS
// server whose default queue writes PDF files.
#include "pdf_reader.h"
#include "print_output.h"
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTest>

class TestRealPrinter : public QObject {
    Q_OBJECT
  private slots:
    void jobReachesTheDefaultPrinter();
    void refusedJobIsNotReportedPrinted();
};

void TestRealPrinter::jobReachesTheDefaultPrinter()
{
    const QString outDir = qEnvironmentVariable("RAPIDO_CUPS_PDF_DIR");
    if (outDir.isEmpty())
        QSKIP("no private CUPS server: run through with_private_cups.sh");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "the CUPS server has no default printer");

    TestEnv env;
    env.writeBytes(QStringLiteral("Léa Martin.txt"),
                   fixtures::enregistrement(12, "Multiplier par 5", fixtures::kSept));
    const Printout printout = *impressionEleve(env.files, QStringLiteral("Léa Martin"));

    // Job numbers start again with every server, so the queue may reuse an old file name: a file
    // counts as this job's when it was written after the job was sent.
    const QDateTime sent = QDateTime::currentDateTime().addSecs(-1);
    SystemPrintOutput output(env.files);
    const PrintOutcome outcome = output.imprimer(printout);
    QCOMPARE(outcome.kind, PrintOutcome::Imprime);
    QVERIFY(QDir(env.dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    QStringList texts;
    for (const PrintLine &line : printout.lines)
        texts.append(line.text);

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
            missing = pdf::firstMissingInOrder(pdf::text(written), texts);
        if (!missing.isEmpty())
            QTest::qWait(200);
    }
    QVERIFY2(!written.isEmpty(), "the printer wrote no PDF within a minute");
    QCOMPARE(missing, QString());
    QFile::remove(written);
}

void TestRealPrinter::refusedJobIsNotReportedPrinted()
{
    if (qEnvironmentVariable("RAPIDO_CUPS_PDF_DIR").isEmpty())
        QSKIP("no private CUPS server: run through with_private_cups.sh");
    QCOMPARE(QProcess::execute(QStringLiteral("cupsreject"), {QStringLiteral("PDF")}), 0);
    TestEnv env;
    env.writeBytes(QStringLiteral("Léa Martin.txt"),
                   fixtures::enregistrement(12, "Multiplier par 5", fixtures::kSept));
    SystemPrintOutput output(env.files);
    const PrintOutcome outcome = output.imprimer(*impressionEleve(env.files, QStringLiteral("Léa Martin")));
    QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("PDF")});
    QCOMPARE(outcome.kind, PrintOutcome::EnregistreEnPdf);
    QCOMPARE(outcome.pdfPath, env.files.path(QStringLiteral("Résultats de Léa Martin.pdf")));
}

QTEST_MAIN(TestRealPrinter)
#include "tst_real_printer.moc"
