// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_list_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

class TextFiles;

/// What an import of a class list will change, judged before anything is written: each pupil of
/// the file is added, already there, or refused with the reason. A name or a class name that may
/// not become a file name (safe_names.h) is offered a safe replacement ("CE1/CE2" → "CE1-CE2"),
/// which the teacher may edit; a cell that starts like a spreadsheet formula (=, +, -, @) never
/// goes into a list as it is.
class ImportPlan {
  public:
    enum class Status {
        Add,          ///< will be added to its class's list
        AlreadyThere, ///< the class's list holds the name already (case aside)
        Refused,      ///< see reason
    };
    struct Line {
        int line = 0;      ///< in the file
        QString nameRead;  ///< as the file writes it
        QString classRead; ///< as the file writes it; empty without a class column
        QString name;      ///< what would be added: the name read, or its replacement
        QString classe;    ///< the class it goes to
        Status status = Status::Add;
        QString reason; ///< why refused, or why the name was replaced; empty otherwise
        bool replaced() const { return name != nameRead || (!classRead.isEmpty() && classe != classRead); }
    };

    /// Judges the rows against the folder's lists as they are now. chosenClass receives the pupils
    /// of a file without a class column.
    static ImportPlan make(const TextFiles &files, const QList<classListReader::Row> &rows,
                           const QString &chosenClass);

    const QList<Line> &lines() const { return m_lines; }
    /// The teacher edits a replacement (or a name): every line is judged again.
    void edit(qsizetype row, const QString &name, const QString &classe);

    qsizetype count(Status status) const;
    /// The classes that the import will add to "CLASSES.txt".
    QStringList newClasses() const;
    /// The preview, in French, as the command prints it.
    QString previewText() const;

    /// Adds the names to their lists and the new classes to "CLASSES.txt" as one change under the
    /// folder's lock: all or nothing (a list written is put back when a later one fails). The
    /// lists are read again under the lock, so what another computer added stays; a name now
    /// there is not added twice. Empty when done, else the French reason for an "Erreur" box.
    QString apply(const TextFiles &files) const;

    /// A name that the safe-name rule may accept: formula signs at the start, forbidden and
    /// control characters, and what Windows-1252 cannot hold are taken out or replaced ("/" by
    /// "-", "ı" by "i"). May still be refused (a reserved name, one too long).
    static QString safeReplacement(const QString &name);

  private:
    void judge();

    QStringList m_classesNow;                          ///< "CLASSES.txt" when the plan was made
    QList<std::pair<QString, QStringList>> m_listsNow; ///< each class's pupils then
    QString m_chosenClass;
    QList<Line> m_lines;
};
