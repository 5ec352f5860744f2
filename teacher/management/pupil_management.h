// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TextFiles;

/// The teacher's changes to pupils and classes over the school year, on the files: renaming a
/// pupil (or merging two), moving a pupil to another class, renaming a class, and moving every
/// class on to the next at the start of a year ("Passage de classe").
///
/// Each change is one change of the folder: it holds the working folder's lock from its first
/// read to its last write (another computer's change waits, and is never overwritten), prepares
/// every new text, checks every file it will change, then changes them all or, should one still
/// fail, puts back those it changed (file_changes.h). What a pupil owns follows a rename: the
/// results file, the answer journal, the pupil's line in every list, their groups and own settings
/// in "reglages.ini", this computer's default pupil; the rename is written to the rename log for
/// the other computers of a room (rename_log.h). A move changes the lists and the settings, never
/// a results file, which is named after the pupil alone.
class PupilManagement {
  public:
    /// files: the classroom folder; computer: where this computer's "DEFAUT.txt" lives (the
    /// same folder unless the room shares it).
    PupilManagement(const TextFiles &files, const TextFiles &computer);

    /// Called once a merge is ready and before it removes or rewrites anything: the files of the
    /// classroom folder it will remove or rewrite, and what the change is, in French. Whatever
    /// keeps copies (a trash the teacher can restore from) goes here; false stops the merge,
    /// nothing changed. Unset: nothing is kept.
    using KeepBeforeRemoval = std::function<bool(const QStringList &files, const QString &description)>;
    void setKeepBeforeRemoval(KeepBeforeRemoval keep) { m_keep = std::move(keep); }

    struct Outcome {
        enum class Kind {
            Done,
            Refused,           ///< nothing changed; message says why
            NeedsConfirmation, ///< nothing changed; message is the question, asked again with confirmed
        };
        Kind kind = Kind::Done;
        QString message;
        bool done() const { return kind == Kind::Done; }
    };

    /// Renames the pupil everywhere. A name already used (case aside) is a merge, made only when
    /// confirmed: the two pupils' records and journals become one, in date order, under the new
    /// name.
    Outcome renamePupil(const QString &from, const QString &to, bool confirmed = false);
    /// Moves the pupil from one class's list to another's, made when missing. A name another class
    /// lists already shares its results: asked first, as adding it in the pupil dialog would.
    Outcome movePupil(const QString &pupil, const QString &fromClass, const QString &toClass,
                      bool confirmed = false);
    /// Renames a class: its pupil list, its line in "CLASSES.txt", its settings, the default.
    Outcome renameClass(const QString &from, const QString &to);

    /// One class's step in "Passage de classe": its pupils go to the class `to`, made when missing;
    /// an empty `to` means they leave the school (and the lists; their results stay).
    struct ClassStep {
        QString from;
        QString to;
    };
    struct PassageMove {
        QString pupil;
        QString from;
        QString to; ///< empty: leaves the school
    };
    struct PassagePreview {
        QString problem; ///< empty when the passage can be made
        QList<PassageMove> moves;
        QStringList newClasses;
    };
    /// Who goes where, read from the lists as they are now; nothing changes.
    PassagePreview previewPassage(const QList<ClassStep> &steps) const;
    /// The passage made, from the lists as they are under the lock. A class that is no one's next
    /// class keeps its line and its settings, with an empty list, ready for its new pupils.
    Outcome applyPassage(const QList<ClassStep> &steps);

  private:
    struct Folder;
    const TextFiles &m_files;
    const TextFiles &m_computer;
    KeepBeforeRemoval m_keep;
};
