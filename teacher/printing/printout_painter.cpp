// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout_painter.h"

#include "printout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
QFont toQFont(const PrintFont &font)
{
    QFont qfont(font.family);
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}
} // namespace

bool paintPrintout(const Printout &printout, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The first line is printed in whatever font the device starts with, as on paper before the
    // program has chosen one.
    const QFont deviceFont = painter.font();
    const qreal pageHeight = device.height();
    qreal y = 0;
    for (const PrintLine &line : printout.lines) {
        painter.setFont(line.font ? toQFont(*line.font) : deviceFont);
        const QFontMetricsF metrics(painter.font(), &device);
        const qreal height = metrics.lineSpacing();
        if (y > 0 && y + height > pageHeight) {
            device.newPage();
            y = 0;
        }
        if (!line.text.isEmpty())
            painter.drawText(QPointF(0, y + metrics.ascent()), line.text);
        y += height;
    }
    return painter.end();
}
