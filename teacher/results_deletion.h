// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TextFiles;

/// The files side of deleting results: a pupil's results file, the pupil's line in the class's
/// pupil list, and the class's line in "CLASSES.txt" once no pupil is left, in that order.
///
/// Each step runs only once the one before it has succeeded, so a file that cannot be deleted
/// or rewritten stops the cascade before anything that depends on it changes: no pupil leaves
/// a list while the pupil's results file is still there. No path is ever built from a name the
/// safe-name rule refuses; such names are skipped.
class ResultsDeletion {
  public:
    enum class Outcome {
        Done,         ///< done; the class keeps its pupil list
        ClassEmptied, ///< done, and the class's pupil list is gone: the class is no longer chosen
        NoList,       ///< whole class only: the class has no pupil list, nothing was deleted
        Error,        ///< stopped at a file; message() names it
    };
    struct Issue {
        Outcome outcome = Outcome::Done;
        QString message; ///< the "Erreur" box text when outcome is Error
    };

    explicit ResultsDeletion(const TextFiles &files) : m_files(files) {}

    /// Deletes one pupil's results and takes the pupil out of the class's pupil list; when the
    /// list is then empty it goes, and so does the class's line in the class list.
    Issue supprimerEleve(const QString &eleve, const QString &classe) const;
    /// Deletes the results of every pupil of the class, the class's pupil list and its line in
    /// the class list.
    Issue supprimerClasse(const QString &classe) const;

  private:
    /// Takes the class's line out of "CLASSES.txt"; the file goes when no line is left.
    Issue retirerClasse(const QString &classe) const;
    Issue supprimer(const QString &file) const;

    const TextFiles &m_files;
};
