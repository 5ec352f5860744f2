// SPDX-License-Identifier: GPL-3.0-or-later
// The answer journal's file: the bytes of its lines, what a spreadsheet must not take for a
// formula, and reading back what it wrote, damaged lines counted and skipped.
#include "answer_journal.h"

#include <QTest>

// Lets JournalLine be a QTest data column, as addColumn and QFETCH below require.
Q_DECLARE_METATYPE(JournalLine)

class TestAnswerJournal : public QObject {
    Q_OBJECT

    static JournalLine wrongClick()
    {
        // A wrongly answered line: clicked differs from rightCaption, right is left as is, and the
        // expected bytes write it as "non".
        JournalLine line;
        line.when = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
        line.numCalcul = 12;
        line.nbRep = 3;
        line.question = QStringLiteral("45 + 9");
        // Five captions, written joined by " | "; a line read back with four counts as damage.
        line.captions = {QStringLiteral("64"), QStringLiteral("54"), QStringLiteral("53"),
                         QStringLiteral("55"), QStringLiteral("44")};
        line.rightCaption = QStringLiteral("54");
        line.clicked = QStringLiteral("64");
        // Starting with '+', the rule would be a spreadsheet formula, so it is written as "'+ 10".
        line.rule = QStringLiteral("+ 10");
        line.millis = 2350;
        line.type = answerJournal::kSeries;
        return line;
    }

  private slots:
    void fileStartsWithMarkAndHeader()
    {
        // A UTF-8 byte order mark, then twelve semicolon-separated names, one per field of a line,
        // then CRLF. The literal is split before "e" because a hex escape would otherwise take
        // that letter as another hex digit.
        QCOMPARE(answerJournal::fileStart(),
                 QByteArray(
                     "\xEF\xBB\xBF"
                     "Date;Heure;Calcul;N\xC2\xB0 r\xC3\xA9ponse;Question;Propositions;Bonne r\xC3\xA9ponse;"
                     "R\xC3\xA9ponse donn\xC3\xA9"
                     "e;Juste;Erreur;Millisecondes;Type\r\n"));
    }

    void lineBytes_data()
    {
        QTest::addColumn<JournalLine>("line");
        QTest::addColumn<QByteArray>("expected");
        // Fields in order: date, time, numCalcul, nbRep, question, captions, rightCaption,
        // clicked, yes or no, rule, millis, type word.
        QTest::newRow("wrong click: its rule kept from a formula")
            << wrongClick()
            << QByteArray("2026-12-14;09:05:07;12;3;45 + 9;64 | 54 | 53 | 55 | 44;54;64;non;'+ 10;2350;"
                          "s\xC3\xA9rie\r\n");
        // An empty rule gives an empty field between two separators, and the review type has its
        // own word.
        JournalLine right = wrongClick();
        right.right = true;
        right.clicked = right.rightCaption;
        right.rule.clear();
        right.type = answerJournal::kReview;
        right.nbRep = 1;
        QTest::newRow("right click in a review: no rule")
            << right
            << QByteArray("2026-12-14;09:05:07;12;1;45 + 9;64 | 54 | 53 | 55 | 44;54;54;oui;;2350;"
                          "r\xC3\xA9vision\r\n");
        // The question is trimmed, quoted because it holds the separator and quotes, and its
        // quotes are doubled; the comma stays as it is.
        JournalLine quoted = wrongClick();
        quoted.question = QStringLiteral("  (3,5 ; 2) \"x\"  ");
        quoted.rule = QStringLiteral("- 1");
        // Only the joined captions field gets an apostrophe, once, before "=1"; reading gives "=1"
        // back.
        quoted.captions[0] = QStringLiteral("=1");
        QTest::newRow("quotes, separator, blanks and a formula start")
            << quoted
            << QByteArray("2026-12-14;09:05:07;12;3;\"(3,5 ; 2) \"\"x\"\"\";'=1 | 54 | 53 | 55 | "
                          "44;54;64;non;'- 1;2350;"
                          "s\xC3\xA9rie\r\n");
    }
    void lineBytes()
    {
        QFETCH(JournalLine, line);
        QFETCH(QByteArray, expected);
        // text gives only the lines' bytes; the header comes from fileStart alone.
        QCOMPARE(answerJournal::text({line}), expected);
        // What is written reads back the same (the question trimmed, as the file keeps it).
        const answerJournal::Contents back = answerJournal::read(answerJournal::fileStart() + expected);
        QCOMPARE(back.damaged, 0);
        QCOMPARE(back.lines.size(), 1);
        const JournalLine &read = back.lines.front();
        QCOMPARE(read.when.date(), line.when.date());
        QCOMPARE(read.when.time(), line.when.time());
        QCOMPARE(read.numCalcul, line.numCalcul);
        QCOMPARE(read.nbRep, line.nbRep);
        // The writer drops outer blanks, so only the trimmed question can come back.
        QCOMPARE(read.question, line.question.trimmed());
        QCOMPARE(read.captions, line.captions);
        QCOMPARE(read.rightCaption, line.rightCaption);
        QCOMPARE(read.clicked, line.clicked);
        QCOMPARE(read.right, line.right);
        // Reading removes the apostrophe guard, so "'- 1" gives "- 1" again.
        QCOMPARE(read.rule, line.rule);
        QCOMPARE(read.millis, line.millis);
        QCOMPARE(read.type, line.type);
    }

    // A damaged line is skipped and counted; the lines around it read. Blank lines, a missing
    // header or LF-only line ends are no damage.
    void damagedLinesSkipped_data()
    {
        QTest::addColumn<QByteArray>("middle");
        QTest::addColumn<int>("damaged");
        QTest::newRow("blank line") << QByteArray("\r\n") << 0;
        // Five fields here and thirteen in the next row: the count must be exactly twelve.
        QTest::newRow("cut short") << QByteArray("2026-12-14;09:05:07;12;3;45 + 9\r\n") << 1;
        QTest::newRow("one field too many")
            << QByteArray("2026-12-14;09:05:07;12;3;45 + 9;1 | 2 | 3 | 4 | 5;1;2;non;;5;x;y\r\n") << 1;
        // These have the right shape but no such day or hour, so dates and times are checked, not
        // only split.
        QTest::newRow("no such day")
            << QByteArray("2026-02-30;09:05:07;12;3;45 + 9;1 | 2 | 3 | 4 | 5;1;2;non;;5;x\r\n") << 1;
        QTest::newRow("no such time")
            << QByteArray("2026-02-03;24:05:07;12;3;45 + 9;1 | 2 | 3 | 4 | 5;1;2;non;;5;x\r\n") << 1;
        // A sign is refused even though the value would still be twelve.
        QTest::newRow("number with a sign")
            << QByteArray("2026-02-03;09:05:07;+12;3;45 + 9;1 | 2 | 3 | 4 | 5;1;2;non;;5;x\r\n") << 1;
        QTest::newRow("four captions")
            << QByteArray("2026-02-03;09:05:07;12;3;45 + 9;1 | 2 | 3 | 4;1;2;non;;5;x\r\n") << 1;
        QTest::newRow("neither yes nor no")
            << QByteArray("2026-02-03;09:05:07;12;3;45 + 9;1 | 2 | 3 | 4 | 5;1;2;peut-être;;5;x\r\n") << 1;
        // The open quote runs the field past the line end into the good line after it, which is
        // lost along with it.
        QTest::newRow("unclosed quote swallows the rest") << QByteArray("2026-02-03;\"09:05:07;12\r\n") << 1;
        QTest::newRow("binary") << QByteArray("\x01\xff\xfe;;;\r\n") << 1;
    }
    void damagedLinesSkipped()
    {
        QFETCH(QByteArray, middle);
        QFETCH(int, damaged);
        const QByteArray good = answerJournal::text({wrongClick()});
        // Only the unclosed-quote row holds a quote; there the second good line is swallowed,
        // leaving one line read and still one counted as damaged.
        const bool swallows = middle.contains('"');
        const answerJournal::Contents contents =
            answerJournal::read(answerJournal::fileStart() + good + middle + good);
        QCOMPARE(contents.damaged, damaged);
        QCOMPARE(contents.lines.size(), swallows ? 1 : 2);
    }

    void unknownTypeIsSeriesAndLfReads()
    {
        QByteArray bytes = answerJournal::text({wrongClick()});
        // A type word the reader does not know reads as kSeries, not as damage.
        bytes.replace("s\xC3\xA9rie", "entra\xC3\xAEnement");
        bytes.replace("\r\n", "\n");
        const answerJournal::Contents contents = answerJournal::read(bytes + bytes); // no header at all
        QCOMPARE(contents.damaged, 0);
        QCOMPARE(contents.lines.size(), 2);
        QCOMPARE(contents.lines[1].type, answerJournal::kSeries);
        QCOMPARE(contents.lines[1].rule, QStringLiteral("+ 10"));
    }

    /// A series without the clock keeps its type through the file, and stays a series' line.
    void untimedSeriesTypeReadsBack()
    {
        JournalLine line = wrongClick();
        line.type = answerJournal::kUntimedSeries;
        const QByteArray bytes = answerJournal::fileStart() + answerJournal::text({line});
        // The type word is checked as a whole last field, between a separator and CRLF.
        QVERIFY(bytes.contains(";s\xC3\xA9rie sans chronom\xC3\xA8tre\r\n"));
        const answerJournal::Contents contents = answerJournal::read(bytes);
        QCOMPARE(contents.lines.size(), 1);
        QCOMPARE(contents.lines[0].type, answerJournal::kUntimedSeries);
        QVERIFY(answerJournal::isSeries(contents.lines[0].type));
        QVERIFY(answerJournal::isSeries(answerJournal::kSeries));
        QVERIFY(!answerJournal::isSeries(answerJournal::kReview));
    }
};

QTEST_GUILESS_MAIN(TestAnswerJournal)
#include "tst_answer_journal.moc"
