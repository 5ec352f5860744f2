// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_statistics.h"

#include <algorithm>

namespace {

/// A calculation's answers while the lines are read.
struct Tally {
    CalculationAnswers answers;
    QList<qint64> firstMillis;
    QHash<QString, int> rules;
    QList<MissedQuestion> missed;
};

/// True when the line answers the same question as the one before it: the previous response was
/// wrong, the next one came on the same calculation and question, in the same kind of line, at
/// the next rank. Anything else starts a question (a new series starts its ranks at 1 again).
bool sameQuestion(const JournalLine &previous, const JournalLine &line)
{
    return !previous.right && previous.numCalcul == line.numCalcul && previous.type == line.type &&
           previous.question == line.question && line.nbRep == previous.nbRep + 1;
}

QList<RuleCount> sortedRules(const QHash<QString, int> &counts)
{
    QList<RuleCount> rules;
    rules.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rules.append({it.key(), it.value()});
    std::sort(rules.begin(), rules.end(), [](const RuleCount &a, const RuleCount &b) {
        return a.count != b.count ? a.count > b.count : a.rule < b.rule;
    });
    return rules;
}

std::optional<qint64> median(QList<qint64> values)
{
    if (values.isEmpty())
        return std::nullopt;
    const qsizetype middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const qint64 high = values.at(middle);
    if (values.size() % 2 == 1)
        return high;
    const qint64 low = *std::max_element(values.begin(), values.begin() + middle);
    return (low + high) / 2;
}

} // namespace

QHash<int, CalculationAnswers> answersByCalculation(const QList<JournalLine> &lines)
{
    QHash<int, Tally> tallies;
    const JournalLine *previous = nullptr;
    for (const JournalLine &line : lines) {
        Tally &t = tallies[line.numCalcul];
        const bool review = line.type == answerJournal::kReview;
        const bool newQuestion = !previous || !sameQuestion(*previous, line);
        previous = &line;
        if (review) {
            if (newQuestion) {
                ++t.answers.reviewQuestions;
                t.answers.reviewFirstTryRight += line.right ? 1 : 0;
            }
            continue;
        }
        if (newQuestion) {
            ++t.answers.questions;
            t.answers.firstTryRight += line.right ? 1 : 0;
            t.firstMillis.append(line.millis);
        }
        if (line.right)
            continue;
        ++t.rules[line.rule];
        if (newQuestion || t.missed.isEmpty())
            t.missed.append({line.when, line.question, line.rightCaption, {}});
        t.missed.last().when = line.when;
        t.missed.last().clicks.append({line.clicked, line.rule});
    }

    QHash<int, CalculationAnswers> result;
    result.reserve(tallies.size());
    for (auto it = tallies.begin(); it != tallies.end(); ++it) {
        Tally &t = it.value();
        CalculationAnswers &a = t.answers;
        a.medianMillis = median(t.firstMillis);
        a.rules = sortedRules(t.rules);
        // Latest first by the clock: a journal kept waiting on the computer is appended later
        // than the series played since.
        std::stable_sort(t.missed.begin(), t.missed.end(),
                         [](const MissedQuestion &x, const MissedQuestion &y) { return x.when < y.when; });
        const qsizetype from = std::max<qsizetype>(0, t.missed.size() - kLastMissedShown);
        for (qsizetype i = t.missed.size() - 1; i >= from; --i)
            a.lastMissed.append(std::move(t.missed[i]));
        result.insert(it.key(), std::move(a));
    }
    return result;
}

QList<ClassRuleCount> classRuleCounts(const QList<PupilRules> &pupils)
{
    QHash<QString, qsizetype> place;
    QList<ClassRuleCount> rules;
    for (const PupilRules &p : pupils) {
        for (const RuleCount &r : p.rules) {
            qsizetype at = place.value(r.rule, -1);
            if (at < 0) {
                at = rules.size();
                place.insert(r.rule, at);
                rules.append({r.rule, 0, {}});
            }
            ClassRuleCount &c = rules[at];
            c.count += r.count;
            c.pupils.append({p.pupil, r.count});
        }
    }
    for (ClassRuleCount &c : rules) {
        // Stable: pupils of equal counts stay in class-list order.
        std::stable_sort(c.pupils.begin(), c.pupils.end(),
                         [](const PupilCount &a, const PupilCount &b) { return a.count > b.count; });
        if (c.pupils.size() > kTopPupilsShown)
            c.pupils.resize(kTopPupilsShown);
    }
    std::stable_sort(rules.begin(), rules.end(), [](const ClassRuleCount &a, const ClassRuleCount &b) {
        return a.count != b.count ? a.count > b.count : a.rule < b.rule;
    });
    return rules;
}
