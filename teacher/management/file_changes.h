// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_problem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TextFiles;

/// A change of several files made all or nothing, for a caller that holds the working folder's
/// lock: every new text is prepared first, every file is checked (TextFiles::changeProblem: a
/// read-only file, a link out of the folder) and its old bytes read before the first one changes,
/// and should a write or a removal still fail midway (a full disk), the files changed so far get
/// their old bytes back. Each file is replaced whole (TextFiles::writeBytes), so none is ever
/// left half written.
class FileChanges {
  public:
    /// The file will hold exactly these bytes (created when missing).
    void write(const TextFiles &files, const QString &name, const QByteArray &bytes);
    /// The file will be gone. keepIfSameAs: a file just written under a name that differs from this
    /// one only by case; on a folder that ignores case (a Windows share) both names are that one
    /// file, which then stays.
    void remove(const TextFiles &files, const QString &name, const QString &keepIfSameAs = {});

    bool isEmpty() const { return m_steps.isEmpty(); }

    struct Failure {
        FileProblem problem = FileProblem::None;
        QString file; ///< the file's name in its folder
    };
    /// Makes the changes; nullopt when all were made. On a failure found before anything changed
    /// nothing did; on one met midway, what was changed is put back as it was.
    std::optional<Failure> apply();

  private:
    struct Step {
        const TextFiles *files = nullptr;
        QString name;
        std::optional<QByteArray> bytes; ///< nullopt: a removal
        QString keepIfSameAs;
        std::optional<QByteArray> before; ///< nullopt: there was no file
    };
    bool run(const Step &step) const;
    void undo(const Step &step) const;

    QList<Step> m_steps;
};
