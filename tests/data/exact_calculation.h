// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

/// An exact fraction, for checking a question's right answer without the generator's own
/// arithmetic.
struct Fraction {
    qint64 num = 0;
    qint64 den = 1;

    static Fraction make(qint64 num, qint64 den);
    bool operator==(const Fraction &) const = default;
    bool isWhole() const { return den == 1; }
    /// The shortest form a button shows: no grouping, no trailing zeros, `point` as separator.
    /// nullopt when the fraction has no finite decimal form.
    std::optional<QString> shortestForm(QChar point) const;
};

/// The exact value of a calculation as the main window shows it (" 27 +  3 +  5",
/// "( 4 +  3 ) x  5", "4,567 x 1 000", " 37 / 10"): numbers with `point` as decimal separator
/// and non-breaking blanks as digit grouping; "+", "-", "x", ":" and "/" with the usual
/// precedence; brackets. nullopt, with the reason in *error, when the text cannot be read
/// or divides by zero.
std::optional<Fraction> evaluateCalculation(const QString &text, QChar point, QString *error);

/// Reads a button caption in shortest form ("37", "-7", "0,001"); nullopt when the caption is
/// not in that form (a trailing zero, a grouping blank, a lone separator...).
std::optional<Fraction> readShortestCaption(const QString &caption, QChar point);
