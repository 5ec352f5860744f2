// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

/// Numbers written in French words, as a pupil says them, for the voice that reads the questions
/// (the program gives the voice words, never digits: an engine's own reading of "1 000" or "3,5"
/// varies with its version and its guess of the language).
///
/// The traditional spelling throughout (the one before the 1990 recommendations): hyphens only
/// between the tens and the units below a hundred, "et" with no hyphen ("vingt et un",
/// "deux cent un", "mille deux cents"). "quatre-vingts" and "cents" take their s at the end of a
/// number and before "millions", never before another number nor before "mille", which is
/// invariable; "million" is a noun ("un million", "deux millions").
namespace frenchWords {

/// A whole number: 0 "zéro", 71 "soixante et onze", 80 "quatre-vingts", 2500 "deux mille cinq
/// cents", 1000000 "un million". Below zero, "moins" first.
QString whole(qint64 number);

/// A number as written: digits, at most one decimal separator ("," or "."), digit groups
/// separated by a blank (" ", no-break or narrow no-break), a leading "-". The decimals are read
/// as a child reads them: "virgule", each leading zero, then the rest as a whole number
/// ("12,07" "douze virgule zéro sept", "0,25" "zéro virgule vingt-cinq"). Empty when the text
/// is not such a number.
QString number(QStringView written);

} // namespace frenchWords
