// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"

#include <QLocale>
#include <QString>
#include <QStringView>

// The three ways the program writes a number, and the one way it reads one back.
//
// Blank-led: a blank before a number that is not negative, "-" before a negative one, "." as the
// point, no grouping (" 12", "-3", " 2.5"): file names and calculation texts.
// Plain: no blank, the locale's decimal separator, no grouping, no trailing zeros ("12", "2,5"):
// labels, buttons, "NbFichier.txt".
// Fixed-decimal: exactly d decimals with the locale's separator and, unless told otherwise, its
// digit grouping ("3,40", "1 000" in French).

QString blankLedForm(qint64 value);
QString blankLedForm(Decimal value);

QString plainForm(qint64 value);
QString plainForm(Decimal value, const QLocale &locale = QLocale());
/// Same, with the decimal separator given (callers that write many numbers look it up once).
QString plainForm(Decimal value, QStringView decimalPoint);

enum class Grouping { Locale, None };
QString fixedDecimalForm(Decimal value, int decimals, const QLocale &locale = QLocale(),
                         Grouping grouping = Grouping::Locale);

/// Reads a number the way description files are read: blanks are skipped wherever they stand,
/// then an optional sign, digits and "." as the point; reading stops at the first character that
/// cannot continue the number, and a text without a number reads as 0 ("12,5" is 12). Digits
/// past the fourth decimal are rounded half to even; magnitudes are capped at ReadLimit, far beyond
/// anything the program accepts.
Decimal readNumber(QStringView text);
inline constexpr qint64 ReadLimit = 1'000'000'000;

/// a integer-divided by b: each rounded half to even to a whole number, then the quotient
/// truncated toward zero. Dividing by a number that rounds to 0 gives 0; callers check first.
qint64 integerDivide(Decimal a, Decimal b);
