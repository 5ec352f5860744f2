// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_builder.h"

#include <QStringBuilder>

#include <algorithm>

namespace {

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
    return Decimal::whole(integerDivide(left, right));
}

} // namespace

void QuestionBuilder::drawCommonOperands()
{
    drawMainOperand();
    m_operands.digit1 = upTo(9);
    m_operands.choice = upTo(2);
    m_operands.factor = upTo(3);
    m_operands.digit2 = upTo(9);
    m_operands.digit3 = upTo(9);
}

void QuestionBuilder::drawMainOperand()
{
    // With bounds that admit nothing the redraw would never end; a checked description never
    // gets here, an unchecked one keeps its first draw.
    do
        m_operands.main = m_draws.floorTimes(m_bounds.upper) + 1;
    while (m_bounds.admitted && Decimal::whole(m_operands.main) < m_bounds.lower);
}

void QuestionBuilder::generic(const Description &description)
{
    const QString &code = description.kindCode;
    const QChar op = code.isEmpty() ? QChar(u':') : code.at(0);
    const Decimal N = Decimal::whole(m_operands.main);
    const qint64 R =
        applyOperator(op, N, readNumber(QStringView(code).mid(qMin<qsizetype>(2, code.size())))).toWhole();
    m_text = blankLed(m_operands.main) % u' ' % code;
    m_decimal = false;
    m_proposals[0] = Decimal::whole(R);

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
                const Decimal result = second == u'+'   ? Decimal::whole(W) + w
                                       : second == u'-' ? Decimal::whole(W) - w
                                                        : Decimal::whole(integerDivide(Decimal::whole(W), w));
                proposal = result.toWhole();
            }
        }
        m_proposals[i + 1] = Decimal::whole(proposal);
        m_rules[i] = rule.trimmed();
    }
    note(m_operands.main);
}

QString QuestionBuilder::caption(int proposal) const
{
    const Decimal &value = m_proposals[proposal];
    return m_decimal ? plainText(value, m_point).toString() : QString::number(value.toWhole());
}

QuestionFault QuestionBuilder::fault() const
{
    if (m_divisorOne)
        return QuestionFault::DivisorOne;
    // The captions judged without writing them, since most questions are sound: a whole question
    // shows each proposal rounded to a whole number and a decimal one shows it exactly, so two
    // captions are the same text exactly when these numbers are equal, and a caption begins with
    // "-" exactly when its number is below 0.
    std::array<qint64, 5> shown;
    for (int i = 0; i < 5; ++i)
        shown[i] = m_decimal ? m_proposals[i].units() : m_proposals[i].toWhole();
    for (int i = 0; i < 5; ++i) {
        if (shown[i] < 0)
            return QuestionFault::NegativeCaption;
    }
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (shown[i] == shown[j])
                return QuestionFault::SameCaption;
    return QuestionFault::None;
}

Question QuestionBuilder::place()
{
    Question question;
    question.calculation = m_text;
    question.decimal = m_decimal;
    const Decimal right = m_proposals[0];
    if (m_decimal) {
        question.rightNumber = 0;
        question.rightValue = right;
        question.rightText =
            fixedDecimalText(right, m_rightDecimals, m_locale, m_point, Grouping::None).toString();
    } else {
        question.rightNumber = right.toWhole();
        question.rightValue = Decimal::whole(question.rightNumber);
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
        question.captions[button] = caption(proposal);
        if (proposal == 0)
            question.rightButton = button + 1;
        // A wrong proposal that shows the right result (a question shown although unfit) is
        // judged right: no mistake to name.
        else if (question.captions[button] != question.rightText)
            question.rules[button] = m_rules[proposal - 1];
    }
    return question;
}

QString faultText(QuestionFault fault)
{
    switch (fault) {
    case QuestionFault::None:
        return QString();
    case QuestionFault::SameCaption:
        return QStringLiteral("deux boutons montrent le même nombre");
    case QuestionFault::NegativeCaption:
        return QStringLiteral("un bouton montre un nombre négatif");
    case QuestionFault::DivisorOne:
        return QStringLiteral("le diviseur tiré est 1");
    }
    return QString();
}
