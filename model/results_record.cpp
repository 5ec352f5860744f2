// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_record.h"

#include "folder_lock.h"
#include "number_reading.h"
#include "text_files.h"
#include "working_folder.h"

namespace {
// One blank before a number that is not negative, the sign in its place otherwise.
QString blankLed(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// The extra blank that right-aligns a number in a column one character wider than its usual form.
QString aligned(int n, int threshold)
{
    return (n < threshold ? QStringLiteral(" ") : QString()) + blankLed(n);
}

QString twoDigitField(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const QString lineEnd = QStringLiteral("\r\n");

// A number text of two digits or more is compared with the header's first two characters, one of
// one digit with a blank and a digit. The number text is compared as written: "07" or " 7" select
// nothing.
bool twoDigitNumber(const QString &numberText)
{
    return numberReading::lenientWhole(numberText) > 9;
}

bool matches(const QString &numberText, bool twoDigits, QStringView header)
{
    if (twoDigits && header.left(2) == numberText)
        return true;
    return header.size() >= 2 && header.at(0) == QLatin1Char(' ') && header.mid(1, 1) == numberText;
}

// The four fields of a data line, separated by blanks however many; false when there are not four.
bool splitData(QStringView line, QStringView (&fields)[4])
{
    int n = 0;
    qsizetype i = 0;
    while (true) {
        while (i < line.size() && line.at(i) == QLatin1Char(' '))
            ++i;
        if (i == line.size())
            return n == 4;
        const qsizetype start = i;
        while (i < line.size() && line.at(i) != QLatin1Char(' '))
            ++i;
        if (n == 4)
            return false;
        fields[n++] = line.sliced(start, i - start);
    }
}

// "jj/mm/aaaa" as the number aaaammjj; nullopt for any other form.
std::optional<int> dateKey(QStringView field)
{
    if (field.size() != 10 || field.at(2) != QLatin1Char('/') || field.at(5) != QLatin1Char('/'))
        return std::nullopt;
    int key = 0;
    for (const int i : {6, 7, 8, 9, 3, 4, 0, 1}) {
        if (!isDigit(field.at(i)))
            return std::nullopt;
        key = key * 10 + (field.at(i).unicode() - '0');
    }
    return key;
}

template <typename Line> QStringList selectData(const QList<Line> &lines, const QString &numberText)
{
    const bool twoDigits = twoDigitNumber(numberText);
    QStringList data;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 3) {
        if (matches(numberText, twoDigits, lines.at(i)))
            data.append(QStringView(lines.at(i + 1)).toString());
    }
    return data;
}
} // namespace

namespace resultsRecord {

QString text(const ResultsRecord &record)
{
    const QString header = (record.numCalcul < 10 ? QStringLiteral(" ") : QString()) +
                           QString::number(record.numCalcul) + QStringLiteral("    ") + record.titre;
    const QString date = dateText(record.date.year() * 10000 + record.date.month() * 100 + record.date.day());
    const QString data = aligned(record.nbJustes, 10) + QStringLiteral("  ") + aligned(record.bilan, 100) +
                         QStringLiteral("   ") + aligned(record.nbSecondes, 100) + QStringLiteral("   ") +
                         date;
    return header + lineEnd + data + lineEnd + lineEnd;
}

bool headerMatches(const QString &numberText, QStringView header)
{
    return matches(numberText, twoDigitNumber(numberText), header);
}

QString dateText(int key)
{
    return twoDigitField(key % 100) + QLatin1Char('/') + twoDigitField(key / 100 % 100) + QLatin1Char('/') +
           QString::number(key / 10000);
}

std::optional<RecordData> readData(QStringView line)
{
    QStringView fields[4];
    if (!splitData(line, fields))
        return std::nullopt;
    const std::optional<int> key = dateKey(fields[3]);
    const std::optional<int> right = numberReading::strictWhole(fields[0]);
    const std::optional<int> score = numberReading::strictWhole(fields[1]);
    const std::optional<int> seconds = numberReading::strictWhole(fields[2]);
    if (!key || !right || !score || !seconds)
        return std::nullopt;
    return RecordData{*right, *score, *seconds, *key};
}

std::optional<ResultsRecord> read(QStringView header, QStringView data)
{
    const std::optional<int> number = headerNumber(header);
    const std::optional<RecordData> values = readData(data);
    if (!number || !values)
        return std::nullopt;
    const QDate date(values->dateKey / 10000, values->dateKey / 100 % 100, values->dateKey % 100);
    if (!date.isValid())
        return std::nullopt;
    return ResultsRecord{
        *number, headerTitle(header).toString(), values->nbJustes, values->bilan, values->nbSecondes, date};
}

QStringList dataLinesOf(const QStringList &lines, const QString &numberText)
{
    return selectData(lines, numberText);
}

QStringList dataLinesOf(const QList<QStringView> &lines, const QString &numberText)
{
    return selectData(lines, numberText);
}

} // namespace resultsRecord

RecordWrite appendRecord(const TextFiles &files, const QString &pupil, const ResultsRecord &record)
{
    FolderLock lock(files);
    switch (lock.tryAcquire()) {
    case FolderLock::Outcome::Held:
        break;
    case FolderLock::Outcome::Busy:
        return RecordWrite::Busy;
    case FolderLock::Outcome::Refused:
        return RecordWrite::Failed;
    }
    return appendRecordText(files, pupil, resultsRecord::text(record));
}

RecordWrite appendRecordText(const TextFiles &files, const QString &pupil, const QString &text,
                             FileProblem *problem)
{
    // Judged again now: a class listed since the series began may have made the name a list's.
    const std::optional<QString> file = workingFolder::results(files, pupil);
    if (!file)
        return RecordWrite::UnusableName;
    return files.append(*file, text, problem) ? RecordWrite::Written : RecordWrite::Failed;
}
