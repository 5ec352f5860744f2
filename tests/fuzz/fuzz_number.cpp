// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading of arbitrary text, and every form that writes the number back.
#include "number_forms.h"
#include "text_files.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        TextFiles::decode(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const Decimal value = readNumber(text);
    static const QLocale french(QLocale::French, QLocale::France);
    (void)blankLedForm(value);
    const QString plain = plainForm(value, french);
    for (int decimals = 0; decimals <= 4; ++decimals)
        (void)fixedDecimalForm(value, decimals, french);
    // What plain form writes, number reading reads back to the same value (with "." restored).
    QString dotted = plain;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    if (readNumber(dotted) != value)
        __builtin_trap();
    return 0;
}
