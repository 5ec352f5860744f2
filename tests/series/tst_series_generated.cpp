// SPDX-License-Identifier: GPL-3.0-or-later
// Series played in the assembled program, with questions drawn from real description files.
#include "assembly.h"
#include "choice_of.h"
#include "generated_questions.h"
#include "main_window.h"
#include "series_controller.h"
#include "test_env.h"
#include "window_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {
// A generic "+ 9" calculation: every question is "N + 9" with N from 10 to 40.
QByteArray description(const QByteArray &titre, const QByteArray &code = "+ 9")
{
    // The fields come as a header line ending in " :", its value, then a blank line; the code
    // argument fills the "Type :" field, so ": 0" makes the division-by-zero row, and the bounds
    // 10 and 40 fill "Plus petit :" and "Plus grand :".
    const QList<QByteArray> lignes = {"Titre :",
                                      titre,
                                      "",
                                      "Regle :",
                                      "Ajoute 10, puis 1 de moins.",
                                      "",
                                      "Exemple :",
                                      "27 + 9 = 36",
                                      "",
                                      "Type :",
                                      code,
                                      "",
                                      "Erreurs :",
                                      "+ 8",
                                      "+ 10",
                                      "+ 9 + 10",
                                      "- 9",
                                      "",
                                      "Plus petit :",
                                      "10",
                                      "",
                                      "Plus grand :",
                                      "40"};
    // Every line, the last one included, gets a CRLF ending, so the bytes end with "40\r\n".
    QByteArray bytes;
    for (const QByteArray &l : lignes)
        bytes += l + "\r\n";
    return bytes;
}

// The sum a calculation " 27 +  9" asks for.
QString sumOf(const QString &calcul)
{
    // Either operand may carry a minus sign, with any spaces around them, so " 27 +  9" gives
    // "36"; any other form, such as "27 - 9", gives no match and an empty string, which the caller
    // reports with the label's text.
    static const QRegularExpression forme(QStringLiteral("^ *(-?\\d+) *\\+ *(-?\\d+)$"));
    const QRegularExpressionMatch m = forme.match(calcul);
    return m.hasMatch() ? QString::number(m.captured(1).toInt() + m.captured(2).toInt()) : QString();
}
} // namespace

class TestSeriesGenerated : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs init before each test function, so every test and every data row starts under
    // the French locale.
    void init() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Twenty right answers found by working out each calculation shown; the working folder's
    // description wins over the shipped one of the same number.
    void twentyRightAnswersInTheAssembledProgram()
    {
        TestEnv env;
        // The seeded source is put in place of the services' own before the window is assembled
        // from them.
        SeededRandom random(2026);
        AppServices services = env.services();
        services.random = &random;
        // Written as "Fichier 12.txt" in the working folder, to match catalogue entry 12, which is
        // chosen below.
        env.writeBytes(QStringLiteral("Fichier 12.txt"), description("Ajouter 9 en ajoutant 10"));
        std::unique_ptr<RapidomCalMen> w(assembleMainWindow(services));
        auto *serie = w->findChild<SeriesController *>();
        QVERIFY(serie);
        // This is the date the record line ends with, "10/01/2026".
        serie->setToday([] { return QDate(2026, 1, 10); });
        choiceOf(w).choosePupil(QStringLiteral("Zoé"));
        control<QLabel>(w, "lblNomElève")->setText(choiceOf(w).NomElève());
        w->chooseCatalogueEntry(12);
        control<QPushButton>(w, "cmdJouer")->click();

        QSet<int> boutonsJustes;
        // One pass per question: read the calculation, find the button that shows its sum, click
        // it and let the ray judge it.
        for (int question = 0; question < 20; ++question) {
            const QString attendu = sumOf(control<QLabel>(w, "lblCalcul")->text());
            QVERIFY2(!attendu.isEmpty(), qPrintable(control<QLabel>(w, "lblCalcul")->text()));
            // k runs over buttons 1 to 5 and stops at the first caption equal to the sum; when
            // none matches it ends at 6, which fails the next check.
            int k = 1;
            while (k <= 5 &&
                   numbered<QPushButton>(w, "cmdNombre", static_cast<size_t>(k - 1))->text() != attendu)
                ++k;
            QVERIFY2(k <= 5, qPrintable(control<QLabel>(w, "lblCalcul")->text()));
            // These are kept for the check after the series.
            boutonsJustes.insert(k);
            numbered<QPushButton>(w, "cmdNombre", static_cast<size_t>(k - 1))->click();
            // Four ray ticks after a click bring the verdict, which counts the answer and shows
            // the next question.
            for (int tick = 0; tick < 4; ++tick)
                serie->rayTick();
            // Questions 0, 4, 8, 12 and 16 each add one clock tick, so five seconds in all: the
            // "5" in the record line.
            if (question % 4 == 0)
                serie->clockTick();
        }
        QCOMPARE(w->findChild<SeriesController *>()->counters().NbJustes, 20);
        QCOMPARE(w->findChild<SeriesController *>()->counters().NbFaux, 0);
        QVERIFY(boutonsJustes.size() > 1); // the right answer moves from button to button
        // Twenty right answers in five seconds score the full 100.
        QCOMPARE(control<QLabel>(w, "lblBil")->text(), QStringLiteral("100"));
        // The record is the entry number and title on one line, then right answers, score, seconds
        // and date, then a blank line.
        QCOMPARE(env.bytes(QStringLiteral("Zoé.txt")),
                 QByteArray("12    Ajouter 9 en ajoutant 10\r\n 20   100     5   10/01/2026\r\n\r\n"));
    }

    void descriptionThatCannotBePlayedIsRefused_data()
    {
        // contenu is written as "Fichier 12.txt"; debut is the expected start of the one error
        // message.
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("debut");
        // Empty content means no file is written at all, so the description is missing.
        QTest::newRow("missing") << QByteArray() << "Le fichier \"Fichier 12.txt\" est introuvable !";
        QTest::newRow("too short") << QByteArray("Titre :\r\nAjouter\r\n")
                                   << "Le fichier \"Fichier 12.txt\" est incomplet";
        // The code ": 0" divides by zero.
        QTest::newRow("division by zero")
            << description("Diviser", ": 0") << "Le fichier \"Fichier 12.txt\" est incorrect";
        // Two wrong-answer rules "+ 8": every draw shows the same number twice.
        QTest::newRow("no sound question in 32 draws")
            << QByteArray(description("Ajouter 9").replace("+ 10\r\n", "+ 8\r\n"))
            << "Le fichier \"Fichier 12.txt\" ne peut pas donner de questions justes : 32 tirages de suite "
               "ont "
               "donné une question où deux boutons montrent le même nombre, la dernière étant « ";
    }
    void descriptionThatCannotBePlayedIsRefused()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, debut);
        TestEnv env;
        QTemporaryDir livres; // no shipped descriptions
        // Only non-empty content is written; the "missing" row relies on that.
        if (!contenu.isEmpty())
            env.writeBytes(QStringLiteral("Fichier 12.txt"), contenu);
        SeededRandom random(12); // the main operand is drawn again below 10: not always 0
        // The window gets generated questions as its source, reading the working folder's files
        // and the empty shipped folder.
        std::unique_ptr<RapidomCalMen> window(assembleMainWindow(
            env.services(), {std::make_unique<GeneratedQuestions>(env.files, random, livres.path())}));
        RapidomCalMen &w = *window;
        choiceOf(w).choosePupil(QStringLiteral("Zoé"));
        control<QLabel>(w, "lblNomElève")->setText(choiceOf(w).NomElève());
        w.chooseCatalogueEntry(12);
        control<QPushButton>(w, "cmdJouer")->click();

        // Exactly one error is shown, and the window is left as it was before the click: play
        // still enabled, the clock timer stopped, no calculation and no answer button enabled.
        QCOMPARE(env.messages.errors().size(), 1);
        QVERIFY2(env.messages.errors().first().startsWith(debut), qPrintable(env.messages.errors().first()));
        QVERIFY(control<QPushButton>(w, "cmdJouer")->isEnabled());
        QVERIFY(!control<QTimer>(w, "Timer1")->isActive());
        QVERIFY(control<QLabel>(w, "lblCalcul")->text().isEmpty());
        for (size_t i = 0; i < 5; ++i)
            QVERIFY(!numbered<QPushButton>(w, "cmdNombre", i)->isEnabled());
    }
};

QTEST_MAIN(TestSeriesGenerated)
#include "tst_series_generated.moc"
