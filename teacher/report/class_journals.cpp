// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_journals.h"

#include "answer_journal.h"
#include "text_files.h"
#include "working_folder.h"

#include <QFile>
#include <QSet>

// Points into calculations, so the pointer holds only while that hash is unchanged; nullptr when
// the journal has no such calculation.
const CalculationAnswers *PupilJournal::of(int numCalcul) const
{
    const auto found = calculations.constFind(numCalcul);
    return found == calculations.cend() ? nullptr : &found.value();
}

ClassJournals::ClassJournals(const TextFiles &files) : m_files(files) {}

// Every outcome is cached, failures included, so a missing or unreadable journal is not tried
// again by this object; std::map nodes never move on insertion, so references returned earlier
// stay valid.
const PupilJournal &ClassJournals::pupil(const QString &name) const
{
    auto found = m_read.find(name);
    if (found == m_read.end())
        found = m_read.emplace(name, readJournal(name)).first;
    return found->second;
}

// The cheapest checks come first: an unusable name never reaches the disk. A read error shows only
// in file.error() after readAll, so it is tested then and the parsed contents are dropped. Only
// the per-calculation sums are kept, not the lines.
PupilJournal ClassJournals::readJournal(const QString &name) const
{
    PupilJournal journal;
    const std::optional<QString> fileName = workingFolder::journal(m_files, name);
    if (!fileName) {
        journal.state = PupilJournal::State::NoFileName;
        return journal;
    }
    QFile file(m_files.path(*fileName));
    if (!file.exists()) {
        journal.state = PupilJournal::State::Missing;
        return journal;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        journal.state = PupilJournal::State::Unreadable;
        return journal;
    }
    const answerJournal::Contents contents = answerJournal::read(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        journal.state = PupilJournal::State::Unreadable;
        return journal;
    }
    journal.state = PupilJournal::State::Read;
    journal.damaged = contents.damaged;
    journal.calculations = answersByCalculation(contents.lines);
    return journal;
}

ClassJournals::ClassView ClassJournals::calculation(const QStringList &pupils, int numCalcul) const
{
    ClassView view;
    QList<PupilRules> rules;
    QSet<QString> seen;
    for (const QString &name : pupils) {
        // A name listed twice is one pupil, one journal.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const PupilJournal &journal = pupil(name);
        if (journal.state == PupilJournal::State::Unreadable)
            view.unreadable.append(name);
        // Damaged lines count for every distinct pupil read, including one with no series of this
        // calculation.
        view.damaged += journal.damaged;
        const CalculationAnswers *answers = journal.of(numCalcul);
        if (!answers || answers->questions == 0)
            continue;
        ++view.pupilsWithAnswers;
        for (const RuleCount &r : answers->rules)
            view.wrongClicks += r.count;
        rules.append({name, answers->rules});
    }
    view.rules = classRuleCounts(rules);
    return view;
}
