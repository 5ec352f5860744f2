// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers every window of the program uses to lay out its controls the way they were
// designed: places and sizes in twips (15 to a pixel at 96 dpi), fonts by name and point size,
// colours as #RRGGBB.

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

/// Places a control at left, top, width x height given in twips.
void place(QWidget *w, int left, int top, int width, int height);
/// Sets a client area of width x height twips and keeps the window at that size.
void fixSize(QWidget *window, int width, int height);
void centerOnScreen(QWidget *window);
/// Sizes a window to its contents: its designed size whenever its screen holds it (Qt's own
/// adjustSize() stops at two thirds of the screen), else as much of it as the screen holds.
void fitToScreen(QWidget *window);

QFont font(const QString &family, double points, bool bold = false, bool italic = false);
inline QFont times(double points, bool bold = false, bool italic = false)
{
    return font(QStringLiteral("Times New Roman"), points, bold, italic);
}
inline QFont sansSerif(double points, bool bold = false, bool italic = false)
{
    return font(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

/// Text and background colours of a control; an invalid text colour keeps the default one.
void setColors(QWidget *w, const QColor &text, const QColor &background);
void setWindowBackground(QWidget *window, const QColor &background);

struct LabelStyle {
    QColor text;
    QColor background;
    bool border = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};

/// A label with its exact name, caption, place, font and colours.
QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
              int height, const QFont &font, const LabelStyle &style);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height, const QFont &font);

} // namespace ui
