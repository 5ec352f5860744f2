// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <limits>
#include <optional>

// The two ways the program reads a number back from text, for every reader of every layer.
//
// Lenient, as description files and "NbFichier.txt" are read: blanks are skipped wherever they
// stand, then an optional sign, digits and "." as the point; reading stops at the first character
// that cannot continue the number, and a text without a number reads as 0 ("1 2" is 12, "12abc"
// is 12, "12,5" is 12). A hand-edited file never stops the program: whatever it holds reads as
// some number.
//
// Strict, for a field the program wrote itself and must trust whole (the data line of a results
// record): an optional "-" and digits, nothing else. "8a" or "" is no number at all, so a damaged
// record is counted as such rather than read as a wrong score.
namespace numberReading {

/// Decimals the lenient reading keeps: values are in ten-thousandths.
inline constexpr int Places = 4;
inline constexpr qint64 Scale = 10000;
/// Magnitudes are capped here, far beyond anything the program accepts.
inline constexpr qint64 Limit = 1'000'000'000;

struct Reading {
    qint64 units = 0;       ///< the value in ten-thousandths, the fifth decimal rounded half to even
    bool hasDigits = false; ///< false when no digit was read: the text reads as 0
};

/// The lenient reading.
Reading lenient(QStringView text);
/// The lenient reading as a whole number, rounded half to even ("2.5" is 2, "3.5" is 4).
qint64 lenientWhole(QStringView text);
/// The strict reading of a whole field; nullopt for anything else or beyond the range of int.
/// Inline: the class report reads three such fields in every record.
inline std::optional<int> strictWhole(QStringView field)
{
    const bool negative = field.startsWith(u'-');
    const QStringView digits = negative ? field.mid(1) : field;
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace numberReading
