// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QuestionBuilder;

/// A draw that a kind code makes after the five small draws, in the order the generator makes
/// them: `min` is the smallest outcome it accepts without drawing again.
struct LaterDraw {
    const char *name;
    qint64 min;
    qint64 offset; // the operand is outcome + offset
};

/// Which draws matter for a kind code: the small draws d1, s, p, d2, d3 it reads (the others are
/// left at their first outcome) and the draws it makes afterwards.
struct DrawPlan {
    QList<int> smallDraws; // 1 = d1, 2 = s, 3 = p, 4 = d2, 5 = d3
    QList<LaterDraw> later;
    /// False for the codes that draw the main operand but never read it: one value is enough,
    /// and the bounds (lines 20 and 23) change nothing to the questions.
    bool readsMainOperand = true;
    /// False to give each later draw its smallest accepted outcome only.
    bool walkLater = true;
};

/// The families of the lettered kinds, as the guide groups them.
enum class KindFamily { Addition, Subtraction, AdditionOrSubtraction, Multiplication, Division };

/// One lettered kind code and everything the program knows of it: adding a kind is adding one
/// row to letteredKinds().
struct LetteredKind {
    QString code; // "+ a"
    KindFamily family;
    /// Draws the kind's own operands after the common ones, writes the calculation, gives the
    /// right result and four wrong proposals.
    void (*build)(QuestionBuilder &builder);
    /// The draws that matter, for the walks over every question (tests, verifier).
    DrawPlan plan;
    /// A decimal question; every other kind, generic included, asks integer questions.
    bool decimal = false;
};

/// The 47 lettered kinds, "+ a" ... ": k", one row each.
const QList<LetteredKind> &letteredKinds();
/// Their codes, in the same order.
QStringList letteredKindCodes();

/// The kind a code selects, matched exactly and case-sensitively; nullptr for anything else,
/// which is a generic code.
const LetteredKind *kindOf(QStringView kindCode);
inline bool isLetteredKind(QStringView kindCode)
{
    return kindOf(kindCode) != nullptr;
}
