// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>

/// A progress bar that keeps its look while its window is disabled for a dialog (disabling
/// the window is about input: the clock bar goes on filling under the about box and must stay
/// readable), and that shows nothing filled at its minimum: some styles draw a stripe there,
/// and an empty clock bar must look not yet started.
class SteadyProgressBar : public QProgressBar {
    Q_OBJECT
  public:
    using QProgressBar::QProgressBar;

  protected:
    void paintEvent(QPaintEvent *event) override;
};
