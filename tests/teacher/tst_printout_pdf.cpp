// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_reader.h"
#include "print_output.h"
#include "printout.h"
#include "results_fixtures.h"
#include "test_env.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {
// The system output with no printer: what the program does on a machine without one, or with
// one that cannot start.
class NoPrinterOutput : public SystemPrintOutput {
  public:
    using SystemPrintOutput::SystemPrintOutput;
    int attempts = 0;

  protected:
    bool imprimerSurImprimanteParDefaut(const Printout &) override
    {
        ++attempts;
        return false;
    }
};

Printout leaResults(const TestEnv &env)
{
    env.writeBytes(QStringLiteral("Léa Martin.txt"),
                   fixtures::enregistrement(12, "Multiplier par 5", fixtures::kSept) +
                       fixtures::enregistrement(2, "Ajouter 2", fixtures::kDixSept));
    return *impressionEleve(env.files, QStringLiteral("Léa Martin"));
}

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
    void noPrinterWritesANewPdfEachTime();
    void pdfNamesAreSafe_data();
    void pdfNamesAreSafe();
    void pdfThatCannotBeWrittenIsAFailure();
};

void TestPrintoutPdf::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (apt-get install poppler-utils)");
}

void TestPrintoutPdf::pdfHoldsTheLinesInOrderAndTheirFonts()
{
    TestEnv env;
    const Printout printout = leaResults(env);
    const QString path = env.files.path(QStringLiteral("out.pdf"));
    QVERIFY(ecrirePdf(printout, path));

    const QString text = pdf::text(path);
    QCOMPARE(pdf::firstMissingInOrder(text, texts(printout)), QString());

    const QString fonts = pdf::fonts(path);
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
    for (int i = 1; i <= 200; ++i)
        printout.lines.append({QStringLiteral("ligne %1").arg(i, 3, 10, QLatin1Char('0')),
                               PrintFont{QStringLiteral("Courier New"), 12}});
    const QString path = env.files.path(QStringLiteral("long.pdf"));
    QVERIFY(ecrirePdf(printout, path));
    QVERIFY(pdf::pages(path) >= 3);
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(path), texts(printout)), QString());
}

void TestPrintoutPdf::noPrinterWritesANewPdfEachTime()
{
    TestEnv env;
    NoPrinterOutput output(env.files);
    const Printout printout = leaResults(env);

    const PrintOutcome first = output.imprimer(printout);
    QCOMPARE(first.kind, PrintOutcome::EnregistreEnPdf);
    QCOMPARE(first.pdfPath, env.files.path(QStringLiteral("Résultats de Léa Martin.pdf")));
    const PrintOutcome second = output.imprimer(printout);
    QCOMPARE(second.pdfPath, env.files.path(QStringLiteral("Résultats de Léa Martin (2).pdf")));
    QCOMPARE(output.attempts, 2);
    QVERIFY(QFileInfo(first.pdfPath).size() > 0);
    QCOMPARE(pdf::firstMissingInOrder(pdf::text(second.pdfPath), texts(printout)), QString());
}

void TestPrintoutPdf::pdfNamesAreSafe_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("name");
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
    QCOMPARE(nomFichierPdfLibre(env.files, subject), name);
}

void TestPrintoutPdf::pdfThatCannotBeWrittenIsAFailure()
{
    TestEnv env;
    const TextFiles missingFolder(env.files.path(QStringLiteral("absent")));
    NoPrinterOutput output(missingFolder);
    const PrintOutcome outcome = output.imprimer(leaResults(env));
    QCOMPARE(outcome.kind, PrintOutcome::Echec);
    QVERIFY(outcome.pdfPath.isEmpty());
}

QTEST_MAIN(TestPrintoutPdf)
#include "tst_printout_pdf.moc"
