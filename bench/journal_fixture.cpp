// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal_fixture.h"

#include "answer_journal.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>

namespace {

// Indexed by rule: response() clicks proposals[rule + 1], and kRules[k] is how that proposal
// derives from the answer (+10, -1, ×10, +1).
const QString kRules[] = {QStringLiteral("+ 10"), QStringLiteral("- 1"), QStringLiteral("x 10"),
                          QStringLiteral("+ 1")};

JournalLine response(int numCalcul, int nbRep, int a, bool right, int rule, const QDateTime &when,
                     const QString &type)
{
    const int answer = a + 9;
    const int proposals[] = {answer, answer + 10, answer - 1, answer * 10, answer + 1};
    JournalLine l;
    l.when = when;
    l.numCalcul = numCalcul;
    l.nbRep = nbRep;
    l.question = QStringLiteral("%1 + 9").arg(a);
    for (int i = 0; i < 5; ++i)
        l.captions[i] = QString::number(proposals[(i + a) % 5]);
    l.rightCaption = QString::number(answer);
    l.clicked = right ? l.rightCaption : QString::number(proposals[rule + 1]);
    l.right = right;
    l.rule = right ? QString() : kRules[rule];
    l.millis = 1500 + (a * 37) % 4000;
    l.type = type;
    return l;
}

} // namespace

qint64 fillClassJournals(const QString &dossier, const ClassSize &taille)
{
    // Returns -1 before writing any journal when the journal folder cannot be made.
    if (!QDir(dossier).mkpath(workingFolder::journalFolder()))
        return -1;
    qint64 total = 0;
    for (int p = 0; p < taille.eleves; ++p) {
        QList<JournalLine> lines;
        // Every pupil starts at the same morning; an answer adds 3 s, a review answer 2 s, and a
        // series 10 minutes, so times within a file only increase.
        QDateTime clock(QDate(2026, 9, 1), QTime(9, 0));
        int r = p;
        for (int s = 0; s < taille.seriesParCalcul; ++s) {
            for (int c = 1; c <= taille.calculs; ++c) {
                QList<int> missed;
                int nbRep = 0;
                // A series ends at 20 responses, wrong clicks included, so a question cut off at
                // the 20th response has no right click.
                while (nbRep < 20) {
                    // r advances once per question, and a runs from 10 to 98.
                    const int a = 10 + (++r * 7) % 89;
                    // About one question in nine is missed, once or twice before the right click.
                    int wrong = r % 9 == 0 ? 1 + r % 2 : 0;
                    if (wrong)
                        missed << a;
                    for (; wrong > 0 && nbRep < 20; --wrong) {
                        clock = clock.addSecs(3);
                        // The rule is (r + wrong) % 4, and wrong counts down, so the two wrong
                        // clicks on one question use different rules.
                        lines << response(c, ++nbRep, a, false, (r + wrong) % 4, clock,
                                          answerJournal::kSeries);
                    }
                    if (nbRep < 20) {
                        clock = clock.addSecs(3);
                        lines << response(c, ++nbRep, a, true, 0, clock, answerJournal::kSeries);
                    }
                }
                // The review writes one right line per missed question, ranked from 1; a series
                // with no missed question gets no review.
                int rank = 0;
                for (int a : std::as_const(missed)) {
                    clock = clock.addSecs(2);
                    lines << response(c, ++rank, a, true, 0, clock, answerJournal::kReview);
                }
                clock = clock.addSecs(600);
            }
        }
        QFile file(
            QDir(dossier).filePath(workingFolder::journalFolder() +
                                   QStringLiteral("/Élève %1.csv").arg(p + 1, 2, 10, QLatin1Char('0'))));
        // Each file starts with fileStart() and is written whole. A failed open or write returns
        // -1 and leaves the earlier pupils' journals in place.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(answerJournal::fileStart() + answerJournal::text(lines)) < 0)
            return -1;
        total += lines.size();
    }
    return total;
}
