// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_generator.h"

#include "question_builder.h"

// Builds placed questions from a description and caches the bounds and kind it looks up, so
// repeated calls with the same description skip parsing. Each draw makes a fresh QuestionBuilder,
// which draws the common operands, lets the kind's build (or generic when no kind matches) write
// the question, and then reports a fault. draw repeats this until a draw has no fault or MaxDraws
// is reached; drawOnce makes exactly one draw and notes the main operand only for lettered kinds.
// mainOperandRange rounds non-whole bounds up: lower 2.3 and upper 9.5 give 3..10, and it gives no
// range when low passes high.
std::optional<OperandRange> mainOperandRange(Decimal lower, Decimal upper)
{
    OperandRange range;
    if (upper > Decimal()) {
        // Int(rnd() × U) reaches every whole number below U, so the largest N is U rounded up.
        range.high = upper.isWhole() ? upper.floor() : upper.floor() + 1;
    } else {
        range.low = upper.floor() + 1;
    }
    const qint64 least = lower.isWhole() ? lower.floor() : lower.floor() + 1;
    range.low = qMax(range.low, least);
    if (range.low > range.high)
        return std::nullopt;
    return range;
}

QuestionGenerator::QuestionGenerator(const QLocale &locale)
    : m_locale(locale), m_point(locale.decimalPoint()), m_grouping(locale)
{
}

Question QuestionGenerator::generate(const Description &description, RandomSource &random)
{
    return draw(description, random).question;
}

DrawnQuestion QuestionGenerator::draw(const Description &description, RandomSource &random)
{
    RandomDraws draws(random);
    return draw(description, draws);
}

DrawnQuestion QuestionGenerator::draw(const Description &description, Draws &draws)
{
    const Bounds &b = bounds(description);
    const LetteredKind *const k = kind(description);
    // made counts draws from 1; the builder is made anew on each pass, so nothing from a faulty
    // draw carries over.
    for (int made = 1;; ++made) {
        QuestionBuilder builder(m_locale, m_point, m_grouping, b, draws, nullptr, m_q);
        builder.drawCommonOperands();
        if (k) {
            k->build(builder);
        } else {
            builder.generic(description);
        }
        const QuestionFault fault = builder.fault();
        // The loop returns on the first draw with no fault, or on draw MaxDraws whatever its
        // fault, so it always ends, and made reports how many draws were used.
        if (fault == QuestionFault::None || made == MaxDraws)
            return {builder.place(), fault, made};
    }
}

DrawnQuestion QuestionGenerator::drawOnce(const Description &description, Draws &draws, IntegerSpan *span)
{
    QuestionBuilder builder(m_locale, m_point, m_grouping, bounds(description), draws, span, m_q);
    builder.drawCommonOperands();
    if (const LetteredKind *k = kind(description)) {
        k->build(builder);
        builder.noteMainOperand();
    } else {
        builder.generic(description);
    }
    const QuestionFault fault = builder.fault();
    return {builder.place(), fault, 1};
}

const LetteredKind *QuestionGenerator::kind(const Description &description)
{
    // The lookup runs only when the code differs from the last one seen; a null result, meaning
    // generic, is cached as well.
    if (description.kindCode != m_kindCode) {
        m_kindCode = description.kindCode;
        m_kind = kindOf(m_kindCode);
    }
    return m_kind;
}

const QuestionGenerator::Bounds &QuestionGenerator::bounds(const Description &description)
{
    // The bounds are read again only when either bound's text changes; admitted records whether
    // mainOperandRange finds any whole number for them.
    if (!m_bounds || m_bounds->lowerText != description.lowerBound ||
        m_bounds->upperText != description.upperBound) {
        Bounds b{description.lowerBound, description.upperBound, readNumber(description.lowerBound),
                 readNumber(description.upperBound), false};
        b.admitted = mainOperandRange(b.lower, b.upper).has_value();
        m_bounds = std::move(b);
    }
    return *m_bounds;
}
