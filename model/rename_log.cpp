// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename_log.h"

#include "text_files.h"
#include "working_folder.h"

namespace renameLog {
namespace {
const QString kPupil = QStringLiteral("élève");
const QString kClass = QStringLiteral("classe");
const QChar kSeparator = u'\t';

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QString line(const Entry &entry)
{
    // E.g. {Pupil, "Léa", "Lea B"} gives "élève", tab, "Léa", tab, "Lea B".
    return (entry.kind == Kind::Pupil ? kPupil : kClass) + kSeparator + entry.from + kSeparator + entry.to;
}

QList<Entry> parse(const QStringList &lines)
{
    QList<Entry> entries;
    for (const QString &text : lines) {
        const QStringList fields = text.split(kSeparator);
        // A name holding a tab splits into more fields and the line is skipped; an unknown first
        // field is skipped too.
        if (fields.size() != 3 || fields[1].isEmpty() || fields[2].isEmpty())
            continue;
        if (fields[0] == kPupil)
            entries.append({Kind::Pupil, fields[1], fields[2]});
        else if (fields[0] == kClass)
            entries.append({Kind::Class, fields[1], fields[2]});
    }
    return entries;
}

QList<Entry> read(const TextFiles &files)
{
    return parse(files.readLines(workingFolder::renameLog()).value_or(QStringList()));
}

QString follow(const QList<Entry> &entries, Kind kind, const QString &name,
               const std::function<bool(const QString &)> &inUse)
{
    QString current = name;
    // Entries are walked once, in file order; each step starts from the name reached so far, e.g.
    // A→B then B→C reaches C only if neither A nor B is in use.
    for (const Entry &entry : entries) {
        if (entry.kind == kind && same(entry.from, current) && !inUse(current))
            current = entry.to;
    }
    // The name reached is kept only when it is in use; otherwise the starting name comes back
    // unchanged.
    return current == name || inUse(current) ? current : name;
}

QStringList listedClasses(const TextFiles &files)
{
    return files.readLines(workingFolder::classList()).value_or(QStringList());
}

QStringList listedPupils(const TextFiles &files)
{
    QStringList pupils;
    for (const QString &className : listedClasses(files)) {
        // Classes for which pupilList() gives no file add no pupils.
        if (const std::optional<QString> list = workingFolder::pupilList(className))
            pupils += files.readLines(*list).value_or(QStringList());
    }
    return pupils;
}

bool holds(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QString followPupil(const TextFiles &files, const QList<Entry> &entries, const QString &pupil)
{
    // An empty log returns at once, without reading any list.
    if (entries.isEmpty())
        return pupil;
    const QStringList listed = listedPupils(files);
    return follow(entries, Kind::Pupil, pupil,
                  [&listed](const QString &name) { return holds(listed, name); });
}

Choice followChoice(const TextFiles &files, const QList<Entry> &entries, const Choice &choice)
{
    if (entries.isEmpty())
        return choice;
    const QStringList classes = listedClasses(files);
    Choice followed = choice;
    if (!choice.className.isEmpty())
        followed.className = follow(entries, Kind::Class, choice.className,
                                    [&classes](const QString &name) { return holds(classes, name); });
    // The pupil is followed among every listed pupil, then kept only when the followed class's
    // list holds them; otherwise the old name stays.
    if (!choice.pupil.isEmpty()) {
        const QString pupil = followPupil(files, entries, choice.pupil);
        const std::optional<QString> list = workingFolder::pupilList(followed.className);
        if (list && holds(files.readLines(*list).value_or(QStringList()), pupil))
            followed.pupil = pupil;
    }
    return followed;
}

} // namespace renameLog
