// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"
#include "draws.h"
#include "kind_code.h"
#include "number_forms.h"
#include "question.h"

#include <QLocale>
#include <optional>

class RandomSource;

/// The whole numbers the first draw can give for these bounds: Int(rnd() × upper) + 1, drawn
/// again while below `lower`. Empty when no draw is ever accepted.
struct OperandRange {
    qint64 low = 1;
    qint64 high = 1;
};
std::optional<OperandRange> mainOperandRange(Decimal lower, Decimal upper);

/// Builds the questions of a series in five phases: draw the operands, write the calculation,
/// compute the right result, derive four wrong proposals, shuffle the five onto the buttons.
/// The kind code of the description selects everything. Between the last two phases the question
/// is checked: when two of the five captions are equal or one is negative (or a kind that draws
/// its own divisor drew 1), the whole question is drawn again from the first phase with the next
/// random numbers, up to MaxDraws draws in all; the last draw is placed as the formulas made it
/// when none was sound. The description should have passed checkDescription(): the generator
/// then never loops forever, never divides by zero and keeps every whole number within 16 bits.
/// Unchecked descriptions still give a question, never a crash.
class QuestionGenerator {
  public:
    /// Draws of one question at most, before the last one is shown as it is.
    static constexpr int MaxDraws = 32;

    explicit QuestionGenerator(const QLocale &locale = QLocale());

    /// A question as a series asks it: drawn again while unfit, up to MaxDraws draws.
    Question generate(const Description &description, RandomSource &random);
    /// Same, saying whether a sound draw was found and how many draws it took.
    DrawnQuestion draw(const Description &description, RandomSource &random);
    DrawnQuestion draw(const Description &description, Draws &draws);

    /// One draw exactly as the formulas make it, with the outcomes of the draws given, whether
    /// sound or not (the fault says); `span`, when given, widens to every whole number the
    /// question computed. What the walks over every question and `apercu --tirages` look at.
    DrawnQuestion drawOnce(const Description &description, Draws &draws, IntegerSpan *span = nullptr);
    Question generate(const Description &description, Draws &draws, IntegerSpan *span = nullptr)
    {
        return drawOnce(description, draws, span).question;
    }

    /// The divisor setting q (10 or 100) of ": g" and ": h", kept from one question to the next.
    int divisorSetting() const { return m_q; }

    /// The bounds of a description, read as numbers, with whether they admit a main operand.
    struct Bounds {
        QString lowerText, upperText;
        Decimal lower, upper;
        bool admitted = false;
    };

  private:
    const Bounds &bounds(const Description &description);
    const LetteredKind *kind(const Description &description);

    QLocale m_locale;
    QString m_point; // the locale's decimal separator, looked up once
    DigitGrouping m_grouping;
    int m_q = 10;
    std::optional<Bounds> m_bounds; // a series asks twenty times with the same bounds: read once
    QString m_kindCode;             // and the same kind code: looked up once
    const LetteredKind *m_kind = nullptr;
};
