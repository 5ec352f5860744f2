// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact_calculation.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

// Normalizes so the denominator is positive and the fraction is in lowest terms. std::gcd is never
// negative, so a zero numerator over a positive denominator reduces to 0/1. Example: make(4, -6)
// becomes (-4, 6), the gcd is 2, and the result is -2/3.
Fraction Fraction::make(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 g = std::gcd(num, den);
    return g > 1 ? Fraction{num / g, den / g} : Fraction{num, den};
}

std::optional<QString> Fraction::shortestForm(QChar point) const
{
    qint64 den2 = den;
    int decimals = 0;
    qint64 scale = 1;
    // A finite decimal exists only when the denominator has no prime factor other than 2 and 5.
    while (den2 % 10 == 0 || den2 % 2 == 0 || den2 % 5 == 0) {
        // Each pass removes one factor, and a factor of 10 also counts as a single decimal. For
        // den 8 the loop goes 8→4→2→1, giving decimals 3 and scale 1000; needing more than 12
        // decimals gives no result.
        den2 /= den2 % 10 == 0 ? 10 : (den2 % 2 == 0 ? 2 : 5);
        ++decimals;
        scale *= 10;
        if (decimals > 12)
            return std::nullopt;
    }
    if (den2 != 1)
        return std::nullopt;
    // Enough decimals to make num/den whole, then trailing zeros removed.
    qint64 digits = num * (scale / den);
    QString sign = digits < 0 ? QStringLiteral("-") : QString();
    digits = qAbs(digits);
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
        scale /= 10;
    }
    // Padding to decimals+1 keeps a zero before the point. For 3/8 (375 with 3 decimals), "0375"
    // splits into "0" and "375", giving "0.375". The sign is kept apart so the padding applies
    // only to the absolute value.
    const QString all = QString::number(digits).rightJustified(decimals + 1, QLatin1Char('0'));
    if (decimals == 0)
        return sign + all;
    return sign + all.left(all.size() - decimals) + point + all.right(decimals);
}

namespace {

// Recursive-descent evaluator over the tokens built by evaluateCalculation. expression handles +
// and -, term handles x, : and /, and factor handles parentheses and numbers, which gives the
// usual precedence and left-to-right grouping. pos is the shared cursor, and error holds the
// message set at the point of failure.
struct Parser {
    QStringList tokens;
    qsizetype pos = 0;
    QString error;

    std::optional<Fraction> expression()
    {
        auto value = term();
        // Any other token ends the loop without error and is left for the caller: either a closing
        // parenthesis or the trailing-text check.
        while (value && pos < tokens.size() && (tokens[pos] == u"+" || tokens[pos] == u"-")) {
            const bool plus = tokens[pos++] == u"+";
            const auto right = term();
            if (!right)
                return std::nullopt;
            // a/b ± c/d = (ad ± cb)/bd, then reduced by make.
            value = Fraction::make(value->num * right->den + (plus ? 1 : -1) * right->num * value->den,
                                   value->den * right->den);
        }
        return value;
    }

    std::optional<Fraction> term()
    {
        auto value = factor();
        while (value && pos < tokens.size() &&
               (tokens[pos] == u"x" || tokens[pos] == u":" || tokens[pos] == u"/")) {
            // Both : and / divide; only x multiplies.
            const bool times = tokens[pos++] == u"x";
            const auto right = factor();
            if (!right)
                return std::nullopt;
            if (times) {
                value = Fraction::make(value->num * right->num, value->den * right->den);
            } else if (right->num == 0) {
                error = QStringLiteral("division par zéro");
                return std::nullopt;
            } else {
                // Division multiplies by the reciprocal: 1 : 4 gives make(1·1, 1·4) = 1/4.
                value = Fraction::make(value->num * right->den, value->den * right->num);
            }
        }
        return value;
    }

    std::optional<Fraction> factor()
    {
        if (pos >= tokens.size()) {
            error = QStringLiteral("calcul incomplet");
            return std::nullopt;
        }
        const QString token = tokens[pos++];
        if (token == u"(") {
            auto value = expression();
            // The closing parenthesis is consumed inside this test. If the inner expression
            // already failed, its own error message is kept.
            if (value && (pos >= tokens.size() || tokens[pos++] != u")")) {
                error = QStringLiteral("parenthèse non fermée");
                return std::nullopt;
            }
            return value;
        }
        // Any other operator here, such as the leading minus of "-3", is rejected as unexpected,
        // because the grammar has no unary sign.
        if (!token.front().isDigit()) {
            error = QStringLiteral("« %1 » inattendu").arg(token);
            return std::nullopt;
        }
        return numberToken(token);
    }

    // Example: "12.50" has 2 decimals, so it becomes 1250/100, reduced to 25/2. "12." has 0
    // decimals and gives 12/1.
    static Fraction numberToken(const QString &digits)
    {
        const qsizetype point = digits.indexOf(u'.');
        if (point < 0)
            return Fraction::make(digits.toLongLong(), 1);
        const qsizetype decimals = digits.size() - point - 1;
        qint64 scale = 1;
        for (qsizetype i = 0; i < decimals; ++i)
            scale *= 10;
        return Fraction::make(QString(digits).remove(point, 1).toLongLong(), scale);
    }
};

// Accepts U+00A0 (no-break space) and U+202F (narrow no-break space) as digit-grouping separators
// inside a number.
bool isGroupingBlank(QChar c)
{
    return c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

// Tokenizes text, then runs Parser over the tokens. On failure it returns nullopt and writes the
// message to error only when error is non-null.
std::optional<Fraction> evaluateCalculation(const QString &text, QChar point, QString *error)
{
    Parser parser;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u' ') {
            ++i;
        } else if (c.isDigit()) {
            // A number: digits, grouping blanks between digits, one decimal separator.
            QString digits;
            // A grouping blank is taken only when a digit follows it, so "1 000" written with a
            // no-break space becomes the single token "1000". A plain space ends the number
            // instead. The locale's point character is rewritten as '.' for numberToken.
            while (i < text.size() &&
                   (text[i].isDigit() || text[i] == point ||
                    (isGroupingBlank(text[i]) && i + 1 < text.size() && text[i + 1].isDigit()))) {
                if (text[i].isDigit())
                    digits += text[i];
                else if (text[i] == point)
                    digits += u'.';
                ++i;
            }
            parser.tokens << digits;
        } else if (QStringLiteral("+-x:/()").contains(c)) {
            parser.tokens << QString(c);
            ++i;
        } else {
            if (error)
                *error = QStringLiteral("caractère « %1 » inattendu").arg(c);
            return std::nullopt;
        }
    }
    auto value = parser.expression();
    // Leftover tokens, as in "2 3" or "2)", mean the text was not a single expression.
    if (value && parser.pos != parser.tokens.size()) {
        parser.error = QStringLiteral("texte en trop après le calcul");
        value.reset();
    }
    if (!value && error)
        *error = parser.error;
    return value;
}

// Accepts a caption only in the exact form given below and returns nullopt for anything else. For
// example, "00.5", ".5", "1.50", "1." and "-0" are all rejected.
std::optional<Fraction> readShortestCaption(const QString &caption, QChar point)
{
    // -?(0|[1-9][0-9]*)(<point>[0-9]*[1-9])? without a regular expression: this runs for every
    // button of about a million questions.
    const bool negative = caption.startsWith(u'-');
    const QStringView body = QStringView(caption).mid(negative ? 1 : 0);
    const qsizetype sep = body.indexOf(point);
    const QStringView whole = sep < 0 ? body : body.left(sep);
    const QStringView decimals = sep < 0 ? QStringView() : body.mid(sep + 1);
    // Checks only ASCII 0–9, so digitValue below always yields 0 to 9.
    const auto allDigits = [](QStringView v) {
        return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.isEmpty() || !allDigits(whole) || (whole.size() > 1 && whole.front() == u'0'))
        return std::nullopt;
    if (sep >= 0 && (decimals.isEmpty() || !allDigits(decimals) || decimals.back() == u'0'))
        return std::nullopt;
    if (negative && whole == u"0" && sep < 0)
        return std::nullopt; // "-0"
    qint64 digits = 0;
    qint64 scale = 1;
    for (QChar c : whole)
        digits = digits * 10 + c.digitValue();
    for (QChar c : decimals) {
        digits = digits * 10 + c.digitValue();
        scale *= 10;
    }
    // Example: "-12.5" gives whole "12" and decimals "5", so digits is 125 and scale is 10, and
    // make(-125, 10) returns -25/2.
    return Fraction::make(negative ? -digits : digits, scale);
}
