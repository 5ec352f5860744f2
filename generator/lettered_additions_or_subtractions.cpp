// SPDX-License-Identifier: GPL-3.0-or-later
// The lettered kinds that add or take away as s says, "+- a" and "+- b".
#include "lettered_kinds.h"
#include "question_builder.h"

#include <QStringBuilder>

namespace lettered {

using namespace Qt::StringLiterals;

// N + 10 d2, or N - 10 d2 when s = 2
void addSubA(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, tens = o.digit2;
    // The third proposal is the tens taken the other way: it can never meet the right result
    // nor the other three (those lie all on one side of it).
    if (o.choice == 1) {
        const qint64 right = number + 10 * tens;
        builder.integerQuestion(builder.blankLed(number) % QStringLiteral(" + ") %
                                    builder.blankLed(10 * tens),
                                right, {right - 10, u"R − 10"_s}, {right + 10, u"R + 10"_s},
                                {right - 20, u"R − 20"_s}, {number + tens, u"N + d2"_s});
    } else {
        const qint64 right = number - 10 * tens;
        builder.integerQuestion(builder.blankLed(number) % QStringLiteral(" - ") %
                                    builder.blankLed(10 * tens),
                                right, {right + 10, u"R + 10"_s}, {right - 10, u"R − 10"_s},
                                {right + 20, u"R + 20"_s}, {number - tens, u"N − d2"_s});
    }
}

// N + 100 d2, or N - 100 d2 when s = 2
void addSubB(QuestionBuilder &builder)
{
    const auto &o = builder.operands();
    const qint64 number = o.main, hundreds = o.digit2;
    if (o.choice == 1) {
        const qint64 right = number + 100 * hundreds;
        builder.integerQuestion(builder.blankLed(number) % QStringLiteral(" + ") %
                                    builder.blankLed(100 * hundreds),
                                right, {right - 100, u"R − 100"_s}, {right - 10, u"R − 10"_s},
                                {right - 20, u"R − 20"_s}, {number + hundreds, u"N + d2"_s});
    } else {
        const qint64 right = number - 100 * hundreds;
        builder.integerQuestion(builder.blankLed(number) % QStringLiteral(" - ") %
                                    builder.blankLed(100 * hundreds),
                                right, {right + 100, u"R + 100"_s}, {right + 10, u"R + 10"_s},
                                {right + 20, u"R + 20"_s}, {number - hundreds, u"N − d2"_s});
    }
}

} // namespace lettered
