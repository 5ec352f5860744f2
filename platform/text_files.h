// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_problem.h"
#include "folder_lock.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

/// The program's data files: 8-bit Windows-1252 text with CR LF line ends, every name taken
/// relative to one working directory. Nothing here changes the process's current directory,
/// so tests point one instance at a temporary folder.
class TextFiles {
  public:
    explicit TextFiles(QString directory);

    QString directory() const { return m_dir; }
    /// A classroom folder the school named holds this marker file: without it (a share that
    /// dropped leaves its bare mount point) nothing is written, replaced or removed here. Looked
    /// for before every change, which the callers make under the folder's lock.
    void requireMarker(const QString &name) { m_marker = name; }
    /// True when a marker is required and is not there.
    bool markerMissing() const;
    /// How a change waits for the folder's lock (folder_lock.h); tests shorten it.
    const LockTiming &lockTiming() const { return m_lockTiming; }
    void setLockTiming(const LockTiming &timing) { m_lockTiming = timing; }
    /// Absolute path of a file of the working directory.
    QString path(const QString &name) const;

    bool exists(const QString &name) const;
    /// True when anything stands under the name: a file, a folder, or a link, even a broken one.
    bool present(const QString &name) const;
    /// All lines, without their CR LF or LF; nullopt when the file is missing or unreadable.
    std::optional<QStringList> readLines(const QString &name) const;
    /// The first line only (empty for an empty file); nullopt when missing or unreadable.
    std::optional<QString> readFirstLine(const QString &name) const;
    std::optional<QString> readAll(const QString &name) const;

    /// What would stop a rewrite or a deletion of the file, found without changing anything:
    /// ReadOnly, NotAFile, LinkOutside, or None (also for a missing file).
    FileProblem changeProblem(const QString &name) const;
    /// True when the name is a symbolic link (or a chain of them) whose final target lies outside
    /// the working folder, or cannot be placed.
    bool leadsOutside(const QString &name) const;

    /// Replaces the file with exactly this text, through a temporary file renamed over the old
    /// one: after a failure or a crash the file holds either the old text or the new one. Refused
    /// when changeProblem() names a problem.
    bool writeAll(const QString &name, const QString &text) const;
    /// writeAll() of linesText(lines).
    bool writeLines(const QString &name, const QStringList &lines) const;
    /// The text of a file of lines: each line followed by CR LF, the last one included.
    static QString linesText(const QStringList &lines);
    /// Appends the text in one write, flushed to disk before returning true. Refused through a
    /// link leading out of the working folder. On failure *problem, when given, says why.
    bool append(const QString &name, const QString &text, FileProblem *problem = nullptr) const;
    /// append() of bytes as they are, for a file in another encoding (UTF-8).
    bool appendBytes(const QString &name, const QByteArray &bytes, FileProblem *problem = nullptr) const;
    /// writeAll() of bytes as they are.
    bool writeBytes(const QString &name, const QByteArray &bytes) const;
    /// The bytes of a file; nullopt when it is missing or unreadable.
    std::optional<QByteArray> readBytes(const QString &name) const;
    /// Makes the folder of the working folder when it is missing, shared with the working
    /// folder's group as the files are. Refused when a link out of the working folder or
    /// anything but a folder stands under the name. On failure *problem, when given, says why.
    bool makeFolder(const QString &name, FileProblem *problem = nullptr) const;
    /// True when the file is gone afterwards (a missing file counts as removed). Refused when
    /// changeProblem() names a problem.
    bool remove(const QString &name) const;

    /// Why a change of the file failed or cannot be made, in the words a box uses: the folder is
    /// not there (or has lost its marker), this account has no right to write in it or to the
    /// file, the disk is full, or what changeProblem() finds; WriteFailed when nothing tells.
    /// error: the system's error code when the failing call gave one, else 0. An empty name
    /// judges the folder alone.
    FileProblem writeProblem(const QString &name, int error = 0) const;

    /// Windows-1252 bytes of a text; false in *ok when a character has no byte in that code page.
    static QByteArray encode(const QString &text, bool *ok = nullptr);
    static QString decode(const QByteArray &bytes);
    /// Splits on CR LF or a lone LF; a final line end does not make an extra empty line.
    static QStringList splitLines(const QString &text);
    /// The same lines as splitLines(), as views into the text: nothing is copied.
    static QList<QStringView> lineViews(QStringView text);
    static bool isEncodable(const QString &text);

  private:
    /// In a folder its group may write to (a room's shared folder), what the program creates or
    /// replaces is made readable and writable by that group and takes the folder's group, so
    /// that every pupil's account can change it next.
    void shareWithGroup(int fd) const;

    QString m_dir;
    QString m_marker;
    LockTiming m_lockTiming;
};
