// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_statistics.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

class TextFiles;

/// What a pupil's journal gives, read once.
struct PupilJournal {
    enum class State {
        Read,       ///< the file was read (some of its lines may be damaged)
        Missing,    ///< no journal: the pupil has played no series since journals are kept
        Unreadable, ///< the file is there but could not be read
        NoFileName, ///< the name may not name a file (safeNames): nothing is ever read
    };
    State state = State::Missing;
    int damaged = 0; ///< lines skipped as damaged
    QHash<int, CalculationAnswers> calculations;

    /// The calculation's answers; nullptr when the journal holds none.
    const CalculationAnswers *of(int numCalcul) const;
};

/// The journals of a class's pupils, each read the first time a view asks for it and kept for
/// the life of the window: opening the class report reads none, and a journal is summed up once,
/// its lines then let go (a class's year of lines would take tens of megabytes).
class ClassJournals {
  public:
    explicit ClassJournals(const TextFiles &files);

    /// The pupil's journal, read the first time; the reference holds for the life of this.
    const PupilJournal &pupil(const QString &name) const;
    /// True when the pupil's journal has been read already.
    bool isRead(const QString &name) const { return m_read.count(name) > 0; }

    /// One calculation over the pupils given (in class-list order), for the class's view.
    struct ClassView {
        QList<ClassRuleCount> rules;
        int wrongClicks = 0;
        int pupilsWithAnswers = 0; ///< pupils whose journal holds a series of the calculation
        QStringList unreadable;    ///< pupils whose journal could not be read
        int damaged = 0;           ///< damaged lines skipped, all those journals together
    };
    ClassView calculation(const QStringList &pupils, int numCalcul) const;

  private:
    PupilJournal readJournal(const QString &name) const;

    const TextFiles &m_files;
    /// A map, not a hash: a journal stays where it is when others are read.
    mutable std::map<QString, PupilJournal> m_read;
};
