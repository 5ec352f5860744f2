// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

/// The frame itself: a child laid over the whole control, which lets the mouse through.
class Ring : public QWidget {
  public:
    explicit Ring(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        // Dark blue with a white line inside: seen on every background of the program.
        QPainter painter(this);
        painter.setPen(QPen(QColor(0x00, 0x00, 0xC0), 3));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

} // namespace

FocusRing::FocusRing(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (m_keyboard)
            follow(now);
    });
}

FocusRing::~FocusRing()
{
    delete m_ring;
}

QWidget *FocusRing::target() const
{
    return m_ring ? m_target : nullptr;
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!m_keyboard) {
            m_keyboard = true;
            follow(QApplication::focusWidget());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_keyboard = false;
        follow(nullptr);
        break;
    case QEvent::Resize:
        if (watched == m_target && m_ring)
            m_ring->setGeometry(m_target->rect());
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget *widget)
{
    delete m_ring;
    m_target = widget;
    // A window has no frame of its own to draw round, and nor has what is its whole content.
    if (!widget || widget->isWindow() || widget->focusPolicy() == Qt::NoFocus)
        return;
    m_ring = new Ring(widget);
    m_ring->setGeometry(widget->rect());
    m_ring->raise();
    m_ring->show();
}
