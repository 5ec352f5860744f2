// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"
#include "results_record.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Registering ResultsRecord as a metatype is what lets it be a QTest data column, so the rows can
// carry whole records and QFETCH can hand them back.
Q_DECLARE_METATYPE(ResultsRecord)

class TestResultsRecord : public QObject {
    Q_OBJECT

    static ResultsRecord record(int num, int justes, int bilan, int secondes, QDate date)
    {
        // Every row built here shares one title, so they differ only in the number, counts,
        // seconds and date. The arguments go in the same order as the braced records further down.
        return {num, QStringLiteral("Ajouter 9"), justes, bilan, secondes, date};
    }

  private slots:
    void bytes_data()
    {
        // Column "e" holds the record and "attendu" holds the exact bytes it must become. Spacing,
        // line ends and the code page are therefore all checked at once.
        QTest::addColumn<ResultsRecord>("e");
        QTest::addColumn<QByteArray>("attendu");
        const QDate mars(2008, 3, 5);
        // The calculation number fills two columns in the header and the date is written
        // dd/MM/yyyy with zeros. Each record ends with CRLF followed by an empty CRLF line.
        QTest::newRow("18, 88, 95 s, calculation 12")
            << record(12, 18, 88, 95, mars)
            << QByteArray("12    Ajouter 9\r\n 18    88     95   05/03/2008\r\n\r\n");
        // A one-digit number gets a leading blank (" 7"). The negative score and three-digit time
        // show how the columns line up around a sign.
        QTest::newRow("6, negative score, 400 s, calculation 7")
            << record(7, 6, -3, 400, mars)
            << QByteArray(" 7    Ajouter 9\r\n  6   -3    400   05/03/2008\r\n\r\n");
        // A one-digit score or time takes one column less, as every earlier record did.
        QTest::newRow("full marks, zero seconds, 9 December")
            << record(77, 20, 100, 0, QDate(2026, 12, 9))
            << QByteArray("77    Ajouter 9\r\n 20   100     0   09/12/2026\r\n\r\n");
        // A four-digit time of 1000 is written in full and pushes the date one column to the right
        // compared with the 95 s row. The time column is never cut to a fixed width.
        QTest::newRow("nothing right, two-digit negative score, 10 January")
            << record(1, 0, -26, 1000, QDate(2027, 1, 10))
            << QByteArray(" 1    Ajouter 9\r\n  0   -26    1000   10/01/2027\r\n\r\n");
        // A title outside ASCII shows that encode writes a single-byte code page: each accented
        // letter becomes one byte, not a UTF-8 pair.
        QTest::newRow("accented title in the code page")
            << ResultsRecord{3, QStringLiteral("Tables à compléter"), 9, 45, 99, QDate(2026, 12, 31)}
            << QByteArray(" 3    Tables \xe0 compl\xe9ter\r\n  9    45     99   31/12/2026\r\n\r\n");
    }
    void bytes()
    {
        QFETCH(ResultsRecord, e);
        QFETCH(QByteArray, attendu);
        // text() builds the QString and TextFiles::encode turns it into file bytes. Comparing
        // bytes checks both steps together.
        QCOMPARE(TextFiles::encode(resultsRecord::text(e)), attendu);
    }

    // What the series writes, the teacher's readers read back as the same record.
    void roundTrip_data()
    {
        QTest::addColumn<ResultsRecord>("e");
        const QString title = QStringLiteral("Tables à compléter");
        QTest::newRow("calculation 7, negative score, 400 s, end of February")
            << ResultsRecord{7, title, 6, -3, 400, QDate(2027, 2, 28)};
        QTest::newRow("calculation 12, full marks, end of a leap February")
            << ResultsRecord{12, title, 20, 100, 65, QDate(2028, 2, 29)};
        QTest::newRow("calculation 12, score 100, 0 s, end of the year")
            << ResultsRecord{12, title, 20, 100, 0, QDate(2026, 12, 31)};
        QTest::newRow("calculation 7, nothing right, first day of the year")
            << ResultsRecord{7, title, 0, -26, 1000, QDate(2027, 1, 1)};
        QTest::newRow("calculation 77, end of April")
            << ResultsRecord{77, title, 19, 95, 71, QDate(2026, 4, 30)};
        QTest::newRow("calculation 1, empty title")
            << ResultsRecord{1, QString(), 9, 45, 99, QDate(2026, 1, 31)};
    }
    void roundTrip()
    {
        QFETCH(ResultsRecord, e);
        // Splitting on CRLF gives four parts. The trailing CRLF of the empty line leaves a final
        // empty string after it.
        const QStringList lines = resultsRecord::text(e).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // header, data, the empty line, nothing after the last line end
        // The third part is the blank line that separates one record from the next in a pupil's
        // file.
        QCOMPARE(lines.at(2), QString());
        // read() takes the header and the data line separately and returns nothing when either is
        // damaged.
        const std::optional<ResultsRecord> back = resultsRecord::read(lines.at(0), lines.at(1));
        QVERIFY(back);
        QCOMPARE(back->numCalcul, e.numCalcul);
        QCOMPARE(back->titre, e.titre);
        QCOMPARE(back->nbJustes, e.nbJustes);
        QCOMPARE(back->bilan, e.bilan);
        QCOMPARE(back->nbSecondes, e.nbSecondes);
        QCOMPARE(back->date, e.date);
        // The results windows select it under its own number, and under no other.
        const QString number = QString::number(e.numCalcul);
        // dataLinesOf scans every line of a file and keeps the data lines whose record has the
        // given calculation number. Here exactly one line matches: the data line, not the header.
        QCOMPARE(resultsRecord::dataLinesOf(lines, number), QStringList{lines.at(1)});
        // For the numbers in these rows, n % 10 + 1 always gives a different number (7→8, 12→3,
        // 77→8, 1→2). Nothing may match it.
        QCOMPARE(resultsRecord::dataLinesOf(lines, QString::number(e.numCalcul % 10 + 1)), QStringList());
    }

    // Damaged lines are no record: the class report counts them rather than show a wrong score.
    void damagedRecords_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("data");
        // A valid header and data line are taken from the first bytes row, and each row below
        // spoils only one of them.
        const QString h = QStringLiteral("12    Ajouter 9");
        const QString d = QStringLiteral(" 18    88     95   05/03/2008");
        QTest::newRow("header without a number") << "x7    t" << d;
        // "07" would convert to 7, yet it is refused. The number has to be written without a
        // leading zero.
        QTest::newRow("header with a leading zero") << "07    t" << d;
        QTest::newRow("header of one character") << "7" << d;
        QTest::newRow("letter in a number") << h << " 8a    88     95   05/03/2008";
        QTest::newRow("three fields") << h << " 18    88   05/03/2008";
        QTest::newRow("five fields") << h << " 18    88     95   05/03/2008 x";
        QTest::newRow("date in another form") << h << " 18    88     95   5/3/2008";
        // The date has the right shape, but 30 February does not exist, so the date check is more
        // than a pattern match.
        QTest::newRow("no such day") << h << " 18    88     95   30/02/2008";
        QTest::newRow("empty data line") << h << "";
    }
    void damagedRecords()
    {
        QFETCH(QString, header);
        QFETCH(QString, data);
        // A damaged pair gives an empty optional rather than a record with default values.
        QCOMPARE(resultsRecord::read(header, data).has_value(), false);
    }

    // Blanks however many between fields: a hand-mended file still reads.
    void fieldsSeparatedByAnyBlanks()
    {
        // The header has a single blank and the data line has trailing blanks. Fields are split on
        // runs of whitespace, not on fixed columns.
        const auto e = resultsRecord::read(QStringLiteral(" 7 t"), QStringLiteral("18 88 95 05/03/2008   "));
        QVERIFY(e);
        QCOMPARE(e->titre, QStringLiteral("t"));
        QCOMPARE(e->bilan, 88);
        QCOMPARE(e->date, QDate(2008, 3, 5));
    }

    void newFileHoldsExactlyTheRecord()
    {
        // TestEnv supplies an empty folder, env.files, for the pupil files.
        TestEnv env;
        const auto e = record(5, 18, 88, 95, QDate(2008, 3, 5));
        // The file name is the pupil's name plus ".txt". When the file is missing, appendRecord
        // creates it.
        QCOMPARE(appendRecord(env.files, QStringLiteral("Léa"), e), RecordWrite::Written);
        // The new file holds the record's bytes and nothing else, with no header or leading blank
        // line.
        QCOMPARE(env.bytes(QStringLiteral("Léa.txt")),
                 QByteArray(" 5    Ajouter 9\r\n 18    88     95   05/03/2008\r\n\r\n"));
    }

    void existingFileKeepsItsRecords()
    {
        TestEnv env;
        // The existing record uses the same layout, so the appended bytes must follow it
        // unchanged.
        const QByteArray avant(" 3    Tables\r\n 20   100     50   01/12/2026\r\n\r\n");
        env.writeBytes(QStringLiteral("Tom.txt"), avant);
        QCOMPARE(appendRecord(env.files, QStringLiteral("Tom"), record(12, 6, -3, 400, QDate(2008, 3, 5))),
                 RecordWrite::Written);
        QCOMPARE(env.bytes(QStringLiteral("Tom.txt")),
                 avant + "12    Ajouter 9\r\n  6   -3    400   05/03/2008\r\n\r\n");
    }

    void unusableNames_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("empty") << "";
        QTest::newRow("device") << "NUL";
        QTest::newRow("path into another folder") << "../Tom";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("colon") << "C:Tom";
        QTest::newRow("not in the code page") << "Łukasz";
    }
    void unusableNames()
    {
        QFETCH(QString, nom);
        TestEnv env;
        QCOMPARE(appendRecord(env.files, nom, record(1, 1, 1, 1, QDate(2026, 1, 1))),
                 RecordWrite::UnusableName);
        // A refused name leaves the folder fully empty, hidden files included. The name is checked
        // before anything is created.
        QVERIFY(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A pupil list is a file of the program: no pupil's record goes into one, whatever the case.
    void recordNeverGoesIntoAPupilList_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("ecrit");
        // CLASSES.txt lists CE1, which makes ELEVESCE1.txt that class's pupil list. The name is
        // refused whatever its letter case.
        QTest::newRow("list of a listed class") << "ELEVESCE1" << false;
        QTest::newRow("list of a listed class, other case") << "elevesce1" << false;
        // A name that only begins with "Eleves" but matches no listed class is still an ordinary
        // pupil file.
        QTest::newRow("surname beginning Eleves") << "Eleves Martin" << true;
    }
    void recordNeverGoesIntoAPupilList()
    {
        QFETCH(QString, nom);
        QFETCH(bool, ecrit);
        TestEnv env;
        env.writeBytes(QStringLiteral("CLASSES.txt"), "CE1\r\n");
        env.writeBytes(QStringLiteral("ELEVESCE1.txt"), "Zo\xE9\r\n");
        QCOMPARE(appendRecord(env.files, nom, record(1, 1, 1, 1, QDate(2026, 1, 1))),
                 ecrit ? RecordWrite::Written : RecordWrite::UnusableName);
        // The pupil list's bytes stay unchanged in every row, whether the record was written or
        // refused.
        QCOMPARE(env.bytes(QStringLiteral("ELEVESCE1.txt")), QByteArray("Zo\xE9\r\n"));
        if (ecrit)
            QVERIFY(env.files.exists(nom + QStringLiteral(".txt")));
    }

    // The end of a series never waits for the folder: held by another, nothing is written.
    void heldFolderWritesNothing()
    {
        TestEnv env;
        FolderLock other(env.files);
        // The other holder takes the folder lock first, so appendRecord finds it held and returns
        // Busy at once.
        QCOMPARE(other.acquire(), FolderLock::Outcome::Held);
        QCOMPARE(appendRecord(env.files, QStringLiteral("Tom"), record(1, 1, 1, 1, QDate(2026, 1, 1))),
                 RecordWrite::Busy);
        QVERIFY(!env.files.present(QStringLiteral("Tom.txt")));
    }

    void unwritableFileIsReported()
    {
        TestEnv env;
        // A folder takes the record file's place, so opening the file for writing fails and the
        // result is Failed rather than UnusableName.
        QVERIFY(
            QDir(env.dir.path()).mkdir(QStringLiteral("Tom.txt"))); // a folder stands where the file would be
        QCOMPARE(appendRecord(env.files, QStringLiteral("Tom"), record(1, 1, 1, 1, QDate(2026, 1, 1))),
                 RecordWrite::Failed);
    }
};

QTEST_GUILESS_MAIN(TestResultsRecord)
#include "tst_results_record.moc"
