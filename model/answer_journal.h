// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Every answer of a pupil, kept beside the results: the journal "journal/<pupil>.csv" of the
// working folder, one line per response that a series (or a review of its mistakes) counted,
// written and read in this one place. The file follows the conventions of the class export, so
// that a spreadsheet opens it as it is: UTF-8 with a byte-order mark, CR LF, ";" between fields,
// RFC 4180 quoting, and a leading apostrophe before a text that would start a formula. Its
// columns are fixed: a later kind of line is a new value of "Type", never a new column.

/// One response as the journal keeps it.
struct JournalLine {
    /// The click that was judged, to the second, as the computer's clock showed it: its date() and
    /// time() are written. Lines read back carry it as UTC, so that no zone rule applies to them.
    QDateTime when;
    int numCalcul = 0;
    int nbRep = 0;                   ///< NbRep after this response (1 to 20), or its rank in a review
    QString question;                ///< lblCalcul's text, trimmed
    std::array<QString, 5> captions; ///< in button order
    QString rightCaption;
    QString clicked;
    bool right = false;
    QString rule;      ///< what made the clicked wrong proposal ("+ 10", "R + 10"); empty when right
    qint64 millis = 0; ///< from the question shown, or the previous judged response on it, to this click
    QString type;      ///< answerJournal::kSeries, kUntimedSeries, kReview, or a later kind
};

namespace answerJournal {

/// The values of "Type" this program writes. A reader takes any other value for kSeries.
inline const QString kSeries = QStringLiteral("série");
/// A series the pupil played without the clock: a series's line in every other way (a wrong
/// response is a mistake like any other), whose score has no time term.
inline const QString kUntimedSeries = QStringLiteral("série sans chronomètre");
inline const QString kReview = QStringLiteral("révision");

/// True for the lines of a series, timed or not; false for a review's.
inline bool isSeries(const QString &type)
{
    return type != kReview;
}

/// The first line, without its line end.
QString header();

/// The bytes that start a new journal: the byte-order mark and the first line, CR LF.
QByteArray fileStart();

/// One line's fields joined by ";", without its line end (an export puts its own fields before).
QString fields(const JournalLine &line);

/// The lines, each ended by CR LF, in UTF-8, as appended to a journal.
QByteArray text(const QList<JournalLine> &lines);

/// A journal's lines read back: the lines that read, in file order, and how many did not (a line
/// cut short, a field that is no number, a date of no calendar); the first line, the byte-order
/// mark and blank lines are neither. LF-only line ends read as well.
struct Contents {
    QList<JournalLine> lines;
    int damaged = 0;
};
Contents read(const QByteArray &bytes);

} // namespace answerJournal
