// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_size.h"

#include <algorithm>

namespace displaySize {

// Trims the text, then drops one trailing percent sign, so " 125 % " gives 125. A number outside
// kSizes, such as 110, gives nothing, as does text that is not a number.
std::optional<int> fromText(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number = number.chopped(1).trimmed();
    bool ok = false;
    const int size = number.toInt(&ok);
    if (!ok || std::find(kSizes.begin(), kSizes.end(), size) == kSizes.end())
        return std::nullopt;
    return size;
}

int fitting(QSize available, QSize designed, int asked)
{
    // Starting at kDesigned means 100 is returned even when no size fits. The loop stops at the
    // first size above asked, so an asked 140 tries only 100 and 125.
    int used = kDesigned;
    for (const int size : kSizes) {
        if (size > asked)
            break;
        // Whole pixels, as Qt rounds the window's size up.
        const qint64 width = (qint64(designed.width()) * size + 99) / 100;
        const qint64 height = (qint64(designed.height()) * size + 99) / 100;
        if (width <= available.width() && height <= available.height())
            used = size;
    }
    return used;
}

QByteArray scaleFactorText(int size)
{
    // Uses at most four significant digits, so 125 gives "1.25" and 200 gives "2".
    return QByteArray::number(size / 100.0, 'g', 4);
}

} // namespace displaySize
