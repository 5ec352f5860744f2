// SPDX-License-Identifier: GPL-3.0-or-later
#include "mistakes_return.h"

#include "random_source.h"
#include "review_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mistakesReturn {

namespace {

/// One question's story in the journal: the miss that keeps it due and the days it was right since.
struct Story {
    QDate dueSince; ///< the first miss since the question was last known; invalid: not due
    const JournalLine *lastMiss = nullptr;
    QSet<QDate> rightDays;
    QHash<QString, QString> rules; ///< the rule behind each wrong caption clicked
};

/// A click on a question the pupil has already answered wrong in the same showing (a series or
/// review tries a question again until it is right) is no first try.
bool isFirstTry(const JournalLine &line, const JournalLine *previous)
{
    if (line.nbRep == 1 || !previous)
        return true;
    return previous->right || previous->question != line.question || previous->numCalcul != line.numCalcul ||
           answerJournal::isSeries(previous->type) != answerJournal::isSeries(line.type);
}

/// Draws one of the first `left` places of pool, and takes it out.
int takeDrawn(QList<int> &pool, RandomSource &random)
{
    const auto left = pool.size();
    const auto drawn = static_cast<qsizetype>(std::floor(random.next() * static_cast<double>(left)));
    return pool.takeAt(std::clamp<qsizetype>(drawn, 0, left - 1));
}

bool isNegative(const QString &caption)
{
    const QString text = caption.trimmed();
    return text.startsWith(u'-') || text.startsWith(QChar(0x2212));
}

} // namespace

bool soundProposals(const std::array<QString, 5> &captions, const QString &rightCaption)
{
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (captions[i].trimmed().isEmpty() || isNegative(captions[i]))
            return false;
        for (std::size_t j = i + 1; j < captions.size(); ++j)
            if (captions[i] == captions[j])
                return false;
    }
    return std::find(captions.begin(), captions.end(), rightCaption) != captions.end();
}

QList<DueQuestion> dueQuestions(const QList<JournalLine> &lines, int numCalcul, const QDate &today)
{
    QHash<QString, Story> stories;
    QStringList order; // each question's text once, by its first line
    const JournalLine *previous = nullptr;
    for (const JournalLine &line : lines) {
        const bool firstTry = isFirstTry(line, previous);
        previous = &line;
        if (line.numCalcul != numCalcul)
            continue;
        auto story = stories.find(line.question);
        if (story == stories.end()) {
            story = stories.insert(line.question, Story{});
            order.append(line.question);
        }
        const QDate day = line.when.date();
        if (!line.right && !line.rule.isEmpty())
            story->rules.insert(line.clicked, line.rule);
        if (!line.right && answerJournal::isSeries(line.type)) {
            if (!story->dueSince.isValid())
                story->dueSince = day;
            story->lastMiss = &line;
            story->rightDays.clear();
        } else if (line.right && firstTry && story->dueSince.isValid()) {
            story->rightDays.insert(day);
            if (story->rightDays.size() >= kRightDays) {
                story->dueSince = QDate();
                story->rightDays.clear();
            }
        }
    }

    QList<DueQuestion> due;
    for (const QString &text : std::as_const(order)) {
        const Story &story = *stories.constFind(text);
        // A question first missed today waits for another day.
        if (!story.dueSince.isValid() || story.dueSince >= today || !story.lastMiss)
            continue;
        const JournalLine &miss = *story.lastMiss;
        if (!soundProposals(miss.captions, miss.rightCaption))
            continue;
        DueQuestion item;
        item.dueSince = story.dueSince;
        Question &q = item.question;
        q.calculation = miss.question;
        q.captions = miss.captions;
        for (std::size_t b = 0; b < q.captions.size(); ++b) {
            if (q.captions[b] == miss.rightCaption)
                q.rightButton = static_cast<int>(b) + 1;
            else
                q.rules[b] = story.rules.value(q.captions[b]);
        }
        q.rightText = miss.rightCaption;
        bool whole = false;
        q.rightNumber = miss.rightCaption.toLongLong(&whole);
        q.decimal = !whole;
        due.append(item);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const DueQuestion &a, const DueQuestion &b) { return a.dueSince < b.dueSince; });
    return due;
}

QMap<int, Question> plan(const QList<DueQuestion> &due, RandomSource &random)
{
    const int count = static_cast<int>(std::min<qsizetype>(kMaxPerSeries, due.size()));
    // The numbers first, then the questions, then each one's new order.
    QList<int> numbers;
    for (int n = 1; n <= kLastNumber; ++n)
        numbers.append(n);
    QList<int> drawnNumbers;
    for (int i = 0; i < count; ++i)
        drawnNumbers.append(takeDrawn(numbers, random));
    QList<int> questions;
    for (int i = 0; i < due.size(); ++i)
        questions.append(i);
    QList<int> drawnQuestions;
    for (int i = 0; i < count; ++i)
        drawnQuestions.append(takeDrawn(questions, random));
    QMap<int, Question> chosen;
    for (int i = 0; i < count; ++i)
        chosen.insert(drawnNumbers.at(i),
                      mistakesReview::reordered(due.at(drawnQuestions.at(i)).question, random));
    return chosen;
}

} // namespace mistakesReturn
