// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TextFiles;

/// The files side of deleting results: a pupil's results file and answer journal
/// ("journal/<pupil>.csv"), the pupil's line in the class's pupil list, and the class's line in
/// "CLASSES.txt" once no pupil is left, in that order.
///
/// Each deletion holds the working folder's lock from its first read to its last change, so that
/// what another computer adds meanwhile waits for it and stays; when another computer holds the
/// folder for longer than a deletion waits, nothing is deleted and the message says so.
/// Everything is read and every file to delete or rewrite is checked (read-only marks and links
/// out of the folder included) before anything changes: a refusal leaves every file as it was.
/// What the disk or another computer still refuses afterwards stops the steps left, and the
/// message says what was done and what was not. The results file and the journal of a name still
/// listed in another class (compared without regard to case, as a Windows share would) are kept:
/// the pupil only leaves this class's list. No path is ever built from a name the safe-name rule refuses;
/// such names are skipped.
class ResultsDeletion {
  public:
    enum class Outcome {
        Done,         ///< done; the class keeps its pupil list
        ClassEmptied, ///< done, and the class's pupil list is gone: the class is no longer chosen
        NoList,       ///< whole class only: the class has no pupil list, nothing was deleted
        Error,        ///< refused or stopped; message says what was done, if anything
    };
    struct Issue {
        Outcome outcome = Outcome::Done;
        QString message;        ///< the "Erreur" box text when outcome is Error
        QString kept;           ///< what says that some results were kept; empty when none were
        bool pupilGone = false; ///< the pupil is no longer shown: out of the class's list
        bool classGone = false; ///< the class is no longer shown: its list and its line are gone
    };

    explicit ResultsDeletion(const TextFiles &files) : m_files(files) {}

    /// Deletes one pupil's results and takes the pupil out of the class's pupil list; when the
    /// list is then empty it goes, and so does the class's line in the class list.
    Issue deletePupil(const QString &eleve, const QString &classe) const;
    /// Deletes the results of every pupil of the class, the class's pupil list and its line in
    /// the class list.
    Issue deleteClass(const QString &classe) const;

  private:
    const TextFiles &m_files;
};
