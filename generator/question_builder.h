// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"
#include "draws.h"
#include "kind_code.h"
#include "number_forms.h"
#include "question.h"
#include "question_generator.h"

#include <QLocale>
#include <QString>
#include <array>

/// One question in the making: the draws, the operands and the five proposals. The question
/// generator runs the phases (common draws, the kind, placing the proposals); the lettered kinds
/// (lettered_*.cpp) draw, write and answer through the public part.
class QuestionBuilder {
  public:
    /// The draws every question makes, in this order, before those of its kind.
    struct Operands {
        qint64 main = 0;   // N: between the description's bounds; some kinds replace it
        qint64 digit1 = 0; // d1: 1 to 9
        qint64 choice = 0; // s: 1 or 2, which sign, order, divisor or number of decimals
        qint64 factor = 0; // p: 1 to 3, a small factor or an exponent of ten
        qint64 digit2 = 0; // d2: 1 to 9
        qint64 digit3 = 0; // d3: 1 to 9
    };

    QuestionBuilder(const QLocale &locale, const QString &point, const DigitGrouping &grouping,
                    const QuestionGenerator::Bounds &bounds, Draws &draws, IntegerSpan *span,
                    int &divisorSetting)
        : m_locale(locale), m_point(point), m_grouping(grouping), m_bounds(bounds), m_draws(draws),
          m_span(span), m_divisorSetting(divisorSetting)
    {
    }

    /// The draws every question makes first: the main operand within the bounds, then d1, s, p,
    /// d2 and d3.
    void drawCommonOperands();
    /// A generic kind: the operator and operand of the kind code, its four wrong-answer rules.
    void generic(const Description &description);
    /// After a lettered kind: the main operand it used counts in the integer span.
    void noteMainOperand() { note(m_operands.main); }
    /// Once the five proposals are made, before they are placed: what would make the question
    /// unfit to show (two equal captions, a negative one, a drawn divisor 1), None when sound.
    QuestionFault fault() const;
    /// The five proposals shuffled onto the buttons: the finished question.
    Question place();

    /// The common draws. A kind that replaces the main operand writes it back here, so the range
    /// check sees the number the question used.
    Operands &operands() { return m_operands; }

    /// A whole number from 1 to m.
    qint64 upTo(qint64 m) { return below(m) + 1; }
    /// A whole number from 0 to m - 1.
    qint64 below(qint64 m) { return m_draws.floorTimes(Decimal::whole(m)); }
    /// A digit from 1 to 9, drawn again until it is at least 3.
    qint64 digitFromThree()
    {
        qint64 v;
        do
            v = upTo(9);
        while (v < 3);
        return v;
    }

    /// The blank-led form of a whole number written into the calculation.
    NumberText blankLed(qint64 v)
    {
        note(v);
        return blankLedText(v);
    }
    /// The fixed-decimal form, grouped as the locale groups.
    NumberText fixed(Decimal v, int decimals) const
    {
        return fixedDecimalText(v, decimals, m_grouping, m_point);
    }

    /// A kind that draws its own divisor tells it here: 1 makes the draw unfit.
    void divisorDrawn(qint64 divisor)
    {
        if (divisor == 1)
            m_divisorOne = true;
    }

    /// ": g" and ": h" set it; it is kept from one question to the next.
    void setDivisorSetting(int q) { m_divisorSetting = q; }

    /// A wrong proposal with the formula that made it, as the guide to the calculations writes
    /// it ("R + 10", "N + d1"): what a wrong click on it tells about the pupil's mistake.
    struct IntegerWrong {
        qint64 value;
        QString rule;
    };
    struct DecimalWrong {
        Decimal value;
        QString rule;
    };

    /// The calculation of an integer question, its right result and four wrong proposals.
    void integerQuestion(const QString &text, qint64 right, const IntegerWrong &p2, const IntegerWrong &p3,
                         const IntegerWrong &p4, const IntegerWrong &p5)
    {
        m_text = text;
        m_decimal = false;
        m_proposals = {Decimal::whole(right), Decimal::whole(p2.value), Decimal::whole(p3.value),
                       Decimal::whole(p4.value), Decimal::whole(p5.value)};
        m_rules = {p2.rule, p3.rule, p4.rule, p5.rule};
    }
    /// The same for a decimal question, whose right result shows `shown` decimals.
    void decimalQuestion(const QString &text, Decimal right, int shown, const DecimalWrong &p2,
                         const DecimalWrong &p3, const DecimalWrong &p4, const DecimalWrong &p5)
    {
        m_text = text;
        m_decimal = true;
        m_rightDecimals = shown;
        m_proposals = {right, p2.value, p3.value, p4.value, p5.value};
        m_rules = {p2.rule, p3.rule, p4.rule, p5.rule};
    }

  private:
    void note(qint64 v)
    {
        if (m_span)
            m_span->note(v);
    }
    void drawMainOperand();
    /// The caption of a proposal (0 is the right result), as its button shows it.
    QString caption(int proposal) const;

    const QLocale &m_locale;
    const QString &m_point;
    const DigitGrouping &m_grouping;
    const QuestionGenerator::Bounds &m_bounds;
    Draws &m_draws;
    IntegerSpan *m_span;
    int &m_divisorSetting;

    Operands m_operands;
    QString m_text;
    bool m_decimal = false;
    int m_rightDecimals = 0;
    std::array<Decimal, 5> m_proposals;
    std::array<QString, 4> m_rules; // what made wrong proposals 2 to 5
    bool m_divisorOne = false;
};
