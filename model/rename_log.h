// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TextFiles;

/// The renames of pupils and classes, "RENOMMAGES.txt" in the classroom folder
/// (workingFolder::renameLog()), kept for the other computers of a room: their own "DEFAUT.txt"
/// and the records waiting on them were made under the old names. Windows-1252 with CR LF like
/// the lists (every name in it passed the safe-name rule, which asks for that code page), one
/// rename a line, three fields separated by a tab, which no name may hold:
///
///     élève<TAB>Léa Martin<TAB>Léa Martinez
///     classe<TAB>CE1<TAB>CE2
///
/// A merge of two pupils is a rename onto a name already used. The file only grows, in the
/// order the renames were made; lines that do not read so are skipped.
namespace renameLog {

enum class Kind { Pupil, Class };

struct Entry {
    Kind kind = Kind::Pupil;
    QString from;
    QString to;
    friend bool operator==(const Entry &, const Entry &) = default;
};

/// The line of an entry, without its line end.
QString line(const Entry &entry);
/// The entries of the file's lines, in order.
QList<Entry> parse(const QStringList &lines);
/// The file's entries; none when it is missing or unreadable.
QList<Entry> read(const TextFiles &files);

/// Where a name of this kind went: the entries followed in their order from the name, a step
/// taken only while the name it leaves is no longer in use (a pupil listed in no class, a class
/// not in "CLASSES.txt": a new pupil given an old name keeps it). The name reached is given only
/// when it is in use; otherwise the name itself (a rename onto a pupil deleted since leads
/// nowhere, and nothing is sent there).
QString follow(const QList<Entry> &entries, Kind kind, const QString &name,
               const std::function<bool(const QString &)> &inUse);

/// The pupils listed in the classes of "CLASSES.txt", read as they are now.
QStringList listedPupils(const TextFiles &files);
/// The classes of "CLASSES.txt".
QStringList listedClasses(const TextFiles &files);
/// True when the list holds the name, case aside (the folder may be on a Windows share).
bool holds(const QStringList &names, const QString &name);

/// follow() for a pupil of the classroom folder, its lists as they are now.
QString followPupil(const TextFiles &files, const QList<Entry> &entries, const QString &pupil);

/// A class and a pupil chosen under old names (a computer's "DEFAUT.txt"), after the renames:
/// the class followed among the classes listed, the pupil among the pupils listed, and kept as it
/// was unless the class reached lists the pupil reached.
struct Choice {
    QString className;
    QString pupil;
    friend bool operator==(const Choice &, const Choice &) = default;
};
Choice followChoice(const TextFiles &files, const QList<Entry> &entries, const Choice &choice);

} // namespace renameLog
