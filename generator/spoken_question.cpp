// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_question.h"

#include "french_words.h"

namespace spokenQuestion {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The end of the number that starts at `from`: digits, groups of three after a single blank
/// ("1 000", as a locale groups them), one decimal separator followed by a digit.
qsizetype numberEnd(const QString &text, qsizetype from)
{
    qsizetype i = from;
    bool decimals = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            ++i;
            continue;
        }
        const bool separator = text[i] == u',' || text[i] == u'.';
        if (separator && !decimals && i + 1 < text.size() && isDigit(text[i + 1])) {
            decimals = true;
            ++i;
            continue;
        }
        // A group: one blank, exactly three digits, then no digit. Two numbers of a question
        // always have a sign between them.
        if (!decimals && isBlank(text[i]) && i + 3 < text.size() && isDigit(text[i + 1]) &&
            isDigit(text[i + 2]) && isDigit(text[i + 3]) && (i + 4 >= text.size() || !isDigit(text[i + 4]))) {
            i += 4;
            continue;
        }
        break;
    }
    return i;
}

QString signWords(QChar sign)
{
    switch (sign.unicode()) {
    case u'+':
        return QStringLiteral("plus");
    case u'-':
    case 0x2212: // minus sign
        return QStringLiteral("moins");
    case u'x':
    case u'X':
    case 0x00D7: // multiplication sign
        return QStringLiteral("fois");
    case u':':
    case u'/':
    case 0x00F7: // division sign
        return QStringLiteral("divisé par");
    case u'=':
        return QStringLiteral("égale");
    case u'?':
        return QStringLiteral("combien");
    case u'(':
        return QStringLiteral("ouvre la parenthèse,");
    case u')':
        return QStringLiteral(", ferme la parenthèse,");
    default:
        return {};
    }
}

} // namespace

QString words(const QString &calculation)
{
    QString spoken;
    const auto add = [&spoken](const QString &part) {
        if (part.isEmpty())
            return;
        // A comma opens the part: it sticks to the word before it.
        if (!spoken.isEmpty() && !part.startsWith(u','))
            spoken += u' ';
        spoken += part;
    };
    qsizetype i = 0;
    while (i < calculation.size()) {
        const QChar c = calculation[i];
        if (isBlank(c)) {
            ++i;
        } else if (isDigit(c)) {
            const qsizetype end = numberEnd(calculation, i);
            add(frenchWords::number(QStringView(calculation).mid(i, end - i)));
            i = end;
        } else {
            add(signWords(c));
            ++i;
        }
    }
    if (spoken.endsWith(u','))
        spoken.chop(1);
    return spoken;
}

QString proposals(const QStringList &captions)
{
    QStringList spoken;
    for (const QString &caption : captions) {
        const QString said = words(caption);
        if (!said.isEmpty())
            spoken << said;
    }
    return spoken.isEmpty() ? QString() : spoken.join(QStringLiteral(". ")) + u'.';
}

} // namespace spokenQuestion
