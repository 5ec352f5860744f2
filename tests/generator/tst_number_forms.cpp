// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimals, the three number forms and number reading.
#include "decimal.h"
#include "number_forms.h"

#include <QTest>

namespace {

// Reads the Latin-1 literal with readNumber, so every test value goes through the same reading the
// program uses.
Decimal dec(const char *text)
{
    return readNumber(QString::fromLatin1(text));
}

// U+202F, the narrow no-break space, which the French fixed-decimal form puts between groups of
// three digits.
const QString thinSpace = QString(QChar(0x202F)); // French digit grouping

} // namespace

class TestNumberForms : public QObject {
    Q_OBJECT

  private slots:
    void reading_data();
    void reading();
    void halfToEven_data();
    void halfToEven();
    void integerDivision_data();
    void integerDivision();
    void arithmeticIsExact();
    void blankLed_data();
    void blankLed();
    void plain_data();
    void plain();
    void fixedDecimal_data();
    void fixedDecimal();
    void digitGroupingMatchesTheLocale_data();
    void digitGroupingMatchesTheLocale();
};

void TestNumberForms::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");

    // Units are ten-thousandths: 20 is held as 20 × 10000 = 200000, so a Decimal keeps four
    // decimals exactly.
    QTest::newRow("whole") << "20" << qint64(200000);
    QTest::newRow("leading blank") << " 20" << qint64(200000);
    // Reading stops at the first character that cannot continue the number, so "12,5" reads 12 and
    // "9 + 1" reads 9.
    QTest::newRow("comma stops the number") << "12,5" << qint64(120000);
    QTest::newRow("empty reads 0") << "" << qint64(0);
    QTest::newRow("not a number reads 0") << "abc" << qint64(0);
    QTest::newRow("lone sign reads 0") << "-" << qint64(0);
    QTest::newRow("negative") << "-3" << qint64(-30000);
    QTest::newRow("plus sign") << "+7" << qint64(70000);
    // Blanks are skipped anywhere, even between the sign and the digits: " - 1 2" reads −12.
    QTest::newRow("blanks inside are skipped") << " - 1 2" << qint64(-120000);
    QTest::newRow("point") << "1 2.5" << qint64(125000);
    QTest::newRow("starts with the point") << ".5" << qint64(5000);
    QTest::newRow("second point stops") << "1.2.3" << qint64(12000);
    QTest::newRow("second operation stops") << "9 + 1" << qint64(90000);
    QTest::newRow("letter stops") << "3.25x" << qint64(32500);
    // A fifth decimal is rounded away half to even: 0.00005 lies halfway between 0 and 0.0001 and
    // goes to 0, 0.00015 goes to 0.0002 (2 units), and 0.000051, past the tie, to 0.0001.
    QTest::newRow("fifth decimal rounds to even, down") << "0.00005" << qint64(0);
    QTest::newRow("fifth decimal rounds to even, up") << "0.00015" << qint64(2);
    QTest::newRow("past the tie rounds up") << "0.000051" << qint64(1);
    // Twenty digits do not overflow: the value is capped at ReadLimit.
    QTest::newRow("huge numbers are capped") << "99999999999999999999" << ReadLimit * Decimal::Scale;
}

void TestNumberForms::reading()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    // units() gives the stored count of ten-thousandths.
    QCOMPARE(readNumber(text).units(), units);
}

void TestNumberForms::halfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<qint64>("whole");

    // Both rounded() and toWhole() round half to even: 2.5 goes to 2 and 3.5 to 4, and the same
    // mirrored for negatives.
    QTest::newRow("2.5") << "2.5" << 0 << "2" << qint64(2);
    QTest::newRow("3.5") << "3.5" << 0 << "4" << qint64(4);
    QTest::newRow("-2.5") << "-2.5" << 0 << "-2" << qint64(-2);
    QTest::newRow("-3.5") << "-3.5" << 0 << "-4" << qint64(-4);
    QTest::newRow("0.25 to 1") << "0.25" << 1 << "0.2" << qint64(0);
    QTest::newRow("0.35 to 1") << "0.35" << 1 << "0.4" << qint64(0);
    QTest::newRow("-0.25 to 1") << "-0.25" << 1 << "-0.2" << qint64(0);
    QTest::newRow("2.3451 to 2") << "2.3451" << 2 << "2.35" << qint64(2);
    // Asking for more decimals than the value has leaves it as it is, while toWhole() still rounds
    // 4.56 to 5.
    QTest::newRow("already short") << "4.56" << 3 << "4.56" << qint64(5);
}

void TestNumberForms::halfToEven()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QFETCH(qint64, whole);
    QCOMPARE(readNumber(value).rounded(decimals), readNumber(rounded));
    QCOMPARE(readNumber(value).toWhole(), whole);
}

void TestNumberForms::integerDivision_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<qint64>("quotient");

    // 45 / 2 = 22.5 gives 22.
    QTest::newRow("45 by 2") << "45"
                             << "2" << qint64(22);
    QTest::newRow("truncated toward zero") << "-7"
                                           << "2" << qint64(-3);
    // Each operand is made whole first, half to even: 7.5 becomes 8 and 8 / 2 = 4; 2.5 becomes 2
    // and 9 / 2 = 4.5 truncates to 4.
    QTest::newRow("dividend rounded first") << "7.5"
                                            << "2" << qint64(4);
    QTest::newRow("divisor rounded first") << "9"
                                           << "2.5" << qint64(4);
    // 0.4 becomes 0 and the quotient comes out 0 instead of failing; the description checks refuse
    // such divisors before a series starts.
    QTest::newRow("divisor rounding to zero") << "9"
                                              << "0.4" << qint64(0);
}

void TestNumberForms::integerDivision()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(qint64, quotient);
    QCOMPARE(integerDivide(readNumber(a), readNumber(b)), quotient);
}

void TestNumberForms::arithmeticIsExact()
{
    // Sums that binary floating point gets wrong stay exact.
    QCOMPARE(dec("0.1") + dec("0.2"), dec("0.3"));
    // 346000 + 734000 units make exactly 1080000, the whole number 108.
    QCOMPARE(dec("34.6") + dec("73.4"), Decimal::whole(108));
    QCOMPARE(Decimal::whole(5) - dec("4.999"), dec("0.001"));
    QCOMPARE(dec("4.567") * Decimal::whole(1000), Decimal::whole(4567));
    // Dividing by an int keeps four decimals: 34.5 / 1000 = 0.0345.
    QCOMPARE(dec("34.5") / 1000, dec("0.0345"));
    // floor() goes toward minus infinity: −0.5 gives −1, not 0.
    QCOMPARE(dec("-0.5").floor(), qint64(-1));
    // decimals() counts digits after the point without the trailing zeros: 1.0300 has 2.
    QCOMPARE(dec("1.0300").decimals(), 2);
    // A product with more than four decimals rounds half to even.
    QCOMPARE(dec("0.0005") * dec("0.5"), dec("0.0002"));
}

void TestNumberForms::blankLed_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("form");

    // A blank stands where a minus sign would go, so zero and positives start with a blank and
    // negatives with "-".
    QTest::newRow("positive") << "12"
                              << " 12";
    QTest::newRow("zero") << "0"
                          << " 0";
    QTest::newRow("negative") << "-3"
                              << "-3";
    // This form always uses a dot and never groups digits.
    QTest::newRow("decimal point is a dot") << "2.5"
                                            << " 2.5";
    QTest::newRow("no grouping") << "12345"
                                 << " 12345";
}

void TestNumberForms::blankLed()
{
    QFETCH(QString, value);
    QFETCH(QString, form);
    const Decimal d = readNumber(value);
    QCOMPARE(blankLedForm(d), form);
    // A whole value is also written through the qint64 overload, which must give the same text.
    if (d.isWhole())
        QCOMPARE(blankLedForm(d.toWhole()), form);
}

void TestNumberForms::plain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("form");

    // Each row is written once in the French form; the en_US row is made from it by turning the
    // comma into a point, the only difference the plain form shows between the two.
    for (const char *name : {"fr_FR", "en_US"}) {
        const bool french = QByteArray(name) == "fr_FR";
        const auto row = [&](const char *label, const char *value, const char *frenchForm) {
            QString form = QString::fromLatin1(frenchForm);
            if (!french)
                form.replace(u',', u'.');
            QTest::addRow("%s %s", name, label) << name << value << form;
        };
        row("whole", "12", "12");
        row("negative", "-3", "-3");
        row("decimal", "2.5", "2,5");
        // The plain form drops trailing zeros: 15.40 becomes 15,4.
        row("no trailing zeros", "15.40", "15,4");
        row("small", "0.001", "0,001");
        row("negative decimal", "-0.05", "-0,05");
        // The plain form never groups thousands, in either locale.
        row("no grouping", "4560", "4560");
        row("seven digits", "345.27", "345,27");
    }
}

void TestNumberForms::plain()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, form);
    QCOMPARE(plainForm(readNumber(value), QLocale(locale)), form);
}

void TestNumberForms::fixedDecimal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("form");

    // The fixed-decimal form pads with zeros up to the decimals asked: 3.4 at 2 decimals gives
    // 3,40.
    QTest::newRow("fr pads zeros") << "fr_FR"
                                   << "3.4" << 2 << true << "3,40";
    QTest::newRow("fr zero before the separator") << "fr_FR"
                                                  << "0.05" << 2 << true << "0,05";
    QTest::newRow("fr groups thousands") << "fr_FR"
                                         << "1000" << 0 << true << "1" + thinSpace + "000";
    QTest::newRow("fr grouping with decimals") << "fr_FR"
                                               << "1234.5" << 1 << true << "1" + thinSpace + "234,5";
    QTest::newRow("fr without grouping") << "fr_FR"
                                         << "4560" << 0 << false << "4560";
    // 2.345 at two decimals is a tie between 2,34 and 2,35 and goes to the even 2,34.
    QTest::newRow("fr rounds half to even") << "fr_FR"
                                            << "2.345" << 2 << true << "2,34";
    QTest::newRow("fr negative") << "fr_FR"
                                 << "-0.5" << 1 << true << "-0,5";
    QTest::newRow("en groups with commas") << "en_US"
                                           << "1234.5" << 1 << true << "1,234.5";
    QTest::newRow("en point") << "en_US"
                              << "3.4" << 1 << true << "3.4";
    // QLocale::c() has no group separator, so asking for grouping changes nothing.
    QTest::newRow("C locale does not group") << "C"
                                             << "1000" << 0 << true << "1000";
}

void TestNumberForms::fixedDecimal()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(QString, form);
    // The name "C" is mapped to QLocale::c(); every other name goes to the QLocale constructor.
    const QLocale loc = locale == QLatin1String("C") ? QLocale::c() : QLocale(locale);
    QCOMPARE(fixedDecimalForm(readNumber(value), decimals, loc, grouping ? Grouping::Locale : Grouping::None),
             form);
    if (grouping) // the generator's way, with the grouping learnt once
        QCOMPARE(
            fixedDecimalText(readNumber(value), decimals, DigitGrouping(loc), loc.decimalPoint()).toString(),
            form);
}

// The grouping shortcut writes what QLocale writes, in locales that group by three, by other
// rules, or not at all; every length from 1 to 20 digits.
void TestNumberForms::digitGroupingMatchesTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("byThree"); // 1: the shortcut must be taken, 0: it must not, -1: as this Qt groups
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << 1;
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1;
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << 1;
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India) << -1;
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << -1;
    QTest::newRow("C, no grouping") << QLocale::c() << 0;
}

void TestNumberForms::digitGroupingMatchesTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(int, byThree);
    const DigitGrouping grouping(locale);
    // With -1, whether the shortcut is taken is left open; only the written text is held against
    // QLocale.
    if (byThree >= 0)
        QCOMPARE(grouping.groupsByThree(), byThree == 1);
    // value grows one digit per turn, the next digit being the turn number mod 10: 1, 12, 123, up
    // to 12345678901234567890, which still fits in a quint64.
    quint64 value = 0;
    for (int digits = 1; digits <= 20; ++digits) {
        value = value * 10 + static_cast<quint64>(digits % 10);
        // Each length is also written with its last digit zeroed and with its last three zeroed,
        // so zero groups are covered: for 1234 the values are 1234, 1230 and 1000.
        for (quint64 v : {value, value / 10 * 10, value - value % 1000}) {
            NumberText text;
            grouping.append(text, v);
            // The expected text is QLocale::toString of the same value as an unsigned 64-bit
            // number.
            QCOMPARE(text.view().toString(), locale.toString(static_cast<qulonglong>(v)));
        }
    }
}

QTEST_GUILESS_MAIN(TestNumberForms)
#include "tst_number_forms.moc"
