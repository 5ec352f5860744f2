// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files the crash-safety test rewrites and the two contents each one alternates between.
#include "default_pupil.h"
#include "name_lists.h"
#include "text_files.h"
#include "working_folder.h"

#include <QStringList>

// One file the crash test rewrites: its name as stored in the working folder, the two line lists
// it alternates between, and whether the text is written with no CRLF after the lines.
struct CrashContents {
    QString fileName;
    QStringList oldLines;
    QStringList newLines;
    bool withoutLineEnd = false; ///< "NbFichier.txt" holds one number and no line end
};

// Builds count lines "stem élève numéro N" with N zero-padded to five digits, so names("CM1", 2)
// gives "CM1 élève numéro 00000" and "CM1 élève numéro 00001". Indexes above 99999 simply grow
// wider.
inline QStringList names(const QString &stem, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1 élève numéro %2").arg(stem).arg(i, 5, 10, QLatin1Char('0'));
    return list;
}

// Each old/new pair differs in its stem and also in its line count (3000 against 3001, 5000
// against 4999), so the two whole contents never share the same bytes. Any kind other than the
// three named ones falls through to NbFichier.txt.
inline CrashContents crashContents(const QString &kind)
{
    if (kind == QLatin1String("classes"))
        return {QStringLiteral("CLASSES.txt"), names(QStringLiteral("CM1"), 3000),
                names(QStringLiteral("CE2"), 3001)};
    if (kind == QLatin1String("eleves"))
        return {QStringLiteral("ELEVESCM1.txt"), names(QStringLiteral("Léa"), 5000),
                names(QStringLiteral("Noé"), 4999)};
    if (kind == QLatin1String("defaut"))
        return {QStringLiteral("DEFAUT.txt"),
                {QStringLiteral("CM1"), QStringLiteral("Léa Martin")},
                {QStringLiteral("CE2"), QStringLiteral("Noé Durand")}};
    // A single number with withoutLineEnd set, so the expected text is exactly "64" or "7".
    return {QStringLiteral("NbFichier.txt"), {QStringLiteral("64")}, {QStringLiteral("7")}, true};
}

// The four entries come in a fixed order; crash_writer writes them in this order on every round.
inline QList<CrashContents> allCrashContents()
{
    QList<CrashContents> all;
    for (const char *kind : {"classes", "eleves", "defaut", "nbfichier"})
        all << crashContents(QString::fromLatin1(kind));
    return all;
}

// For list files the lines are joined with CRLF and one more CRLF ends the last line, e.g. {"CM1",
// "Léa Martin"} gives "CM1\r\nLéa Martin\r\n". With withoutLineEnd the lines are concatenated with
// nothing between them.
inline QString contentText(const CrashContents &c, bool newOne)
{
    const QStringList &lines = newOne ? c.newLines : c.oldLines;
    return c.withoutLineEnd ? lines.join(QString())
                            : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

/// Writes through the same functions the program uses for each file.
inline bool writeContent(const TextFiles &files, const CrashContents &c, bool newOne)
{
    const QStringList &lines = newOne ? c.newLines : c.oldLines;
    // The file name picks the writer. The defaut entry must hold at least two lines, since
    // lines.at(0) and lines.at(1) are read.
    if (c.fileName == workingFolder::classList())
        return registryFiles::EcrireClasses(files, lines);
    if (c.fileName == QLatin1String("ELEVESCM1.txt"))
        return registryFiles::EcrireEleves(files, QStringLiteral("CM1"), lines);
    if (c.fileName == workingFolder::defaultPupil())
        return registryFiles::EcrireEleveDefaut(files, {lines.at(0), lines.at(1)});
    // The main window writes the chosen number this way.
    return files.writeAll(c.fileName, contentText(c, newOne));
}
