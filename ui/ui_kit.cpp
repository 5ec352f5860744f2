// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_kit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace ui {

void place(QWidget *w, int left, int top, int width, int height)
{
    // Each value is rounded to the nearest pixel: 1200 twips give (1200 + 7) / 15 = 80 px, and 100
    // twips give 107 / 15 = 7 px.
    w->setGeometry(px(left), px(top), px(width), px(height));
}

void fixSize(QWidget *window, int width, int height)
{
    window->setFixedSize(px(width), px(height));
}

void centerOnScreen(QWidget *window)
{
    // A window not yet on a screen falls back to the primary screen, and with no screen at all it
    // is left where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame geometry holds the title bar and borders, so the decorated window as a whole is
    // centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void fitToScreen(QWidget *window)
{
    // This gives at least Qt's own capped size, which the lines below may enlarge but never
    // shrink.
    window->adjustSize();
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize voulue = window->sizeHint().expandedTo(window->minimumSizeHint());
    // For example, a hint of 900x800 on an available area of 1280x680 is bounded to 900x680, and a
    // current 853x453 then grows to 900x680.
    window->resize(window->size().expandedTo(voulue.boundedTo(screen->availableGeometry().size())));
}

QFont font(const QString &family, double points, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setColors(QWidget *w, const QColor &text, const QColor &background)
{
    QPalette palette = w->palette();
    // An invalid colour, such as QColor(), leaves the text roles as they are. Otherwise the one
    // colour goes to labels (WindowText), inputs (Text) and buttons (ButtonText).
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        // The Window colour is painted behind a child widget only when it fills its background.
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

void setWindowBackground(QWidget *window, const QColor &background)
{
    setColors(window, QColor(), background);
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
              int height, const QFont &font, const LabelStyle &style)
{
    auto *l = new QLabel(caption, parent);
    // The object name lets other code find the label by name.
    l->setObjectName(QString::fromUtf8(name));
    place(l, left, top, width, height);
    l->setFont(font);
    l->setAlignment(style.alignment);
    l->setWordWrap(true);
    if (style.border)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColors(l, style.text, style.background);
    // A label is read, not used: while its window is disabled for a dialog it keeps its colours
    // (a label that must look disabled sets its own).
    QPalette palette = l->palette();
    // The Active colour of each role is copied into the Disabled group.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    l->setPalette(palette);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    place(b, left, top, width, height);
    b->setFont(font);
    // Otherwise, in a dialog, the button would become the default when it has focus and Enter
    // would press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace ui
