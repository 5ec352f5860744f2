// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_texts.h"

#include <QStringList>

#include <cmath>

namespace errorTexts {
namespace {

// Three spaces that set a detail's sub-lines under their heading line.
const QString kIndent = QStringLiteral("   ");

/// French takes the singular below two: "0 question", "1 question", "2 questions".
QString plural(int n, const QString &one, const QString &many)
{
    return QString::number(n) + u' ' + (n < 2 ? one : many);
}

QString damagedLines(int n)
{
    // Only 1 is singular here. Callers pass n only when damaged lines exist, so 0 never arrives.
    return n == 1 ? QStringLiteral("1 ligne abîmée du journal n'a pas été comptée.")
                  : QStringLiteral("%1 lignes abîmées du journal n'ont pas été comptées.").arg(n);
}

/// The share in whole percent, halves to even as every rounding of the program.
qint64 percent(int part, int whole)
{
    // Callers reach this only with whole above zero, because pupilDetail() and tooltipLines()
    // check questions first. For example, 7 of 8 gives 87.5, rounded to 88, and 1 of 8 gives 12.5,
    // rounded to 12.
    return std::llrint(100.0 * part / whole);
}

// Shared by the pupil's detail and the tooltip, so both word the first-try share the same way.
QString firstTry(const CalculationAnswers &a)
{
    return QStringLiteral("Juste du premier coup : %1 sur %2 (%3 %)")
        .arg(plural(a.firstTryRight, QStringLiteral("question"), QStringLiteral("questions")))
        .arg(a.questions)
        .arg(percent(a.firstTryRight, a.questions));
}

} // namespace

QString ruleName(const QString &rule)
{
    return rule.isEmpty() ? QStringLiteral("règle non notée") : rule;
}

QString ruleCount(const RuleCount &count)
{
    return QStringLiteral("%1 : %2 fois").arg(ruleName(count.rule)).arg(count.count);
}

// For example, "? + 9 = 54" with caption "45" gives "? + 9 = 54 (réponse 45)", while "45 + 9" with
// "54" gives "45 + 9 = 54".
QString missedQuestion(const MissedQuestion &missed)
{
    // A question that holds its own "=" ("? + 9 = 54") takes the answer after it.
    QString text = missed.question.contains(u'=')
                       ? QStringLiteral("%1 (réponse %2)").arg(missed.question, missed.rightCaption)
                       : QStringLiteral("%1 = %2").arg(missed.question, missed.rightCaption);
    // Appends the wrong clicks in their order, the first after " — cliqué " and each later one
    // after ", puis ". With no click, the text ends at the answer.
    for (qsizetype i = 0; i < missed.clicks.size(); ++i) {
        const WrongClick &c = missed.clicks.at(i);
        text += (i == 0 ? QStringLiteral(" — cliqué ") : QStringLiteral(", puis "));
        text += QStringLiteral("%1 (%2)").arg(c.clicked, ruleName(c.rule));
    }
    return text;
}

QString seconds(qint64 millis)
{
    // Rounds to the nearest tenth first, then splits that into whole seconds and the tenth. 3449
    // ms gives 34 tenths, "3,4 s", and 3460 ms gives 35, "3,5 s".
    const qint64 tenths = std::llrint(millis / 100.0);
    return QStringLiteral("%1,%2 s").arg(tenths / 10).arg(tenths % 10);
}

QString pupilDetail(const QString &pupil, int numCalcul, const PupilJournal &journal)
{
    // Every state other than Read ends with one sentence and no further line.
    switch (journal.state) {
    case PupilJournal::State::NoFileName:
        return QStringLiteral("Le nom « %1 » ne peut pas être celui d'un fichier : "
                              "ses réponses ne sont pas gardées.")
            .arg(pupil);
    case PupilJournal::State::Missing:
        return QStringLiteral("%1 n'a pas de journal des réponses : aucune série jouée depuis que "
                              "le programme garde chaque réponse.")
            .arg(pupil);
    case PupilJournal::State::Unreadable:
        return QStringLiteral("Le journal des réponses de %1 n'a pas pu être lu.").arg(pupil);
    case PupilJournal::State::Read:
        break;
    }
    QStringList lines;
    const CalculationAnswers *a = journal.of(numCalcul);
    // Compact: the view beside the chart shows about fifteen lines without scrolling.
    lines << QStringLiteral("%1 au calcul %2, dans ses séries (les révisions à part, en bas)")
                 .arg(pupil)
                 .arg(numCalcul);
    // A missing entry and an entry with neither series questions nor review questions get the same
    // words.
    if (!a || (a->questions == 0 && a->reviewQuestions == 0)) {
        lines << QStringLiteral("Le journal ne garde aucune série de ce calcul.");
    } else {
        // Runs only when there are series questions, which also keeps percent() from dividing by
        // zero. An absent median shows as "0,0 s".
        if (a->questions > 0) {
            lines << firstTry(*a);
            lines << QStringLiteral("Temps médian de réponse : ") + seconds(a->medianMillis.value_or(0));
        }
        if (a->rules.isEmpty()) {
            lines << QStringLiteral("Aucune mauvaise réponse.");
        } else {
            lines << QStringLiteral("Mauvaises réponses, par règle :");
            for (const RuleCount &r : a->rules)
                lines << kIndent + ruleCount(r);
            // One missed question takes the singular wording; any other count is given as a
            // number.
            lines << (a->lastMissed.size() == 1
                          ? QStringLiteral("La dernière question manquée :")
                          : QStringLiteral("Les %1 dernières questions manquées, la plus récente d'abord :")
                                .arg(a->lastMissed.size()));
            for (const MissedQuestion &m : a->lastMissed)
                lines << kIndent + missedQuestion(m);
        }
        lines << (a->reviewQuestions == 0
                      ? QStringLiteral("Révisions : aucune.")
                      : QStringLiteral("Révisions : %1, %2 du premier coup.")
                            .arg(plural(a->reviewQuestions, QStringLiteral("question revue"),
                                        QStringLiteral("questions revues")))
                            .arg(plural(a->reviewFirstTryRight, QStringLiteral("juste"),
                                        QStringLiteral("justes"))));
    }
    // In every Read case, the damaged-line count comes last, after whichever lines came before.
    if (journal.damaged > 0)
        lines << damagedLines(journal.damaged);
    return lines.join(u'\n');
}

QString classDetail(int numCalcul, const QString &title, const ClassJournals::ClassView &view)
{
    QStringList lines;
    // An empty title adds nothing, so the heading reads "Calcul 12 : …". A title adds ", " and the
    // title after the number.
    lines << QStringLiteral("Calcul %1%2 : les mauvaises réponses de la classe")
                 .arg(numCalcul)
                 .arg(title.isEmpty() ? QString() : QStringLiteral(", ") + title);
    if (view.pupilsWithAnswers == 0) {
        lines << QStringLiteral("Aucun journal d'élève ne garde de série de ce calcul.");
    } else {
        lines << plural(view.pupilsWithAnswers, QStringLiteral("élève a joué ce calcul"),
                        QStringLiteral("élèves ont joué ce calcul")) +
                     QStringLiteral(" (les révisions ne comptent pas). ") +
                     (view.rules.isEmpty() ? QStringLiteral("Aucune mauvaise réponse.")
                                           : QStringLiteral("Chaque règle, et qui l'a le plus cliquée :"));
        for (const ClassRuleCount &r : view.rules) {
            QStringList eleves;
            for (const PupilCount &p : r.pupils)
                eleves << QStringLiteral("%1 (%2)").arg(p.pupil).arg(p.count);
            // Builds a RuleCount from the rule's text and class count so the wording matches the
            // pupil's detail. The pupils follow in the order the view lists them, each with their
            // own count.
            lines << kIndent + ruleCount({r.rule, r.count}) + QStringLiteral(" — surtout ") +
                         eleves.join(QStringLiteral(", "));
        }
    }
    // Names unreadable journals even when no pupil has answers, so a short count comes with its
    // cause.
    if (!view.unreadable.isEmpty())
        lines << QStringLiteral("Journal illisible, non compté : ") +
                     view.unreadable.join(QStringLiteral(", "));
    if (view.damaged > 0)
        lines << damagedLines(view.damaged);
    return lines.join(u'\n');
}

QString tooltipLines(const CalculationAnswers *answers)
{
    // Returns an empty string so that a cell with no series gains no line and percent() never
    // divides by zero.
    if (!answers || answers->questions == 0)
        return {};
    return firstTry(*answers) + QStringLiteral("\nTemps médian de réponse : ") +
           seconds(answers->medianMillis.value_or(0));
}

} // namespace errorTexts
