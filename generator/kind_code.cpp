// SPDX-License-Identifier: GPL-3.0-or-later
#include "kind_code.h"

#include "lettered_kinds.h"

#include <QHash>

namespace {

// Index names for DrawPlan::smallDraws, so each row lists the small draws it reads by name: 1 is
// d1, 2 is s, 3 is p, 4 is d2 and 5 is d3.
constexpr int D1 = 1, S = 2, P = 3, D2 = 4, D3 = 5;
// Short family names that keep each table row on one or a few lines.
constexpr auto Add = KindFamily::Addition;
constexpr auto Sub = KindFamily::Subtraction;
constexpr auto AddSub = KindFamily::AdditionOrSubtraction;
constexpr auto Mul = KindFamily::Multiplication;
constexpr auto Div = KindFamily::Division;
// Names the last field of a row, so a trailing flag reads as what it sets; rows that leave it out
// get decimal = false.
constexpr bool IsDecimal = true;

/// The main operand only: the plan of a kind that reads no small draw.
const DrawPlan MainOnly{};

} // namespace

// The rows are a function-local static built on the first call and returned by reference, so every
// row keeps one address for the rest of the program. kindOf stores pointers to the rows and views
// of their codes, and relies on this. In the rows whose plan has a third field set to false, such
// as "+ j" or "- e", that field is readsMainOperand.
const QList<LetteredKind> &letteredKinds()
{
    using namespace lettered;
    // Code, family, builder, draw plan (small draws read; later draws: name, smallest accepted
    // outcome, offset; reads the main operand), decimal.
    static const QList<LetteredKind> kinds{
        {"+ a", Add, addA, MainOnly},
        {"+ b", Add, addB, {{D1, S}, {}}},
        {"+ c", Add, addC, {{D1}, {}}},
        {"+ d", Add, addD, {{D1, D2}, {}}},
        {"+ e", Add, addE, {{D1}, {}}},
        {"+ f", Add, addF, {{D1, D2}, {}}},
        {"+ g", Add, addG, {{D1, D2}, {}}},
        {"+ h", Add, addH, {{P}, {}}},
        {"+ i", Add, addI, {{D1, D2}, {}}, IsDecimal},
        {"+ j", Add, addJ, {{D1, D2}, {}, false}, IsDecimal},
        {"+ k", Add, addK, {{D1, D2, D3}, {}, false}, IsDecimal},
        {"+ l", Add, addL, {{D1, D2}, {}, false}, IsDecimal},
        {"+ m", Add, addM, {{D1, S, D2, D3}, {}}, IsDecimal},
        {"- c", Sub, subC, {{D1}, {}}},
        {"- d", Sub, subD, {{D1}, {}}},
        {"- e", Sub, subE, {{}, {{"N", 2, 1}, {"d1", 0, 1}, {"u1", 2, 1}, {"u2", 0, 1}}, false}},
        {"- f", Sub, subF, {{D1}, {}}},
        {"- g",
         Sub,
         subG,
         {{}, {{"N", 2, 1}, {"d1", 0, 1}, {"u1", 2, 1}, {"u2", 0, 1}, {"d2", 2, 1}, {"u3", 0, 1}}, false}},
        {"- h", Sub, subH, {{D1}, {}}},
        {"- i", Sub, subI, {{P}, {}}},
        {"- j", Sub, subJ, {{D1, D2, D3}, {}}, IsDecimal},
        {"- k", Sub, subK, {{D1}, {{"d2", 0, 1}, {"d3", 0, 0}}}, IsDecimal},
        {"- l", Sub, subL, {{D1, D2, D3}, {}}, IsDecimal},
        {"- m", Sub, subM, {{}, {{"d1", 0, 1}}}},
        {"- n", Sub, subN, MainOnly},
        {"+- a", AddSub, addSubA, {{S, D2}, {}}},
        {"+- b", AddSub, addSubB, {{S, D2}, {}}},
        {"x a", Mul, mulA, {{P}, {}}},
        {"x b", Mul, mulB, {{D2}, {}}},
        {"x c", Mul, mulC, MainOnly},
        {"x d", Mul, mulD, MainOnly},
        {"x e", Mul, mulE, {{D1, S, P, D2, D3}, {}}, IsDecimal},
        {"x f", Mul, mulF, {{D1}, {}}, IsDecimal},
        {"x g", Mul, mulG, {{D1, D2}, {}}, IsDecimal},
        {"x h", Mul, mulH, {{D1, D2}, {}}, IsDecimal},
        {"x i", Mul, mulI, {{D1, D2}, {}}, IsDecimal},
        {": a", Div, divA, MainOnly},
        {": b", Div, divB, MainOnly},
        {": c", Div, divC, MainOnly},
        {": d", Div, divD, MainOnly},
        {": e", Div, divE, {{D1}, {}}},
        {": f", Div, divF, {{D1}, {}}},
        {": g", Div, divG, {{S}, {}}},
        {": h", Div, divH, {{S}, {}}, IsDecimal},
        {": i", Div, divI, MainOnly, IsDecimal},
        {": j", Div, divJ, MainOnly, IsDecimal},
        {": k", Div, divK, {{D1, P}, {}}, IsDecimal},
    };
    // The order of the rows is the order letteredKindCodes gives.
    return kinds;
}

// Copies each code in table order, one entry per row, with no sorting and no duplicates removed.
QStringList letteredKindCodes()
{
    QStringList codes;
    for (const LetteredKind &kind : letteredKinds())
        codes << kind.code;
    return codes;
}

const LetteredKind *kindOf(QStringView kindCode)
{
    // Asked at every question: one look-up in a table of the rows by their code.
    static const QHash<QStringView, const LetteredKind *> byCode = [] {
        // Keys are views into the codes of the static rows. The rows are const and never destroyed
        // before the program ends, so the views and pointers stay valid. Built once, on the first
        // call.
        QHash<QStringView, const LetteredKind *> h;
        for (const LetteredKind &kind : letteredKinds())
            h.insert(QStringView(kind.code), &kind);
        return h;
    }();
    // The shortest code in the table, "+ a", has three characters and the longest, "+- a", has
    // four. Any other length is rejected before hashing, including an empty view.
    if (kindCode.size() < 3 || kindCode.size() > 4)
        return nullptr;
    // An unknown code of the right length, or one that differs only in case, also gives nullptr.
    return byCode.value(kindCode, nullptr);
}
