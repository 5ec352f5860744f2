// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_records.h"

#include "text_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kPrefix = QStringLiteral("resultat-en-attente-");
const QString kFolder = QStringLiteral("Dossier : ");
const QString kPupil = QStringLiteral("Élève : ");
const QString kFile = QStringLiteral("Fichier : ");
const QString kBefore = QStringLiteral("Avant : ");

/// The working folder as a line of the file: its real path, which any name of it leads to, in
/// ASCII whatever the letters of the path.
QString folderLine(const TextFiles &folder)
{
    const QFileInfo info(folder.directory());
    const QString path =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return kFolder + QString::fromLatin1(QFile::encodeName(path).toPercentEncoding("/ "));
}
} // namespace

PendingRecords::PendingRecords(const TextFiles &localFiles) : m_files(localFiles) {}

QString PendingRecords::keep(const TextFiles &folder, const QString &pupil, const QString &resultsFile,
                             const QString &text)
{
    if (!QDir().mkpath(m_files.directory()))
        return {};
    // The moment, then the process and its count: sorted by name, in the order the series ended.
    const QString name = kPrefix +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) +
                         QStringLiteral("-%1-%2.txt")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++m_kept, 4, 10, QLatin1Char('0'));
    if (!m_files.writeAll(
            name, TextFiles::linesText({folderLine(folder), kPupil + pupil, kFile + resultsFile}) + text))
        return {};
    return name;
}

QList<PendingRecords::Record> PendingRecords::waitingFor(const TextFiles &folder) const
{
    QList<Record> records;
    const QString ours = folderLine(folder);
    const QStringList names =
        QDir(m_files.directory()).entryList({kPrefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const std::optional<QStringList> lines = m_files.readLines(name);
        if (!lines || lines->size() < 6 || lines->at(0) != ours || !lines->at(1).startsWith(kPupil) ||
            !lines->at(2).startsWith(kFile))
            continue;
        int before = -1;
        if (lines->size() == 7) {
            bool ok = false;
            before = lines->at(3).startsWith(kBefore) ? lines->at(3).mid(kBefore.size()).toInt(&ok) : -1;
            if (!ok || before < 0)
                continue;
        } else if (lines->size() != 6) {
            continue;
        }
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
    record.before = before;
    return true;
}
