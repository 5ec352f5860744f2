// SPDX-License-Identifier: GPL-3.0-or-later
#include "kind_code.h"

const std::array<QString, LetteredKindCount> &letteredKindCodes()
{
    static const std::array<QString, LetteredKindCount> codes = {
        QStringLiteral("+ a"), QStringLiteral("+ b"),  QStringLiteral("+ c"),  QStringLiteral("+ d"),
        QStringLiteral("+ e"), QStringLiteral("+ f"),  QStringLiteral("+ g"),  QStringLiteral("+ h"),
        QStringLiteral("+ i"), QStringLiteral("+ j"),  QStringLiteral("+ k"),  QStringLiteral("+ l"),
        QStringLiteral("+ m"), QStringLiteral("- c"),  QStringLiteral("- d"),  QStringLiteral("- e"),
        QStringLiteral("- f"), QStringLiteral("- g"),  QStringLiteral("- h"),  QStringLiteral("- i"),
        QStringLiteral("- j"), QStringLiteral("- k"),  QStringLiteral("- l"),  QStringLiteral("- m"),
        QStringLiteral("- n"), QStringLiteral("+- a"), QStringLiteral("+- b"), QStringLiteral("x a"),
        QStringLiteral("x b"), QStringLiteral("x c"),  QStringLiteral("x d"),  QStringLiteral("x e"),
        QStringLiteral("x f"), QStringLiteral("x g"),  QStringLiteral("x h"),  QStringLiteral("x i"),
        QStringLiteral(": a"), QStringLiteral(": b"),  QStringLiteral(": c"),  QStringLiteral(": d"),
        QStringLiteral(": e"), QStringLiteral(": f"),  QStringLiteral(": g"),  QStringLiteral(": h"),
        QStringLiteral(": i"), QStringLiteral(": j"),  QStringLiteral(": k"),
    };
    return codes;
}

Kind kindOf(QStringView kindCode)
{
    // Asked at every question: read the code's shape instead of comparing it with all 47.
    const auto letterIn = [&](qsizetype at, char16_t first, char16_t last, Kind firstKind) {
        const char16_t c = kindCode[at].unicode();
        return c >= first && c <= last ? static_cast<Kind>(static_cast<int>(firstKind) + (c - first))
                                       : Kind::Generic;
    };
    if (kindCode.size() == 4)
        return kindCode.startsWith(u"+- ") ? letterIn(3, u'a', u'b', Kind::AddSubA) : Kind::Generic;
    if (kindCode.size() != 3 || kindCode[1] != u' ')
        return Kind::Generic;
    switch (kindCode[0].unicode()) {
    case u'+':
        return letterIn(2, u'a', u'm', Kind::AddA);
    case u'-':
        return letterIn(2, u'c', u'n', Kind::SubC);
    case u'x':
        return letterIn(2, u'a', u'i', Kind::MulA);
    case u':':
        return letterIn(2, u'a', u'k', Kind::DivA);
    default:
        return Kind::Generic;
    }
}

QString codeOf(Kind kind)
{
    return kind == Kind::Generic ? QString() : letteredKindCodes()[static_cast<int>(kind)];
}

bool isDecimalKind(Kind kind)
{
    switch (kind) {
    case Kind::AddI:
    case Kind::AddJ:
    case Kind::AddK:
    case Kind::AddL:
    case Kind::AddM:
    case Kind::SubJ:
    case Kind::SubK:
    case Kind::SubL:
    case Kind::MulE:
    case Kind::MulF:
    case Kind::MulG:
    case Kind::MulH:
    case Kind::MulI:
    case Kind::DivH:
    case Kind::DivI:
    case Kind::DivJ:
    case Kind::DivK:
        return true;
    default:
        return false;
    }
}
