// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

/// A frame that can be seen around the control that has the keyboard, in every window of the
/// program: the style's own mark of focus is a faint line, lost on the coloured buttons of the
/// main window. It shows once a key is pressed and goes at the next mouse click, so that a pupil
/// who uses the mouse sees the windows as they were designed.
class FocusRing : public QObject {
    Q_OBJECT
  public:
    /// Watches the whole application; parent: the application.
    explicit FocusRing(QObject *parent);
    ~FocusRing() override;

    /// The control the frame is drawn around; null when none is.
    QWidget *target() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void follow(QWidget *widget);

    bool m_keyboard = false;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
};
