// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
// Parented to the window, so it is destroyed with the window if no paint ever comes. Otherwise it
// deletes itself once the action has run.
class FirstFrameWatcher final : public QObject {
  public:
    FirstFrameWatcher(QWidget *window, std::function<void()> action)
        : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at the first paint, so later paints queue nothing more and the action runs
            // exactly once.
            watched->removeEventFilter(this);
            // Posted, so it runs after the children have painted and the frame has been flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_action();
                    // deleteLater rather than delete, since the lambda is still running inside
                    // this object.
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets every event, the paint included, reach the window as usual.
        return false;
    }

  private:
    std::function<void()> m_action;
};
} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> action)
{
    new FirstFrameWatcher(window, std::move(action));
}
