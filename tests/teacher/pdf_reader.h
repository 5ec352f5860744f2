// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reads a PDF back with poppler's command-line tools.
namespace pdf {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString text(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

inline QString fonts(const QString &path)
{
    return run(QStringLiteral("pdffonts"), {path});
}

inline int pages(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

/// The texts that are not empty, each found after the one before it; the first missing one, or
/// an empty string when all are there in order. Runs of blanks count as one: text extraction
/// does not keep the width of the gaps of a proportional font.
inline QString firstMissingInOrder(const QString &extracted, const QStringList &texts)
{
    const QString haystack = extracted.simplified();
    qsizetype from = 0;
    for (const QString &text : texts) {
        const QString wanted = text.simplified();
        if (wanted.isEmpty())
            continue;
        const qsizetype at = haystack.indexOf(wanted, from);
        if (at < 0)
            return text;
        from = at + wanted.size();
    }
    return {};
}

} // namespace pdf
