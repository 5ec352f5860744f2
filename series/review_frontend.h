// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_frontend.h"

#include <QString>
#include <array>

/// What the review of a series' mistakes asks of the window it runs in. The main window
/// implements it; tests may give a fake.
class ReviewFrontend : public virtual WindowFrontend {
  public:
    /// Whether the "&Sons" switch is on: the same switch as a series'.
    virtual bool soundsOn() const = 0;

    /// The review starts: the window leaves its between-series state for the review's, in which
    /// nothing can start a series or change the calculation or the pupil.
    virtual void showReviewStart() = 0;
    /// A question again: its calculation and its five captions, every answer button enabled.
    virtual void showReviewQuestion(const QString &calcul, const std::array<QString, 5> &propositions) = 0;
    /// The verdict of a click: the whole equality, green when right, red when wrong. After a right
    /// click no button answers until the next question; after a wrong one only the right button
    /// (1 to 5) answers, and it is marked.
    virtual void showReviewVerdict(const QString &equality, bool right, int rightButton) = 0;
    /// The review is over: the window goes back to the between-series state it left.
    virtual void showReviewEnd() = 0;
};
