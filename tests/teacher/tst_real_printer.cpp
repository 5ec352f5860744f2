// SPDX-License-Identifier: GPL-3.0-or-later
// Prints on a real default printer: run by with_private_cups.sh, which starts a private CUPS
// server whose default queue writes PDF files.
#include "pdf_reader.h"
#include "print_output.h"
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QTest>

class TestRealPrinter : public QObject {
    Q_OBJECT
private slots:
    void jobReachesTheDefaultPrinter();
};

void TestRealPrinter::jobReachesTheDefaultPrinter()
{
    const QString outDir = qEnvironmentVariable("RAPIDO_CUPS_PDF_DIR");
    if (outDir.isEmpty())
        QSKIP("no private CUPS server: run through with_private_cups.sh");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "the CUPS server has no default printer");

    TestEnv env;
    env.writeBytes(QStringLiteral("Léa Martin.txt"), fixtures::enregistrement(12, "Multiplier par 5", fixtures::kSept));
    const Printout printout = *impressionEleve(env.files, QStringLiteral("Léa Martin"));

    const QStringList before = QDir(outDir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    SystemPrintOutput output(env.files);
    const PrintOutcome outcome = output.imprimer(printout);
    QCOMPARE(outcome.kind, PrintOutcome::Imprime);
    QVERIFY(QDir(env.dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    // The queue writes its file once the job has gone through the filters.
    QString written;
    QElapsedTimer clock;
    clock.start();
    while (written.isEmpty() && clock.elapsed() < 60000) {
        for (const QString &name : QDir(outDir).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!before.contains(name))
                written = QDir(outDir).filePath(name);
        }
        if (written.isEmpty())
            QTest::qWait(200);
    }
    QVERIFY2(!written.isEmpty(), "the printer wrote no PDF within a minute");
    QTest::qWait(500); // let the backend finish writing the file it has just created

    QStringList texts;
    for (const PrintLine &line : printout.lines)
        texts.append(line.text);
    const QString text = pdf::text(written);
    QCOMPARE(pdf::firstMissingInOrder(text, texts), QString());
    QFile::remove(written);
}

QTEST_MAIN(TestRealPrinter)
#include "tst_real_printer.moc"
