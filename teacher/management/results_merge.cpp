// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_merge.h"

#include "answer_journal.h"
#include "results_record.h"
#include "text_files.h"

#include <QList>

namespace resultsMerge {
namespace {
/// A piece of a file that moves whole, and when it happened.
template <typename Text> struct Piece {
    // Pieces whose date cannot be read take the previous piece's key, or 0 at the start.
    qint64 key = 0;
    Text text;
};

// Two-way merge by key that keeps each list's own order. On equal keys the piece from a, the kept
// file, comes first. For example, keys a = 1, 5 and b = 3, 5 give 1, 3, 5 (a), 5 (b).
template <typename Text>
QList<Piece<Text>> mergeSorted(const QList<Piece<Text>> &a, const QList<Piece<Text>> &b)
{
    QList<Piece<Text>> merged;
    merged.reserve(a.size() + b.size());
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() || j < b.size()) {
        if (j >= b.size() || (i < a.size() && a[i].key <= b[j].key))
            merged.append(a[i++]);
        else
            merged.append(b[j++]);
    }
    return merged;
}

// Cuts the text into records of three lines each; the date is read from the second line. A shorter
// last group still becomes a piece.
QList<Piece<QString>> recordPieces(const QString &text)
{
    const QStringList lines = TextFiles::splitLines(text);
    QList<Piece<QString>> pieces;
    qint64 key = 0;
    for (qsizetype at = 0; at < lines.size(); at += 3) {
        const QStringList record = lines.mid(at, 3);
        if (const std::optional<resultsRecord::RecordData> data = resultsRecord::readData(record.value(1)))
            key = data->dateKey;
        pieces.append({key, TextFiles::linesText(record)});
    }
    return pieces;
}

// Splits on '\n', drops the empty part left by a final newline, and strips each '\r', so both LF
// and CRLF files read alike.
QList<QByteArray> byteLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QList<Piece<QByteArray>> journalPieces(const QList<QByteArray> &lines)
{
    QList<Piece<QByteArray>> pieces;
    qint64 key = 0;
    for (qsizetype at = 1; at < lines.size(); ++at) {
        if (lines[at].isEmpty())
            continue;
        const answerJournal::Contents read =
            answerJournal::read(answerJournal::fileStart() + lines[at] + "\r\n");
        if (read.lines.size() == 1)
            key = read.lines.first().when.toSecsSinceEpoch();
        pieces.append({key, lines[at] + "\r\n"});
    }
    return pieces;
}
} // namespace

QString records(const QString &kept, const QString &added)
{
    QString text;
    for (const Piece<QString> &piece : mergeSorted(recordPieces(kept), recordPieces(added)))
        text += piece.text;
    return text;
}

// The kept file's first line stays as the heading; when the kept file is empty, a new heading is
// used. The added file's heading is dropped.
QByteArray journals(const QByteArray &kept, const QByteArray &added)
{
    const QList<QByteArray> keptLines = byteLines(kept);
    QByteArray bytes = keptLines.isEmpty() ? answerJournal::fileStart() : keptLines.first() + "\r\n";
    for (const Piece<QByteArray> &piece :
         mergeSorted(journalPieces(keptLines), journalPieces(byteLines(added))))
        bytes += piece.text;
    return bytes;
}

} // namespace resultsMerge
