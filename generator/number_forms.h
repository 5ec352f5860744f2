// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"
#include "number_reading.h"

#include <QLocale>
#include <QString>
#include <QStringBuilder>
#include <QStringView>

// The three ways the program writes a number, and the one way it reads one back.
//
// Blank-led: a blank before a number that is not negative, "-" before a negative one, "." as the
// point, no grouping (" 12", "-3", " 2.5"): file names and calculation texts.
// Plain: no blank, the locale's decimal separator, no grouping, no trailing zeros ("12", "2,5"):
// labels, buttons, "NbFichier.txt".
// Fixed-decimal: exactly d decimals with the locale's separator and, unless told otherwise, its
// digit grouping ("3,40", "1 000" in French).

/// A number written into a small buffer of its own: joined into a text with QStringBuilder's
/// "%" it costs no allocation of its own, which keeps building a question cheap.
class NumberText {
  public:
    static constexpr int Capacity = 48;

    QStringView view() const { return QStringView(m_chars, m_size); }
    QString toString() const { return view().toString(); }
    qsizetype size() const { return m_size; }

    void append(char16_t c)
    {
        if (m_size < Capacity)
            m_chars[m_size++] = c;
    }
    void append(QStringView text)
    {
        for (QChar c : text)
            append(c.unicode());
    }
    /// The decimal digits of a whole number that is not negative.
    void appendDigits(quint64 value);
    /// The first `count` of the four decimals of a fraction given in ten-thousandths.
    void appendDecimals(qint64 tenThousandths, int count);

  private:
    char16_t m_chars[Capacity];
    int m_size = 0;
};

template <> struct QConcatenable<NumberText> {
    typedef NumberText type;
    typedef QString ConvertTo;
    enum { ExactSize = true };
    static qsizetype size(const NumberText &n) { return n.size(); }
    static void appendTo(const NumberText &n, QChar *&out)
    {
        const QStringView v = n.view();
        std::copy(v.begin(), v.end(), out);
        out += v.size();
    }
};

NumberText blankLedText(qint64 value);
NumberText blankLedText(Decimal value);
NumberText plainText(Decimal value, QStringView decimalPoint);
enum class Grouping { Locale, None };
NumberText fixedDecimalText(Decimal value, int decimals, const QLocale &locale,
                            Grouping grouping = Grouping::Locale);
/// Same, with the locale's decimal separator already looked up.
NumberText fixedDecimalText(Decimal value, int decimals, const QLocale &locale, QStringView decimalPoint,
                            Grouping grouping = Grouping::Locale);

/// The locale's grouping of whole numbers (QLocale::toString), for callers that write many
/// numbers. Most locales put one separator every three digits; that is checked against QLocale
/// once, here, and such numbers are then grouped directly. Any other locale is asked each time.
class DigitGrouping {
  public:
    explicit DigitGrouping(const QLocale &locale);
    /// The whole number as QLocale::toString writes it.
    void append(NumberText &text, quint64 whole) const;
    bool groupsByThree() const { return m_byThree; }

  private:
    void appendByThree(NumberText &text, quint64 whole) const;

    QLocale m_locale;
    QString m_separator;
    bool m_byThree = false;
};
/// fixedDecimalText() grouped as the locale does it.
NumberText fixedDecimalText(Decimal value, int decimals, const DigitGrouping &grouping,
                            QStringView decimalPoint);

inline QString blankLedForm(qint64 value)
{
    return blankLedText(value).toString();
}
inline QString blankLedForm(Decimal value)
{
    return blankLedText(value).toString();
}
inline QString plainForm(qint64 value)
{
    return QString::number(value);
}
/// The decimal separator given (callers that write many numbers look it up once).
inline QString plainForm(Decimal value, QStringView decimalPoint)
{
    return plainText(value, decimalPoint).toString();
}
inline QString plainForm(Decimal value, const QLocale &locale = QLocale())
{
    return plainForm(value, locale.decimalPoint());
}
inline QString fixedDecimalForm(Decimal value, int decimals, const QLocale &locale = QLocale(),
                                Grouping grouping = Grouping::Locale)
{
    return fixedDecimalText(value, decimals, locale, grouping).toString();
}

/// Reads a number the way description files are read: the lenient reading of number_reading.h
/// ("12,5" is 12, "1 2" is 12), exact to the fourth decimal; magnitudes are capped at ReadLimit.
Decimal readNumber(QStringView text);
inline constexpr qint64 ReadLimit = numberReading::Limit;

/// a integer-divided by b: each rounded half to even to a whole number, then the quotient
/// truncated toward zero. Dividing by a number that rounds to 0 gives 0; callers check first.
qint64 integerDivide(Decimal a, Decimal b);
