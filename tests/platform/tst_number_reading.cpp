// SPDX-License-Identifier: GPL-3.0-or-later
// The two readings of a number that every reader of the program calls.
#include "number_reading.h"

#include <QTest>

// Each test pairs a lenient reading, which takes what it can from any text and never fails, with a
// strict one, which yields a value only when the whole field is a number.
class TestNumberReading : public QObject {
    Q_OBJECT

  private slots:
    void lenientWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << "12" << qint64(12);
        QTest::newRow("leading blank") << " 12" << qint64(12);
        QTest::newRow("leading tab") << "\t12" << qint64(12);
        // Blanks and tabs are skipped, even between digits, while a comma, a letter or any other
        // character ends the number and the rest is ignored.
        QTest::newRow("blank between digits") << "1 2" << qint64(12);
        QTest::newRow("letters stop the number") << "12abc" << qint64(12);
        QTest::newRow("negative") << "-3" << qint64(-3);
        QTest::newRow("plus sign") << "+4" << qint64(4);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("no number") << "abc" << qint64(0);
        QTest::newRow("comma stops the number") << "12,5" << qint64(12);
        // Decimals are rounded half to even rather than away from zero: 12.5 gives 12, 13.5 gives
        // 14, -2.5 gives -2 (not -3), and anything past the half, as 12.51, goes up to 13.
        QTest::newRow("point, half to even, down") << "12.5" << qint64(12);
        QTest::newRow("point, half to even, up") << "13.5" << qint64(14);
        QTest::newRow("point, above half") << "12.51" << qint64(13);
        QTest::newRow("negative half to even") << "-2.5" << qint64(-2);
        QTest::newRow("trailing line end") << "7\r" << qint64(7);
        // A run too long for the cap is held at numberReading::Limit instead of overflowing, and a
        // negative one at its mirror.
        QTest::newRow("long run of digits is capped") << "99999999999999999999999" << numberReading::Limit;
        QTest::newRow("capped negative") << "-99999999999999999999999" << -numberReading::Limit;
    }
    void lenientWhole()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(numberReading::lenientWhole(text), value);
    }

    // The decimals and whether a digit was met, which the description files' checks rely on.
    void lenientUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<bool>("hasDigits");
        // Units count ten-thousandths: "1 2.5" reads as 12.5, so 125000, and ".5" as 5000.
        QTest::newRow("decimal") << "1 2.5" << qint64(125000) << true;
        QTest::newRow("starts with the point") << ".5" << qint64(5000) << true;
        // 0.00015 is one and a half ten-thousandths; half to even makes it 2.
        QTest::newRow("fifth decimal rounds to even") << "0.00015" << qint64(2) << true;
        // A sign or point alone gives the same 0 units as "0" does, so only hasDigits tells an
        // empty field from a written zero.
        QTest::newRow("sign alone") << "-" << qint64(0) << false;
        QTest::newRow("point alone") << " . " << qint64(0) << false;
        QTest::newRow("zero has a digit") << "0" << qint64(0) << true;
        // Rounding the fifth decimal up must not push the result past the cap; it stays at Limit
        // in units.
        QTest::newRow("cap is not passed by rounding")
            << "999999999999.99999" << numberReading::Limit * 10000 << true;
    }
    void lenientUnits()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QFETCH(bool, hasDigits);
        const numberReading::Reading reading = numberReading::lenient(text);
        QCOMPARE(reading.units, units);
        QCOMPARE(reading.hasDigits, hasDigits);
    }

    void strictWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "18" << 18;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading zeros") << "007" << 7;
        // Leading zeros are accepted, and the largest int is the top of the range.
        QTest::newRow("largest int") << "2147483647" << 2147483647;
    }
    void strictWhole()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QCOMPARE(numberReading::strictWhole(field), std::optional<int>(value));
    }

    // A field the program wrote itself is trusted whole or not at all.
    void strictWholeRefuses_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << "";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("letter after the digits") << "8a";
        // Unlike the lenient reading, a plus sign, a blank or a decimal point makes the whole
        // field invalid.
        QTest::newRow("plus sign") << "+4";
        QTest::newRow("blank inside") << "1 2";
        QTest::newRow("leading blank") << " 12";
        QTest::newRow("decimal") << "12.5";
        // One past the largest int is refused outright, not capped as the lenient reading would.
        QTest::newRow("beyond int") << "2147483648";
        QTest::newRow("a very long run") << "99999999999999999999999";
    }
    void strictWholeRefuses()
    {
        QFETCH(QString, field);
        QCOMPARE(numberReading::strictWhole(field), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_number_reading.moc"
