// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_generator.h"

#include "kind_code.h"
#include "number_forms.h"

#include <QStringBuilder>

#include <algorithm>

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

namespace {

Decimal whole(qint64 v)
{
    return Decimal::whole(v);
}

Decimal tenths(qint64 v)
{
    return Decimal::scaled(v, 1);
}

Decimal hundredths(qint64 v)
{
    return Decimal::scaled(v, 2);
}

Decimal thousandths(qint64 v)
{
    return Decimal::scaled(v, 3);
}

qint64 powerOfTen(qint64 exponent)
{
    qint64 p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}

/// N op v for the first character of a generic kind code or rule: "+", "-", the letter "x", or
/// anything else for an integer division.
Decimal applyOperator(QChar op, Decimal left, Decimal right)
{
    if (op == u'+')
        return left + right;
    if (op == u'-')
        return left - right;
    if (op == u'x')
        return left * right;
    return whole(integerDivide(left, right));
}

/// The operands of one question; each question assigns what its kind uses before reading it.
struct Operands {
    qint64 N = 0, d1 = 0, s = 0, p = 0, d2 = 0, d3 = 0;
    qint64 k = 0, u1 = 0, u2 = 0, u3 = 0;
    Decimal x, y;
};

/// One question in the making: the draws, the operands and the five proposals.
class Builder {
public:
    Builder(const QLocale &locale, const QString &point, const DigitGrouping &grouping,
            const QuestionGenerator::Bounds &bounds, Draws &draws, IntegerSpan *span, int &q)
        : m_locale(locale), m_point(point), m_grouping(grouping), m_bounds(bounds), m_draws(draws), m_span(span),
          m_q(q)
    {
    }

    Question build(const Description &description);

private:
    qint64 upTo(qint64 m) { return m_draws.floorTimes(whole(m)) + 1; }
    /// A digit from 1 to 9, drawn again until it is at least 3.
    qint64 digitFromThree()
    {
        qint64 v;
        do
            v = upTo(9);
        while (v < 3);
        return v;
    }
    void note(qint64 v)
    {
        if (m_span)
            m_span->note(v);
    }
    NumberText B(qint64 v)
    {
        note(v);
        return blankLedText(v);
    }
    NumberText F(Decimal v, int decimals) const { return fixedDecimalText(v, decimals, m_grouping, m_point); }

    void drawMainOperand();
    void lettered(Kind kind);
    void generic(const Description &description);
    Question place();

    void integers(const QString &text, qint64 right, qint64 p2, qint64 p3, qint64 p4, qint64 p5)
    {
        m_text = text;
        m_decimal = false;
        m_proposals = {whole(right), whole(p2), whole(p3), whole(p4), whole(p5)};
    }
    void decimals(const QString &text, Decimal right, int shown, Decimal p2, Decimal p3, Decimal p4,
                  Decimal p5)
    {
        m_text = text;
        m_decimal = true;
        m_rightDecimals = shown;
        m_proposals = {right, p2, p3, p4, p5};
    }

    const QLocale &m_locale;
    const QString &m_point;
    const DigitGrouping &m_grouping;
    const QuestionGenerator::Bounds &m_bounds;
    Draws &m_draws;
    IntegerSpan *m_span;
    int &m_q;

    Operands o;
    QString m_text;
    bool m_decimal = false;
    int m_rightDecimals = 0;
    std::array<Decimal, 5> m_proposals;
};

Question Builder::build(const Description &description)
{
    drawMainOperand();
    o.d1 = upTo(9);
    o.s = upTo(2);
    o.p = upTo(3);
    o.d2 = upTo(9);
    o.d3 = upTo(9);

    const Kind kind = kindOf(description.kindCode);
    if (kind == Kind::Generic)
        generic(description);
    else
        lettered(kind);
    return place();
}

void Builder::drawMainOperand()
{
    // With bounds that admit nothing the redraw would never end; a checked description never
    // gets here, an unchecked one keeps its first draw.
    do
        o.N = m_draws.floorTimes(m_bounds.upper) + 1;
    while (m_bounds.admitted && whole(o.N) < m_bounds.lower);
}

void Builder::lettered(Kind kind)
{
    qint64 &N = o.N, &d1 = o.d1, &s = o.s, &p = o.p, &d2 = o.d2, &d3 = o.d3;
    Decimal &x = o.x, &y = o.y;
    const QString plus = QStringLiteral(" + ");
    const QString minus = QStringLiteral(" - ");

    switch (kind) {
    case Kind::AddA: {
        const qint64 R = N + N;
        integers(B(N) % plus % B(N), R, R + 2, R - 2, R + 4, R + 1);
        break;
    }
    case Kind::AddB: {
        o.k = 10 * ((N + 10) / 10) - N;
        const qint64 k = o.k;
        const qint64 R = N + k + d1;
        const QString text = s == 1 ? B(N) % plus % B(k) % plus % B(d1) : B(N) % plus % B(d1) % plus % B(k);
        integers(text, R, N + k, N + d1, R + 1, R - 1);
        break;
    }
    case Kind::AddC: {
        const qint64 R = N + 10 * d1;
        integers(B(N) % plus % B(10 * d1), R, N + d1, R + d1, R + 10, R - 10);
        break;
    }
    case Kind::AddD: {
        const qint64 R = N + 100 * d1 + 10 * d2;
        integers(B(N) % plus % B(100 * d1 + 10 * d2), R, N + 100 * d1, N + 10 * d2, N + 100 * d2 + 10 * d1,
                 N + 10 * d2 + d1);
        break;
    }
    case Kind::AddE: {
        const qint64 R = N + 100 * d1;
        integers(B(N) % plus % B(100 * d1), R, R + 10, R + 100, R + 1, N);
        break;
    }
    case Kind::AddF: {
        const qint64 R = (N + d1) * d2;
        integers(u'(' % B(N) % plus % B(d1) % QStringLiteral(" ) x ") % B(d2), R, N * d2, d1 * d2, R + 1, R - 1);
        break;
    }
    case Kind::AddG: {
        const qint64 R = N * d1 + d2;
        integers(u'(' % B(N) % QStringLiteral(" x ") % B(d1) % QStringLiteral(" ) + ") % B(d2), R, N * d1, R + N,
                 R + d1, R + 10);
        break;
    }
    case Kind::AddH: {
        const qint64 R = N + 10 * p + 1;
        integers(B(N) % plus % B(10 * p + 1), R, R + 10, R - 2, R - 1, R + 20);
        break;
    }
    case Kind::AddI: {
        x = tenths(10 * d1 + d2);
        const Decimal R = whole(N) + x;
        decimals(B(N) % plus % F(x, 1), R, 1, whole(N + x.floor()), R + whole(10), R + whole(1), R - whole(10));
        break;
    }
    case Kind::AddJ:
    case Kind::AddK: {
        x = kind == Kind::AddJ ? tenths(10 * d1 + d2) : tenths(100 * d1 + 10 * d2 + d3);
        const Decimal R = x + x;
        decimals(F(x, 1) % plus % F(x, 1), R, R.isWhole() ? 0 : 1, x + whole(x.floor()), R + whole(1),
                 R + whole(10), R + tenths(1));
        break;
    }
    case Kind::AddL: {
        x = tenths(10 * d1 + d2);
        const Decimal R = x * 3;
        decimals(F(x, 1) % plus % F(x, 1) % plus % F(x, 1), R, R.isWhole() ? 0 : 1, x * 30, R + whole(1),
                 R + whole(10), R + tenths(1));
        break;
    }
    case Kind::AddM: {
        x = tenths(100 * d1 + 10 * d2 + d3);
        y = s == 1 ? tenths(100 * N + 10 * d1 + d2) : hundredths(100 * N + 10 * d2 + d1);
        const Decimal R = (x + y).rounded(s == 1 ? 1 : 2);
        const int shown = s == 1 ? (R.isWhole() ? 0 : 1) : 2;
        decimals(F(x, 1) % plus % F(y, s == 1 ? 1 : 2), R, shown, x + whole(y.floor()), whole(x.floor()) + y,
                 R + whole(1), R + whole(10));
        break;
    }
    case Kind::SubC: {
        const qint64 R = N - 10 * d1;
        integers(B(N) % minus % B(10 * d1), R, N + d1, R - d1, R - 1, R + 1);
        break;
    }
    case Kind::SubD: {
        const qint64 R = N - d1;
        integers(B(N) % minus % B(d1), R, R + 1, R - 1, R + 10, R - 10);
        break;
    }
    case Kind::SubE: {
        N = digitFromThree();
        d1 = upTo(N);
        o.u1 = digitFromThree();
        o.u2 = upTo(o.u1);
        const qint64 R = (10 * N + o.u1) - (10 * d1 + o.u2);
        integers(B(10 * N + o.u1) % minus % B(10 * d1 + o.u2), R, R - 1, R + 1, R + 10, R + 2);
        break;
    }
    case Kind::SubF: {
        const qint64 R = N - 10 * d1;
        integers(B(N) % minus % B(10 * d1), R, R + 10, R - 10, R + 100, R - 100);
        break;
    }
    case Kind::SubG: {
        N = digitFromThree();
        d1 = upTo(N);
        o.u1 = digitFromThree();
        o.u2 = upTo(o.u1);
        d2 = digitFromThree();
        o.u3 = upTo(d2);
        const qint64 first = 100 * N + 10 * o.u1 + d2;
        const qint64 second = 100 * d1 + 10 * o.u2 + o.u3;
        const qint64 R = first - second;
        integers(B(first) % minus % B(second), R, R + 10, R - 10, R + 100, R + 20);
        break;
    }
    case Kind::SubH: {
        const qint64 R = 10 * (N - d1);
        integers(B(10 * N) % minus % B(10 * d1), R, R + 100, R - 100, R + 10, R - 10);
        break;
    }
    case Kind::SubI: {
        const qint64 R = N - (10 * p + 1);
        integers(B(N) % minus % B(10 * p + 1), R, R + 1, R - 10, R - 20, R - 100);
        break;
    }
    case Kind::SubJ: {
        if (N % 10 == 0)
            N = N + 1;
        x = whole(100 * d1 + 10 * d2 + d3) + hundredths(N);
        const Decimal R = x - whole(N);
        decimals(F(x, 2) % minus % B(N), R, 2, R + whole(10), R - whole(10), R + whole(1), R - whole(1));
        break;
    }
    case Kind::SubK: {
        x = whole(N) + tenths(d1);
        d2 = upTo(N);
        d3 = m_draws.floorTimes(whole(d1));
        y = whole(d2) + tenths(d3);
        const Decimal R = x - y;
        decimals(F(x, 1) % minus % F(y, 1), R, 1, R + whole(10), x, R + whole(1), R - whole(1));
        break;
    }
    case Kind::SubL: {
        x = whole(N) + tenths(d1) + hundredths(d2) + thousandths(d3);
        y = whole((x + whole(1)).floor());
        const Decimal R = y - x;
        decimals(F(y, 0) % minus % F(x, 3), R, 3, R - thousandths(1), R + tenths(1), R + hundredths(1),
                 R + thousandths(1));
        break;
    }
    case Kind::SubM: {
        d1 = upTo(5);
        const qint64 R = d1;
        std::array<qint64, 4> others{};
        int i = 0;
        for (qint64 v = 1; v <= 5; ++v) {
            if (v != R)
                others[i++] = v;
        }
        integers(B(N + d1) % minus % B(N), R, others[0], others[1], others[2], others[3]);
        break;
    }
    case Kind::SubN: {
        const qint64 R = 100 - N;
        integers(QStringLiteral("100 - ") % B(N), R, R + 1, R + 10, R - 1, R - 10);
        break;
    }
    case Kind::AddSubA: {
        // The third proposal is the tens taken the other way: it can never meet the right result
        // nor the other three (those lie all on one side of it).
        if (s == 1) {
            const qint64 R = N + 10 * d2;
            integers(B(N) % plus % B(10 * d2), R, R - 10, R + 10, R - 20, N + d2);
        } else {
            const qint64 R = N - 10 * d2;
            integers(B(N) % minus % B(10 * d2), R, R + 10, R - 10, R + 20, N - d2);
        }
        break;
    }
    case Kind::AddSubB: {
        if (s == 1) {
            const qint64 R = N + 100 * d2;
            integers(B(N) % plus % B(100 * d2), R, R - 100, R - 10, R - 20, N + d2);
        } else {
            const qint64 R = N - 100 * d2;
            integers(B(N) % minus % B(100 * d2), R, R + 100, R + 10, R + 20, N - d2);
        }
        break;
    }
    case Kind::MulA: {
        const qint64 R = (10 * N) * (10 * p);
        integers(B(10 * N) % QStringLiteral(" x") % B(10 * p), R, (10 * N) * (10 * (p + 1)), (10 * (N + 1)) * (10 * p),
                 (10 * N) * p, R + N);
        break;
    }
    case Kind::MulB: {
        const qint64 R = (10 * N) * (10 * d2);
        integers(B(10 * N) % QStringLiteral(" x") % B(10 * d2), R, (10 * N) * (10 * (d2 + 1)),
                 (10 * (N + 1)) * (10 * d2), (10 * N) * d2, R + 100);
        break;
    }
    case Kind::MulC: {
        const qint64 R = (2 * N) * 50;
        integers(B(2 * N) % QStringLiteral(" x 50"), R, R + 10, R - 10, R + 100, R - 100);
        break;
    }
    case Kind::MulD: {
        const qint64 R = (4 * N) * 25;
        integers(B(4 * N) % QStringLiteral(" x 25"), R, R + 10, R - 10, R + 100, R - 100);
        break;
    }
    case Kind::MulE: {
        const qint64 factor = powerOfTen(p);
        y = whole(factor);
        x = whole(N) + tenths(d1) + hundredths(d2);
        if (s == 2)
            x = x + thousandths(d3);
        const Decimal R = (x * y).rounded(s == 1 ? 2 : 3);
        const int shown = s == 1 ? (factor == 10 ? 1 : 0) : (factor == 10 ? 2 : factor == 100 ? 1 : 0);
        decimals(F(x, s == 1 ? 2 : 3) % QStringLiteral(" x ") % F(y, 0), R, shown, R / 10, R * 10,
                 R + whole(10), R - whole(10));
        break;
    }
    case Kind::MulF: {
        x = whole(N) + tenths(d1);
        const Decimal R = x * 2;
        decimals(F(x, 1) % QStringLiteral(" x 2"), R, d1 == 5 ? 0 : 1, R + whole(1), R - whole(1), R + tenths(2),
                 R - tenths(2));
        break;
    }
    case Kind::MulG: {
        x = whole(N) + tenths(d1) + hundredths(d2);
        const Decimal R = x * 2;
        decimals(F(x, 2) % QStringLiteral(" x 2"), R, d2 == 5 ? 1 : 2, R + tenths(1), R - tenths(1),
                 R + hundredths(2), R - hundredths(2));
        break;
    }
    case Kind::MulH:
    case Kind::MulI: {
        // No tenths digit 5 and no multiplier 1 or 5: the product's tenths digit is never 0.
        if (d1 == 5)
            d1 = 4;
        x = (kind == Kind::MulH ? whole(N) : whole(10 * N)) + tenths(d1);
        if (d2 == 5)
            d2 = 6;
        if (d2 == 1)
            d2 = 2;
        const Decimal R = x * d2;
        decimals(F(x, 1) % QStringLiteral(" x") % B(d2), R, 1, R + whole(10), R - whole(10),
                 whole(x.floor() * d2 + 10), R + whole(20));
        break;
    }
    case Kind::DivA: {
        const qint64 R = N;
        integers(B(2 * N) % QStringLiteral(" : 2"), R, R + 1, R - 1, 2 * N, 4 * N);
        break;
    }
    case Kind::DivB:
    case Kind::DivC: {
        const qint64 R = N;
        integers(B(2 * N) % QStringLiteral(" : 2"), R, R + 10, R + 1, R - 1, 4 * N);
        break;
    }
    case Kind::DivD: {
        const qint64 R = N;
        integers(B(3 * N) % QStringLiteral(" : 3"), R, R + 10, R + 1, R - 1, R + 20);
        break;
    }
    case Kind::DivE: {
        const qint64 R = N;
        integers(B(d1 * N) % QStringLiteral(" :") % B(d1), R, R + 1, R - 1, R + 2, d1 * N - d1);
        break;
    }
    case Kind::DivF: {
        const qint64 R = N;
        integers(B(5 * N) % QStringLiteral(" : 5"), R, R + 1, R - 1, R + 10, d1 * N - d1);
        break;
    }
    case Kind::DivG: {
        m_q = s == 1 ? 10 : 100;
        const qint64 R = 100 * N / m_q;
        integers(B(100 * N) % QStringLiteral(" :") % B(m_q), R, R + 10, R + 1, m_q == 10 ? N : 10 * N, R + 100);
        break;
    }
    case Kind::DivH: {
        m_q = s == 1 ? 10 : 100;
        if (N % 10 == 0)
            N = N + 1;
        const bool tens = m_q == 10;
        const Decimal R = whole(N) / m_q;
        decimals(B(N) % QStringLiteral(" /") % B(m_q), R, tens ? 1 : 2, R + whole(10),
                 tens ? R - whole(10) : R + whole(2), tens ? whole(N) / 100 : whole(N) / 10, R + whole(1));
        break;
    }
    case Kind::DivI: {
        N = 2 * N + 1;
        const Decimal R = whole(N) / 2;
        decimals(B(N) % QStringLiteral(" / 2"), R, 1, R + whole(1), R - whole(1), R + whole(2), R - whole(2));
        break;
    }
    case Kind::DivJ: {
        N = 2 * N;
        const Decimal R = whole(N) / 4;
        decimals(B(N) % QStringLiteral(" / 4"), R, N % 4 == 0 ? 0 : 1, R + whole(1), R - whole(1), R + whole(2),
                 R - whole(2));
        break;
    }
    case Kind::DivK: {
        x = whole(N) + tenths(d1);
        d2 = powerOfTen(p);
        const Decimal R = x / d2;
        decimals(F(x, 1) % QStringLiteral(" /") % B(d2), R, static_cast<int>(p) + 1, p == 1 ? x : R * 10,
                 p == 3 ? R * 100 : R / 10, R + whole(1), x + whole(d2));
        break;
    }
    case Kind::Generic:
        break;
    }
    note(N);
}

void Builder::generic(const Description &description)
{
    const QString &code = description.kindCode;
    const QChar op = code.isEmpty() ? QChar(u':') : code.at(0);
    const Decimal N = whole(o.N);
    const qint64 R = applyOperator(op, N, readNumber(QStringView(code).mid(qMin<qsizetype>(2, code.size()))))
                         .toWhole();
    m_text = B(o.N) % u' ' % code;
    m_decimal = false;
    m_proposals[0] = whole(R);

    for (int i = 0; i < 4; ++i) {
        const QString &rule = description.wrongRules[i];
        const QStringView q(rule);
        const QChar first = rule.isEmpty() ? QChar(u':') : rule.at(0);
        const qint64 W = applyOperator(first, N, readNumber(q.mid(qMin<qsizetype>(2, q.size())))).toWhole();
        qint64 proposal = W;
        if (rule.size() > code.size() && rule.startsWith(code)) {
            QStringView t = q.mid(code.size());
            if (t.startsWith(u' '))
                t = t.mid(1);
            if (!t.isEmpty() && t.at(0).unicode() < u'0') {
                note(W);
                const Decimal w = readNumber(t.mid(qMin<qsizetype>(2, t.size())));
                const QChar second = t.at(0);
                const Decimal result = second == u'+'   ? whole(W) + w
                                       : second == u'-' ? whole(W) - w
                                                        : whole(integerDivide(whole(W), w));
                proposal = result.toWhole();
            }
        }
        m_proposals[i + 1] = whole(proposal);
    }
    note(o.N);
}

Question Builder::place()
{
    Question question;
    question.calculation = m_text;
    question.decimal = m_decimal;
    const Decimal right = m_proposals[0];
    if (m_decimal) {
        question.rightNumber = 0;
        question.rightValue = right;
        question.rightText = fixedDecimalText(right, m_rightDecimals, m_locale, m_point, Grouping::None).toString();
    } else {
        question.rightNumber = right.toWhole();
        question.rightValue = whole(question.rightNumber);
        question.rightText = plainForm(question.rightNumber);
        for (const Decimal &v : m_proposals)
            note(v.toWhole());
    }

    // Button i takes the r-th proposal not yet placed, r drawn from 1 to 6 - i.
    std::array<int, 5> remaining = {0, 1, 2, 3, 4};
    int left = 5;
    for (int button = 0; button < 5; ++button) {
        const qint64 r = std::clamp<qint64>(upTo(left), 1, left);
        const int proposal = remaining[r - 1];
        for (int j = r - 1; j < left - 1; ++j)
            remaining[j] = remaining[j + 1];
        --left;
        const Decimal value = m_proposals[proposal];
        question.captions[button] = m_decimal ? plainText(value, m_point).toString() : QString::number(value.toWhole());
        if (proposal == 0)
            question.rightButton = button + 1;
    }
    return question;
}

} // namespace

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
    Builder builder(m_locale, m_point, m_grouping, bounds(description), draws, span, m_q);
    return builder.build(description);
}

const QuestionGenerator::Bounds &QuestionGenerator::bounds(const Description &description)
{
    if (!m_bounds || m_bounds->lowerText != description.lowerBound || m_bounds->upperText != description.upperBound) {
        Bounds b{description.lowerBound, description.upperBound, readNumber(description.lowerBound),
                 readNumber(description.upperBound), false};
        b.admitted = mainOperandRange(b.lower, b.upper).has_value();
        m_bounds = std::move(b);
    }
    return *m_bounds;
}
