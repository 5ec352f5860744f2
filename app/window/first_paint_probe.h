// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

/// For start-up measurements only: when RAPIDO_QUIT_AFTER_FIRST_PAINT is set, prints the
/// monotonic clock (nanoseconds) at the window's first paint on stderr as "first-paint <ns>"
/// and ends the program. Does nothing otherwise.
class FirstPaintProbe : public QObject {
    Q_OBJECT
public:
    /// Watches the window when the environment asks for it.
    static void attachIfRequested(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool m_done = false;
};
