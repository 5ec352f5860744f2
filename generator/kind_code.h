// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

/// The lettered kind codes, each with its own generator; any other kind code is generic.
enum class Kind {
    AddA,
    AddB,
    AddC,
    AddD,
    AddE,
    AddF,
    AddG,
    AddH,
    AddI,
    AddJ,
    AddK,
    AddL,
    AddM,
    SubC,
    SubD,
    SubE,
    SubF,
    SubG,
    SubH,
    SubI,
    SubJ,
    SubK,
    SubL,
    SubM,
    SubN,
    AddSubA,
    AddSubB,
    MulA,
    MulB,
    MulC,
    MulD,
    MulE,
    MulF,
    MulG,
    MulH,
    MulI,
    DivA,
    DivB,
    DivC,
    DivD,
    DivE,
    DivF,
    DivG,
    DivH,
    DivI,
    DivJ,
    DivK,
    Generic,
};

inline constexpr int LetteredKindCount = 47;

/// The 47 lettered kind codes in the order of Kind ("+ a" ... ": k").
const std::array<QString, LetteredKindCount> &letteredKindCodes();

/// The kind a code selects: matched exactly and case-sensitively, anything else is generic.
Kind kindOf(QStringView kindCode);
QString codeOf(Kind kind); // empty for Generic

/// The 17 decimal kinds; every other kind, generic included, asks integer questions.
bool isDecimalKind(Kind kind);
