// SPDX-License-Identifier: GPL-3.0-or-later
#include "steady_progress_bar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

void SteadyProgressBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // Disabled only because its window is: drawn as an enabled bar.
    if (!isEnabled() && isEnabledTo(window())) {
        option.state |= QStyle::State_Enabled;
        // Without this the Disabled colour group would be used, so Active or Inactive is picked
        // from the window's focus.
        option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    }
    // At or below the minimum only the groove is drawn, with no chunk and no text; after reset(),
    // value() is minimum() - 1 and takes this branch too.
    if (value() <= minimum()) {
        painter.drawControl(QStyle::CE_ProgressBarGroove, option);
        return;
    }
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
