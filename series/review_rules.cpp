// SPDX-License-Identifier: GPL-3.0-or-later
#include "review_rules.h"

#include "random_source.h"

#include <algorithm>
#include <cmath>

namespace mistakesReview {

namespace {
/// The button (0 to 4) of the right proposal.
std::size_t rightIndex(const Question &question)
{
    return static_cast<std::size_t>(std::clamp(question.rightButton, 1, 5) - 1);
}

/// Button i takes the r-th proposal not yet placed, r drawn from 1 to 5 - i: the generator's own
/// way of placing them. The result says which earlier button each new button takes.
std::array<std::size_t, 5> drawOrder(RandomSource &random)
{
    std::array<std::size_t, 5> remaining = {0, 1, 2, 3, 4};
    std::array<std::size_t, 5> order{};
    std::size_t left = 5;
    for (std::size_t button = 0; button < 5; ++button) {
        const auto drawn = static_cast<std::size_t>(std::floor(random.next() * static_cast<double>(left)));
        const std::size_t r = std::min(drawn, left - 1);
        order[button] = remaining[r];
        std::copy(remaining.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                  remaining.begin() + static_cast<std::ptrdiff_t>(left),
                  remaining.begin() + static_cast<std::ptrdiff_t>(r));
        --left;
    }
    return order;
}
} // namespace

Question reordered(const Question &question, RandomSource &random)
{
    // A draw that leaves the right answer where it was (one in five) is drawn again; should the
    // draws never move it (a scripted source run dry), every proposal moves up one button.
    constexpr int kDraws = 10;
    const std::size_t right = rightIndex(question);
    std::array<std::size_t, 5> order{};
    bool moved = false;
    for (int i = 0; i < kDraws && !moved; ++i) {
        order = drawOrder(random);
        moved = order[right] != right;
    }
    if (!moved)
        order = {1, 2, 3, 4, 0};

    Question result = question;
    for (std::size_t button = 0; button < 5; ++button) {
        result.captions[button] = question.captions[order[button]];
        result.rules[button] = question.rules[order[button]];
        if (order[button] == right)
            result.rightButton = static_cast<int>(button) + 1;
    }
    return result;
}

QString equality(const Question &question)
{
    return question.calculation.trimmed() + QStringLiteral(" = ") + question.captions[rightIndex(question)];
}

QString summary(int rightFirstTime, int questions)
{
    const QString text =
        rightFirstTime > 1 ? QStringLiteral("Revue terminée : %1 questions sur %2 réussies du premier coup.")
                           : QStringLiteral("Revue terminée : %1 question sur %2 réussie du premier coup.");
    return text.arg(rightFirstTime).arg(questions);
}

} // namespace mistakesReview
