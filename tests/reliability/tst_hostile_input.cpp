// SPDX-License-Identifier: GPL-3.0-or-later
// Files a person or a broken disk could leave in the classroom folder: each is either refused
// with a clear message or read as far as it makes sense, and nothing crashes or hangs.
#include "class_results.h"
#include "description_check.h"
#include "name_lists.h"
#include "printout.h"
#include "pupil_results_window.h"
#include "test_env.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// A well-formed description with CRLF after every line, the last included. The lower and upper
// arguments replace only the two bound lines, which default to 10 and 99.
QByteArray validDescription(const QByteArray &lower = "10", const QByteArray &upper = "99")
{
    const QList<QByteArray> lines = {"Titre :",
                                     "Ajouter 9",
                                     "",
                                     "Règle :",
                                     "Ajoute 10 puis enlève 1.",
                                     "",
                                     "Exemple :",
                                     "45 + 9 = 54",
                                     "",
                                     "Type de calcul :",
                                     "+ 9",
                                     "",
                                     "Erreurs proposées :",
                                     "+ 10",
                                     "+ 8",
                                     "+ 19",
                                     "+ 11",
                                     "",
                                     "Plus petit nombre :",
                                     lower,
                                     "",
                                     "Plus grand nombre :",
                                     upper};
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}
} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives the bytes of "Fichier 12.txt", whether loading must accept them, and text
    // that the error must contain when they are refused.
    void descriptionFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        QTest::addColumn<QString>("messagePart"); // what the "Erreur" box must say, when refused

        // 4096 bytes from a generator seeded with 12, so the same junk comes back on every run.
        QByteArray junk(4096, '\0');
        QRandomGenerator noise(12);
        for (char &c : junk)
            c = static_cast<char>(noise.bounded(256));
        QTest::addRow("binary junk") << junk << false << QStringLiteral("Fichier 12.txt");
        // Twenty and twenty-one digits: both values exceed the largest unsigned 64-bit integer,
        // about 1.8 × 10^19.
        QTest::addRow("huge bounds") << validDescription("99999999999999999999", "999999999999999999999")
                                     << false << QStringLiteral("Fichier 12.txt");
        // 40000 fits in an unsigned 16-bit value but is above the signed maximum of 32767; the row
        // expects it to be refused.
        QTest::addRow("upper bound past 16 bits")
            << validDescription("10", "40000") << false << QStringLiteral("Fichier 12.txt");
        QByteArray longFile = validDescription();
        // A complete description followed by 100,000 extra lines must still load as playable.
        for (int i = 0; i < 100000; ++i)
            longFile += "ligne de trop\r\n";
        QTest::addRow("100,000 extra lines") << longFile << true << QString();
        // Only the first 60 bytes are kept, so the later sections and both bounds are absent.
        QTest::addRow("missing lines")
            << validDescription().left(60) << false << QStringLiteral("Fichier 12.txt");
        QTest::addRow("empty file") << QByteArray() << false << QStringLiteral("Fichier 12.txt");
    }
    void descriptionFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QFETCH(QString, messagePart);
        // Each row gets its own fresh TestEnv, so no file is carried over from an earlier row.
        TestEnv env;
        env.writeBytes(QStringLiteral("Fichier 12.txt"), bytes);
        const PlayableDescription result = loadPlayableDescription(env.files, 12);
        QCOMPARE(result.ok(), playable);
        if (!playable) {
            // On refusal the message must contain the file name; the error itself is printed when
            // the check fails.
            QVERIFY2(result.error.contains(messagePart), qPrintable(result.error));
        }
    }

    // Each row gives the bytes of Léa's results file and how often the full data line of
    // calculation 12 must appear, both in the class list and in the class printout.
    void resultsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("datedLines"); // data lines of calculation 12 the teacher sees
        // One record is a header with the calculation number and title, one data line, and an
        // empty line.
        const QByteArray record = "12    Ajouter des dizaines\r\n 18    85    72   12/12/2026\r\n\r\n";
        QTest::addRow("whole") << record + record << 2;
        // A trailing header with no data line adds nothing, so only the first record counts.
        QTest::addRow("cut after a header") << record + "12    Ajouter des dizaines\r\n" << 1;
        // The cut data line " 18    8" never equals the full line, so the count stays 1.
        QTest::addRow("cut in a data line") << record + "12    Ajouter des dizaines\r\n 18    8" << 1;
        // A one-character header with its own record comes first. The record after it must still
        // be read, and its data line counted once.
        QTest::addRow("one-character header")
            << QByteArray("1\r\n 20   100    45   01/12/2026\r\n\r\n") + record << 1;
        QTest::addRow("empty") << QByteArray() << 0;
        // The explicit size of 9 keeps the embedded NUL and every byte after it.
        QTest::addRow("junk") << QByteArray("\x00\xff\r\n\r\r\n\n\x01", 9) << 0;
    }
    void resultsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, datedLines);
        TestEnv env;
        // Léa becomes the only pupil of CM1; her file Léa.txt then receives the row's bytes.
        QVERIFY(registryFiles::EcrireEleves(env.files, QStringLiteral("CM1"), {QStringLiteral("Léa")}));
        env.writeBytes(QStringLiteral("Léa.txt"), bytes);

        // The class list for CM1 and calculation "12" must contain the full data line exactly
        // datedLines times.
        const QStringList list = classResultsList(env.files, QStringLiteral("CM1"), QStringLiteral("12"));
        QCOMPARE(list.count(QStringLiteral(" 18    85    72   12/12/2026")), datedLines);
        const Printout printout =
            classPrintout(env.files, QStringLiteral("CM1"), {12, NumberForm::Menu, QStringLiteral("t")});
        // Only lines equal to the full data line are counted, so the printout must match the
        // list's count.
        int printed = 0;
        for (const PrintLine &line : printout.lines)
            printed += line.text == QLatin1String(" 18    85    72   12/12/2026") ? 1 : 0;
        QCOMPARE(printed, datedLines);
        // The pupil's own window shows the file as it is.
        (void)pupilResultsText(env.files, QStringLiteral("Léa"));
        (void)pupilPrintout(env.files, QStringLiteral("Léa"));
    }
};

// The data functions feed their tests row by row; every private slot runs in order.
QTEST_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
