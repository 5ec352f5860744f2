// SPDX-License-Identifier: GPL-3.0-or-later
#include "kind_code.h"

const std::array<QString, LetteredKindCount> &letteredKindCodes()
{
    static const std::array<QString, LetteredKindCount> codes = {
        QStringLiteral("+ a"),  QStringLiteral("+ b"),  QStringLiteral("+ c"), QStringLiteral("+ d"),
        QStringLiteral("+ e"),  QStringLiteral("+ f"),  QStringLiteral("+ g"), QStringLiteral("+ h"),
        QStringLiteral("+ i"),  QStringLiteral("+ j"),  QStringLiteral("+ k"), QStringLiteral("+ l"),
        QStringLiteral("+ m"),  QStringLiteral("- c"),  QStringLiteral("- d"), QStringLiteral("- e"),
        QStringLiteral("- f"),  QStringLiteral("- g"),  QStringLiteral("- h"), QStringLiteral("- i"),
        QStringLiteral("- j"),  QStringLiteral("- k"),  QStringLiteral("- l"), QStringLiteral("- m"),
        QStringLiteral("- n"),  QStringLiteral("+- a"), QStringLiteral("+- b"), QStringLiteral("x a"),
        QStringLiteral("x b"),  QStringLiteral("x c"),  QStringLiteral("x d"), QStringLiteral("x e"),
        QStringLiteral("x f"),  QStringLiteral("x g"),  QStringLiteral("x h"), QStringLiteral("x i"),
        QStringLiteral(": a"),  QStringLiteral(": b"),  QStringLiteral(": c"), QStringLiteral(": d"),
        QStringLiteral(": e"),  QStringLiteral(": f"),  QStringLiteral(": g"), QStringLiteral(": h"),
        QStringLiteral(": i"),  QStringLiteral(": j"),  QStringLiteral(": k"),
    };
    return codes;
}

Kind kindOf(QStringView kindCode)
{
    const auto &codes = letteredKindCodes();
    for (int i = 0; i < LetteredKindCount; ++i) {
        if (codes[i] == kindCode)
            return static_cast<Kind>(i);
    }
    return Kind::Generic;
}

QString codeOf(Kind kind)
{
    return kind == Kind::Generic ? QString() : letteredKindCodes()[static_cast<int>(kind)];
}

bool isDecimalKind(Kind kind)
{
    switch (kind) {
    case Kind::AddI: case Kind::AddJ: case Kind::AddK: case Kind::AddL: case Kind::AddM:
    case Kind::SubJ: case Kind::SubK: case Kind::SubL:
    case Kind::MulE: case Kind::MulF: case Kind::MulG: case Kind::MulH: case Kind::MulI:
    case Kind::DivH: case Kind::DivI: case Kind::DivJ: case Kind::DivK:
        return true;
    default:
        return false;
    }
}
