// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_records.h"

#include "text_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
// Records and journals are listed by these prefixes followed by '*'. Neither prefix begins the
// other, so each listing finds only its own kind of file.
const QString kPrefix = QStringLiteral("resultat-en-attente-");
const QString kJournalPrefix = QStringLiteral("journal-en-attente-");
// Each header line is a label followed by its value. Readers check the label with startsWith and
// take the rest of the line as the value.
const QString kFolder = QStringLiteral("Dossier : ");
const QString kPupil = QStringLiteral("Élève : ");
const QString kFile = QStringLiteral("Fichier : ");
const QString kBefore = QStringLiteral("Avant : ");

/// The working folder as a line of the file: its real path, which any name of it leads to, in
/// ASCII whatever the letters of the path.
QString folderLine(const TextFiles &folder)
{
    // canonicalFilePath() is empty for a path that does not exist, so such a folder falls back to
    // its absolute path.
    const QFileInfo info(folder.directory());
    const QString path =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // The path's local 8-bit bytes are percent-encoded, leaving '/' and ' ' as they are. The line
    // is therefore ASCII and can be compared byte for byte with the same line rebuilt later.
    return kFolder + QString::fromLatin1(QFile::encodeName(path).toPercentEncoding("/ "));
}

QByteArray journalFileBytes(const TextFiles &folder, const PendingRecords::Journal &journal)
{
    // journalsFor() reads back exactly four CR LF ended header lines and takes every byte after
    // them as the journal's lines. The header must therefore stay four lines, in this order.
    return TextFiles::linesText({folderLine(folder), kPupil + journal.pupil, kFile + journal.journalFile,
                                 kBefore + QString::number(journal.before)})
               .toUtf8() +
           journal.lines;
}
} // namespace

PendingRecords::PendingRecords(const TextFiles &localFiles) : m_files(localFiles) {}

QString PendingRecords::keep(const TextFiles &folder, const QString &pupil, const QString &resultsFile,
                             const QString &text)
{
    // The computer's data folder is created on first use. An empty name tells the caller the
    // record was not kept.
    if (!QDir().mkpath(m_files.directory()))
        return {};
    const QString name = newName(kPrefix);
    // Three header lines plus the record's three lines make the six lines that waitingFor()
    // accepts for an unmarked record.
    if (!m_files.writeAll(
            name, TextFiles::linesText({folderLine(folder), kPupil + pupil, kFile + resultsFile}) + text))
        return {};
    return name;
}

// The UTC moment is written at a fixed width, so name order is time order, unaffected by clock
// changes for summer time. m_kept is counted even when the write then fails. It is padded to four
// digits (7 gives "0007"), so two files kept in the same millisecond by one process still get
// different names.
QString PendingRecords::newName(const QString &prefix)
{
    // The moment, then the process and its count: sorted by name, in the order the series ended.
    return prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) +
           QStringLiteral("-%1-%2.txt")
               .arg(QCoreApplication::applicationPid())
               .arg(++m_kept, 4, 10, QLatin1Char('0'));
}

QString PendingRecords::keepJournal(const TextFiles &folder, const QString &pupil, const QString &journalFile,
                                    const QByteArray &lines)
{
    if (!QDir().mkpath(m_files.directory()))
        return {};
    const QString name = newName(kJournalPrefix);
    // Unlike a record, a journal file carries "Avant : -1" from the start, so its header is always
    // four lines.
    if (!m_files.writeBytes(name, journalFileBytes(folder, {name, pupil, journalFile, lines, -1})))
        return {};
    return name;
}

QList<PendingRecords::Journal> PendingRecords::journalsFor(const TextFiles &folder) const
{
    QList<Journal> journals;
    // The first header line is compared as UTF-8 bytes with this folder's line, the same way it
    // was written.
    const QByteArray ours = folderLine(folder).toUtf8();
    const QStringList names =
        QDir(m_files.directory()).entryList({kJournalPrefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const std::optional<QByteArray> bytes = m_files.readBytes(name);
        if (!bytes)
            continue;
        // Four lines of their own, then the journal's lines as they are.
        QList<QByteArray> head;
        qsizetype at = 0;
        // At most four lines are split off. Afterwards, at points just past the fourth CR LF,
        // where the journal's own bytes begin.
        while (head.size() < 4) {
            const qsizetype end = bytes->indexOf("\r\n", at);
            if (end < 0)
                break;
            head << bytes->mid(at, end - at);
            at = end + 2;
        }
        if (head.size() < 4 || head.at(0) != ours)
            continue;
        const QString pupil = QString::fromUtf8(head.at(1));
        const QString file = QString::fromUtf8(head.at(2));
        const QString before = QString::fromUtf8(head.at(3));
        bool ok = false;
        // A missing "Avant" label gives -2, refused with a non-number. -1 is accepted as "not
        // tried yet". A file with no bytes after the header is refused too.
        const int count = before.startsWith(kBefore) ? before.mid(kBefore.size()).toInt(&ok) : -2;
        if (!pupil.startsWith(kPupil) || !file.startsWith(kFile) || !ok || count < -1 || at >= bytes->size())
            continue;
        journals.append({name, pupil.mid(kPupil.size()), file.mid(kFile.size()), bytes->mid(at), count});
    }
    return journals;
}

bool PendingRecords::remove(const Journal &journal) const
{
    return m_files.remove(journal.name);
}

bool PendingRecords::markBefore(Journal &journal, const TextFiles &folder, int before) const
{
    // The file is written from a copy, and the caller's count changes only once the file holds it.
    // On a failed write, both keep the old value.
    Journal marked = journal;
    marked.before = before;
    if (!m_files.writeBytes(journal.name, journalFileBytes(folder, marked)))
        return false;
    journal.before = before;
    return true;
}

QList<PendingRecords::Record> PendingRecords::waitingFor(const TextFiles &folder) const
{
    QList<Record> records;
    const QString ours = folderLine(folder);
    const QStringList names =
        QDir(m_files.directory()).entryList({kPrefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const std::optional<QStringList> lines = m_files.readLines(name);
        // A record file has six lines before its first mark and seven after. Any other layout, or
        // another folder's first line, is skipped.
        if (!lines || lines->size() < 6 || lines->at(0) != ours || !lines->at(1).startsWith(kPupil) ||
            !lines->at(2).startsWith(kFile))
            continue;
        // A record read from a six-line file keeps -1: not tried yet.
        int before = -1;
        if (lines->size() == 7) {
            bool ok = false;
            // In a seven-line file, the fourth line must be "Avant" with a number of 0 or more. -1
            // is never written there.
            before = lines->at(3).startsWith(kBefore) ? lines->at(3).mid(kBefore.size()).toInt(&ok) : -1;
            if (!ok || before < 0)
                continue;
        } else if (lines->size() != 6) {
            continue;
        }
        // The record's text is always rebuilt from the last three lines, whether or not an "Avant"
        // line stands before them.
        records.append({name, lines->at(1).mid(kPupil.size()), lines->at(2).mid(kFile.size()),
                        TextFiles::linesText(lines->mid(lines->size() - 3)), before});
    }
    return records;
}

bool PendingRecords::remove(const Record &record) const
{
    return m_files.remove(record.name);
}

bool PendingRecords::markBefore(Record &record, const TextFiles &folder, int before) const
{
    // Replaced whole (writeAll): after a crash the file holds the old count or the new one.
    if (!m_files.writeAll(record.name, TextFiles::linesText({folderLine(folder), kPupil + record.pupil,
                                                             kFile + record.resultsFile,
                                                             kBefore + QString::number(before)}) +
                                           record.text))
        return false;
    // The count in memory follows the file only after a successful write.
    record.before = before;
    return true;
}
