// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_generator.h"

#include "lettered_kinds.h"
#include "question_builder.h"

namespace {
/// A lettered kind, by its family: Kind lists each family's codes together, in this order.
void buildLettered(Kind kind, QuestionBuilder &builder)
{
    if (kind <= Kind::AddM)
        buildLetteredAddition(kind, builder);
    else if (kind <= Kind::SubN)
        buildLetteredSubtraction(kind, builder);
    else if (kind <= Kind::AddSubB)
        buildLetteredAdditionOrSubtraction(kind, builder);
    else if (kind <= Kind::MulI)
        buildLetteredMultiplication(kind, builder);
    else
        buildLetteredDivision(kind, builder);
}
} // namespace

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
    RandomDraws draws(random);
    return generate(description, draws);
}

Question QuestionGenerator::generate(const Description &description, Draws &draws, IntegerSpan *span)
{
    QuestionBuilder builder(m_locale, m_point, m_grouping, bounds(description), draws, span, m_q);
    builder.drawCommonOperands();
    const Kind kind = kindOf(description.kindCode);
    if (kind == Kind::Generic) {
        builder.generic(description);
    } else {
        buildLettered(kind, builder);
        builder.noteMainOperand();
    }
    return builder.place();
}

const QuestionGenerator::Bounds &QuestionGenerator::bounds(const Description &description)
{
    if (!m_bounds || m_bounds->lowerText != description.lowerBound ||
        m_bounds->upperText != description.upperBound) {
        Bounds b{description.lowerBound, description.upperBound, readNumber(description.lowerBound),
                 readNumber(description.upperBound), false};
        b.admitted = mainOperandRange(b.lower, b.upper).has_value();
        m_bounds = std::move(b);
    }
    return *m_bounds;
}
