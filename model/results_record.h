// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class TextFiles;
enum class FileProblem;

// One finished series as the pupil's results file keeps it, written and read in this one place:
// three lines, a header with the calculation number right-aligned in two characters, four blanks
// and the title; a data line of right answers, score, seconds and the date "jj/mm/aaaa" in fixed
// columns; and an empty line. The series writes records; the results windows, the printouts, the
// class report and its spreadsheet file read them.

/// A record as a value.
struct ResultsRecord {
    int numCalcul = 0;
    QString titre;
    int nbJustes = 0;
    int bilan = 0;
    int nbSecondes = 0;
    QDate date; ///< the day the series ended
};

namespace resultsRecord {

/// The record with its CR LF line ends.
QString text(const ResultsRecord &record);

/// The calculation a header belongs to: the number its first two characters hold right-aligned,
/// a blank and a digit from 1 to 9, or two digits the first of which is not 0. "07", " 0" or "x7"
/// hold none. Inline, and checked on the two characters themselves: the class report asks it for
/// every record.
inline std::optional<int> headerNumber(QStringView header)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (header.size() < 2 || !digit(header.at(1)))
        return std::nullopt;
    const int units = header.at(1).unicode() - u'0';
    const QChar first = header.at(0);
    if (first == u' ')
        return units >= 1 ? std::optional<int>(units) : std::nullopt;
    if (digit(first) && first != u'0')
        return (first.unicode() - u'0') * 10 + units;
    return std::nullopt;
}
/// True when a record with this header belongs to the calculation whose number is written as
/// numberText ("7", "12"): two-digit numbers compare the first two characters, one-digit numbers
/// a blank followed by the digit. What the results windows show and the class report files agree.
bool headerMatches(const QString &numberText, QStringView header);
/// The header's text after the number, blanks before it skipped.
inline QStringView headerTitle(QStringView header)
{
    QStringView title = header.mid(2);
    while (title.startsWith(u' '))
        title = title.mid(1);
    return title;
}

/// The date aaaammjj as the record writes it, "jj/mm/aaaa".
QString dateText(int key);

/// The numbers of a data line: four fields separated by blanks however many (a negative score or
/// a long series shifts the columns), each number whole and read strictly ("8a" is no number),
/// the date "jj/mm/aaaa".
struct RecordData {
    int nbJustes = 0;
    int bilan = 0;
    int nbSecondes = 0;
    int dateKey = 0; ///< aaaammjj, not yet checked against the calendar
};
std::optional<RecordData> readData(QStringView line);

/// A record read back from its header and data line; nullopt when either cannot be read or the
/// date names no day of the calendar.
std::optional<ResultsRecord> read(QStringView header, QStringView data);

/// The data lines of the records of a file's lines that belong to the calculation, in file order.
/// Records are read three lines at a time: a record cut short after its data line still counts; a
/// header alone at the end of the file has nothing to show and is dropped.
QStringList dataLinesOf(const QStringList &lines, const QString &numberText);
QStringList dataLinesOf(const QList<QStringView> &lines, const QString &numberText);

} // namespace resultsRecord

enum class RecordWrite {
    Written,
    Busy,         ///< another computer holds the working folder: nothing was written yet
    UnusableName, ///< the name cannot be a file name of the working directory
    Failed,       ///< the file could not be created or written; nothing of the record is left in it
    /// The record is in its results file, but the series' journal lines could be neither appended
    /// to the journal nor kept on this computer.
    JournalLost,
};

/// Appends the record to the pupil's results file, creating it when missing, under the working
/// folder's lock, tried once: the end of a series never waits for the folder (ResultsRecorder
/// tries again later).
RecordWrite appendRecord(const TextFiles &files, const QString &pupil, const ResultsRecord &record);

/// Appends a record's text to the pupil's results file, for a caller that holds the folder's lock.
/// When it fails, *problem (if given) says why.
RecordWrite appendRecordText(const TextFiles &files, const QString &pupil, const QString &text,
                             FileProblem *problem = nullptr);
