// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_words.h"

#include <QStringList>

#include <array>
#include <limits>

namespace frenchWords {

namespace {

// Words for 0 to 16, indexed by the number itself; every larger number is built from them.
const std::array<const char *, 17> kUnits = {"zéro",  "un",     "deux",     "trois",  "quatre", "cinq",
                                             "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                             "douze", "treize", "quatorze", "quinze", "seize"};
// Only indexes 2 to 6 are read here, because belowHundred builds the numbers below 20 and from 70
// up in other ways.
const std::array<const char *, 7> kTens = {"", "dix", "vingt", "trente", "quarante", "cinquante", "soixante"};

QString word(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

/// 0 to 99, 0 giving "zéro". `last`: nothing follows but a noun, so "quatre-vingts" keeps its s.
QString belowHundred(int n, bool last)
{
    // Each of 0 to 16 has a word of its own, so 16 gives "seize" while 17 gives "dix-sept".
    if (n <= 16)
        return word(kUnits[static_cast<size_t>(n)]);
    if (n < 20)
        return QStringLiteral("dix-") + word(kUnits[static_cast<size_t>(n - 10)]);
    // 70 to 79 count on from soixante, 90 to 99 from quatre-vingt.
    const int tens = n / 10;
    // The remainder runs from 10 to 19. For example, 72 leaves 12 and gives "soixante-douze", and
    // 91 gives "quatre-vingt-onze", with no "et" because only 71 takes it.
    if (tens == 7 || tens == 9) {
        const QString base = tens == 7 ? QStringLiteral("soixante") : QStringLiteral("quatre-vingt");
        const int rest = n - (tens == 7 ? 60 : 80);
        if (rest == 11 && tens == 7)
            return base + QStringLiteral(" et onze");
        return base + u'-' + belowHundred(rest, false);
    }
    // Only 80 itself can take the s. 81 gives "quatre-vingt-un", never "et un".
    if (tens == 8) {
        const int unit = n % 10;
        if (unit == 0)
            return last ? QStringLiteral("quatre-vingts") : QStringLiteral("quatre-vingt");
        return QStringLiteral("quatre-vingt-") + word(kUnits[static_cast<size_t>(unit)]);
    }
    const QString ten = word(kTens[static_cast<size_t>(tens)]);
    const int unit = n % 10;
    if (unit == 0)
        return ten;
    // Numbers from 21 to 61 join a unit of one with "et", as in "trente et un".
    if (unit == 1)
        return ten + QStringLiteral(" et un");
    return ten + u'-' + word(kUnits[static_cast<size_t>(unit)]);
}

/// 1 to 999. `last`: see belowHundred; "cents" likewise.
QString belowThousand(int n, bool last)
{
    // Gives an empty string for 0, so callers pass it only a positive group. One hundred is a bare
    // "cent": 180 with last gives "cent quatre-vingts", 200 gives "deux cents" and 205 gives "deux
    // cent cinq".
    const int hundreds = n / 100;
    const int rest = n % 100;
    QStringList words;
    if (hundreds > 0) {
        if (hundreds > 1)
            words << word(kUnits[static_cast<size_t>(hundreds)]);
        words << (hundreds > 1 && rest == 0 && last ? QStringLiteral("cents") : QStringLiteral("cent"));
    }
    if (rest > 0)
        words << belowHundred(rest, last);
    return words.join(u' ');
}

// The blanks allowed between digit groups are the plain space, the no-break space and the narrow
// no-break space.
bool isGroupBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

QString whole(qint64 number)
{
    if (number == 0)
        return word(kUnits[0]);
    if (number < 0)
        return QStringLiteral("moins ") +
               whole(number == std::numeric_limits<qint64>::min() ? number + 1 : -number);
    QStringList words;
    // Splits the number into groups of three digits. The billions are not capped at 999 and are
    // spelled by recursion. For example, 2 000 080 gives "deux millions quatre-vingts".
    const qint64 billions = number / 1000000000;
    const int millions = static_cast<int>(number / 1000000 % 1000);
    const int thousands = static_cast<int>(number / 1000 % 1000);
    const int units = static_cast<int>(number % 1000);
    if (billions > 0)
        words << (billions == 1 ? QStringLiteral("un") : whole(billions))
              << (billions == 1 ? QStringLiteral("milliard") : QStringLiteral("milliards"));
    if (millions > 0)
        words << belowThousand(millions, true)
              << (millions == 1 ? QStringLiteral("million") : QStringLiteral("millions"));
    if (thousands > 0) {
        // "mille", never "un mille"; the number before it keeps no s ("deux cent mille").
        if (thousands > 1)
            words << belowThousand(thousands, false);
        words << QStringLiteral("mille");
    }
    if (units > 0)
        words << belowThousand(units, true);
    return words.join(u' ');
}

// Reads a written number made of an optional leading minus, digits with group blanks and one comma
// or point, then spells it. Any other character, a blank before the first digit or after the
// separator, or a second separator gives an empty string.
QString number(QStringView written)
{
    QString digits;
    QString decimals;
    bool negative = false;
    bool inDecimals = false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c.isDigit() && c.unicode() < 128) {
            (inDecimals ? decimals : digits).append(c);
        } else if (c == u'-' && i == 0) {
            negative = true;
        } else if ((c == u',' || c == u'.') && !inDecimals && !digits.isEmpty()) {
            inDecimals = true;
        } else if (!isGroupBlank(c) || inDecimals || digits.isEmpty()) {
            return {};
        }
    }
    // Far beyond any question; keeps the reading within qint64.
    if (digits.isEmpty() || digits.size() > 15 ||
        (inDecimals && (decimals.isEmpty() || decimals.size() > 15)))
        return {};
    // The minus is added after spelling, so "-0" gives "moins zéro".
    QString text = whole(digits.toLongLong());
    if (negative)
        text.prepend(QStringLiteral("moins "));
    if (inDecimals) {
        text += QStringLiteral(" virgule");
        qsizetype zeros = 0;
        // Leading zeros of the decimals are spoken one by one, up to but not including the last
        // digit. So "3,05" gives "trois virgule zéro cinq", and "3,00" gives "trois virgule zéro
        // zéro".
        while (zeros < decimals.size() - 1 && decimals[zeros] == u'0') {
            text += QStringLiteral(" zéro");
            ++zeros;
        }
        text += u' ' + whole(decimals.mid(zeros).toLongLong());
    }
    return text;
}

} // namespace frenchWords
