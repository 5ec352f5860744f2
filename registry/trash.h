// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TextFiles;

/// The safety net of deletions: before a deletion removes or rewrites files of the classroom
/// folder, it copies them, bytes unchanged and under their relative names, into a dated folder
/// "Corbeille/<YYYY-MM-DD HH-MM-SS>" (" 2", " 3"... when two fall in one second), with a
/// "contenu.txt" that says what was deleted, on which computer and from which folder. No class or
/// pupil name goes into the folder's name: a share limits the length and characters of names.
/// An entry can be put back (restore), is removed for good by emptyAll(), and after
/// kKeptDays by purge() at start-up.
///
/// A trash folder is made under a temporary name and renamed once complete: an entry is either
/// whole or not there.
class Trash {
  public:
    /// How long a deletion can be undone.
    static constexpr int kKeptDays = 60;

    /// One deletion kept.
    struct Entry {
        QString folder;      ///< relative to the working folder: "Corbeille/2026-12-14 09-30-00"
        QDateTime when;      ///< read from the folder's name (local time)
        QString description; ///< what was deleted, as the deletion said it
        QStringList files;   ///< the copies, relative to the entry (the working folder's names)
    };
    /// What keep() and restore() did: an empty problem when done.
    struct Result {
        QString problem; ///< the French reason, a whole sentence, for an "Erreur" box
        QString folder;  ///< the entry made (keep) or put back (restore)
        bool ok() const { return problem.isEmpty(); }
    };

    explicit Trash(const TextFiles &files) : m_files(files) {}

    /// "Corbeille".
    static QString folderName();
    /// "contenu.txt", in each entry.
    static QString contentsName();

    /// Copies the files named (relative to the working folder; missing ones are skipped) into a
    /// new entry, before the caller removes or rewrites them. The caller holds the folder's
    /// lock. description: what is deleted, in the words of the menu ("Suppression des résultats
    /// de l'élève choisi : Léa (classe CM1)"). When the copy cannot be made, nothing is left of it
    /// and the problem says why: the caller then deletes nothing.
    Result keep(const QStringList &names, const QString &description,
                const QDateTime &now = QDateTime::currentDateTime()) const;

    /// The entries, newest first.
    QList<Entry> entries() const;

    /// Puts an entry back, under the folder's lock, all or nothing, and removes it from the trash.
    /// Results files and journals are written back as they were; they must not exist now. Pupil
    /// lists and the class list get back the names they lost (a list gone comes back as it was).
    /// Refused, with the reason, when a file stands where a copy goes back, or when a pupil whose
    /// results come back is now listed in another class (the name is taken).
    Result restore(const QString &folder) const;

    /// Removes every entry older than kKeptDays before now. Returns how many went. Takes the
    /// lock without waiting: when another computer holds it, the next start does it.
    int purge(const QDateTime &now) const;

    /// Removes every entry for good, under the folder's lock. Empty when done, else why not.
    QString emptyAll() const;

  private:
    bool removeEntry(const QString &folder) const;

    const TextFiles &m_files;
};
