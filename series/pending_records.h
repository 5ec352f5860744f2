// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TextFiles;

/// Records of finished series waiting on this computer while another computer holds the working
/// folder: one small file each in the computer's own data folder, written whole or not at all,
/// and removed only once its record is in the pupil's results file. Their names sort in the order
/// the series ended, so they are appended in that order.
///
/// A file names the working folder the record belongs to (percent-encoded), the pupil, the
/// results file it goes to, then the record's three lines as they will be appended:
///
///     Dossier : /srv/classe
///     Élève : Léa Martin
///     Fichier : Léa Martin.txt
///     12    Ajouter 9
///      18    88     95   05/03/2026
///     (empty line)
///
/// Before its record is appended, the file is rewritten with one more line after "Fichier",
/// "Avant : N": how many times the record's text stood in the results file then. Should the
/// program stop between the append and the removal of this file, the next try finds the text
/// more often than that and only removes the file: a record is neither lost nor appended twice,
/// and the results file keeps its format.
///
/// A series' answer journal waits beside its record, in a file of its own named like the record's
/// with "journal-en-attente-", in UTF-8 (a caption may hold a character Windows-1252 lacks): the
/// same first three lines (the journal's file in place of the results file), "Avant : N" always
/// (-1 before any try), then the journal's lines as they will be appended. It is moved the same
/// way, counted by its bytes in the journal.
class PendingRecords {
  public:
    /// localFiles: the computer's own data folder, created when a record first waits there.
    explicit PendingRecords(const TextFiles &localFiles);

    struct Record {
        QString name;        ///< its file in the computer's folder
        QString pupil;       ///< whose results file it goes to
        QString resultsFile; ///< that file's name when the record was kept
        QString text;        ///< the record, CR LF line ends
        int before = -1;     ///< "Avant": times the text stood in the results file; -1 before any try
    };

    /// Keeps the record of a pupil of the working folder: the name of its file, empty when it
    /// could not be written.
    QString keep(const TextFiles &folder, const QString &pupil, const QString &resultsFile,
                 const QString &text);
    /// The records waiting for this working folder, oldest first. Files of other folders and
    /// files that do not read as a record are left alone.
    QList<Record> waitingFor(const TextFiles &folder) const;
    bool remove(const Record &record) const;

    struct Journal {
        QString name;        ///< its file in the computer's folder
        QString pupil;       ///< whose journal it goes to
        QString journalFile; ///< that journal's name when the lines were kept
        QByteArray lines;    ///< the lines, UTF-8, CR LF line ends
        int before = -1;     ///< "Avant": times the lines stood in the journal; -1 before any try
    };
    /// Keeps journal lines of a pupil of the working folder: the name of their file, empty when it
    /// could not be written.
    QString keepJournal(const TextFiles &folder, const QString &pupil, const QString &journalFile,
                        const QByteArray &lines);
    /// The journal lines waiting for this working folder, oldest first.
    QList<Journal> journalsFor(const TextFiles &folder) const;
    bool remove(const Journal &journal) const;
    /// markBefore() for journal lines.
    bool markBefore(Journal &journal, const TextFiles &folder, int before) const;
    /// Rewrites the record's file with the count of its text in the results file, just before it
    /// is appended; false when it could not be written (the record is then not appended).
    bool markBefore(Record &record, const TextFiles &folder, int before) const;

  private:
    QString newName(const QString &prefix);

    const TextFiles &m_files;
    int m_kept = 0; ///< records kept by this process: part of the names, which must not meet
};
