// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_fields.h"

namespace {
const QString &formulaStarts()
{
    // Leading characters a spreadsheet could take as a formula or control.
    static const QString starts = QStringLiteral("=+-@\t\r");
    return starts;
}
} // namespace

namespace csvFields {

QString quoted(const QString &text)
{
    // Quoting happens only when needed; e.g. `a"b` gives `"a""b"`, `ab` stays `ab`.
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString inQuotes = text;
    inQuotes.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inQuotes + QLatin1Char('"');
}

QString text(const QString &text)
{
    // E.g. "=1+1" becomes "'=1+1"; an empty text is never prefixed.
    if (!text.isEmpty() && formulaStarts().contains(text.front()))
        return quoted(QLatin1Char('\'') + text);
    return quoted(text);
}

QString untext(const QString &field)
{
    // The apostrophe is removed only when a formula character follows it, so a typed "'abc" stays
    // as it was.
    if (field.size() >= 2 && field.front() == QLatin1Char('\'') && formulaStarts().contains(field.at(1)))
        return field.mid(1);
    return field;
}

} // namespace csvFields
