// SPDX-License-Identifier: GPL-3.0-or-later
#include "description_check.h"

#include "every_draw.h"
#include "kind_code.h"
#include "number_forms.h"
#include "question_generator.h"
#include "random_source.h"
#include "text_files.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

/// True when the text, read as a number, holds at least one digit.
bool holdsNumber(QStringView text)
{
    return numberReading::lenient(text).hasDigits;
}

bool divides(QChar op)
{
    // Every first character other than +, - and x counts as a division, so ":" and any unknown
    // operator are checked for a zero divisor.
    return op != u'+' && op != u'-' && op != u'x';
}

QStringView numberPart(QStringView text)
{
    // Skips the operator and its separator: "+ 9" gives "9", and a text of two characters or fewer
    // gives an empty view.
    return text.mid(qMin<qsizetype>(2, text.size()));
}

/// A lettered code, or a generic one with a number part: what the generator can work with.
bool holdsKindCode(const QString &code)
{
    // A generic code needs at least three characters, so that an operator, a separator and one
    // digit can be there.
    return isLetteredKind(code) || (code.size() >= 3 && holdsNumber(numberPart(code)));
}

/// False when the code is not a generic code at all (then its rules mean nothing either).
bool checkKindCode(const QString &code, QList<DescriptionProblem> &problems)
{
    // Returns true even after a non-whole or zero-divisor complaint, since the code is still
    // generic and its rules are worth checking. Only an empty or unrecognised code returns false,
    // and a lettered code needs no further check.
    const int line = DescriptionLine::KindCode;
    if (isLetteredKind(code))
        return true;
    if (code.isEmpty()) {
        problems.append({line, QStringLiteral("le code de calcul est vide.")});
        return false;
    }
    if (!holdsKindCode(code)) {
        problems.append(
            {line, QStringLiteral("le code de calcul %1 n'est pas reconnu : il faut un des codes "
                                  "à lettre ou un opérateur, un séparateur et un nombre (\"+ 9\").")
                       .arg(quoted(code))});
        return false;
    }
    const Decimal v = readNumber(numberPart(code));
    if (!v.isWhole()) {
        problems.append(
            {line, QStringLiteral("le nombre du code de calcul %1 n'est pas entier.").arg(quoted(code))});
    } else if (divides(code.at(0)) && v.toWhole() == 0) {
        problems.append({line, QStringLiteral("le code de calcul %1 divise par zéro.").arg(quoted(code))});
    }
    return true;
}

// Each problem goes on the rule's own line, 14 to 17. A rule gets at most one problem, since every
// branch that reports returns or ends the checks.
void checkRule(int index, const QString &rule, const QString &code, QList<DescriptionProblem> &problems)
{
    const int line = DescriptionLine::FirstWrongRule + index;
    const QString name = QStringLiteral("la règle %1 %2").arg(index + 1).arg(quoted(rule));
    if (rule.size() < 2) {
        problems.append({line, name + QStringLiteral(" n'a pas de nombre.")});
        return;
    }
    // A divisor whose nearest whole number is 0, such as the one in ": 0", is reported here.
    if (divides(rule.at(0)) && readNumber(numberPart(rule)).toWhole() == 0) {
        problems.append({line, name + QStringLiteral(" divise par zéro.")});
        return;
    }
    // Only a rule that repeats the kind code and goes on, like "+ 9 + 1" for the code "+ 9", has a
    // second operation to check. A rule equal to the code, or one not starting with it, stops
    // here.
    if (rule.size() <= code.size() || !rule.startsWith(code))
        return;
    QStringView t = QStringView(rule).mid(code.size());
    if (t.startsWith(u' '))
        t = t.mid(1);
    // The tail is what follows the code and one optional blank. An empty tail, as in "+ 9 " for
    // the code "+ 9", holds no operation.
    if (t.isEmpty()) {
        problems.append({line, name + QStringLiteral(" n'a rien après le code de calcul.")});
    } else if (t.at(0).unicode() < u'0' && t.at(0) != u'+' && t.at(0) != u'-' &&
               readNumber(numberPart(t)).toWhole() == 0) {
        problems.append({line, name + QStringLiteral(" divise par zéro.")});
    }
}

/// Draws that give chosen outcomes: the main operand and the five small draws from a script,
/// every later draw its largest outcome (so the redraws of "- e" and "- g" end at once).
class ChosenDraws final : public Draws {
  public:
    explicit ChosenDraws(std::array<qint64, 6> script) : m_script(script) {}
    // The six scripted outcomes come first, in call order. After them each draw takes floor(m) - 1
    // for a whole m and floor(m) otherwise, never below 0: m = 5 gives 4, m = 4.5 gives 4, m = 0
    // gives 0.
    qint64 floorTimes(Decimal m) override
    {
        if (m_next < m_script.size())
            return m_script[m_next++];
        return qMax<qint64>(0, m.isWhole() ? m.floor() - 1 : m.floor());
    }

  private:
    std::array<qint64, 6> m_script;
    std::size_t m_next = 0;
};

/// Every whole number of a question grows or shrinks with the main operand when the small draws
/// are fixed, so its extremes come from the smallest and the largest main operand: the check
/// runs those two against every combination of the five small draws.
std::optional<DescriptionProblem> checkIntegerRange(const Description &description, OperandRange range)
{
    QuestionGenerator generator{QLocale::c()};
    // Tries at most 2 × 9 × 2 × 3 × 9 × 9 = 8748 questions: both ends of the range, each against
    // every script of small draws. The first question leaving the allowed span ends the search.
    for (const qint64 N : {range.low, range.high}) {
        for (qint64 d1 = 0; d1 < 9; ++d1)
            for (qint64 s = 0; s < 2; ++s)
                for (qint64 p = 0; p < 3; ++p)
                    for (qint64 d2 = 0; d2 < 9; ++d2)
                        for (qint64 d3 = 0; d3 < 9; ++d3) {
                            // The scripted main-operand outcome is N - 1 for each end N of the
                            // range.
                            ChosenDraws draws({N - 1, d1, s, p, d2, d3});
                            IntegerSpan span;
                            const Question question = generator.generate(description, draws, &span);
                            if (span.min >= SmallestInteger && span.max <= LargestInteger)
                                continue;
                            // The reported number is the low extreme when it falls below
                            // SmallestInteger, else the high one.
                            const qint64 culprit = span.min < SmallestInteger ? span.min : span.max;
                            return DescriptionProblem{
                                DescriptionLine::UpperBound,
                                QStringLiteral("avec ces bornes, le calcul %1 mène au nombre %2, hors des "
                                               "limites de -32768 à 32767.")
                                    .arg(quoted(question.calculation))
                                    .arg(culprit)};
                        }
    }
    return std::nullopt;
}

/// A number shown on a button, with the calculation it belongs to: « 96 pour « 87 + 9 » ».
struct Example {
    QString caption;
    QString calculation;

    QString text() const { return QStringLiteral("%1 pour « %2 »").arg(caption, calculation.trimmed()); }
};

QString ruleName(int index, const Description &description)
{
    return QStringLiteral("la règle %1 %2").arg(index + 1).arg(quoted(description.wrongRules[index]));
}

// How lines look, to find where a shifted file leaves the layout of the shipped files: a caption
// line ("Règle :"), the value after it and a blank line after that.
enum class LineLook { Blank, Caption, Text };

// Trimming makes a line of spaces Blank, and lets a caption end in ":" followed by spaces.
LineLook lookOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return LineLook::Blank;
    return trimmed.endsWith(u':') ? LineLook::Caption : LineLook::Text;
}

/// How well a line of the file fits line `expected` (1 to 23) of the layout: 2 when it looks as
/// it should, 1 for text where a caption should be (any text may be there), else 0.
int fit(LineLook look, int expected)
{
    static const QList<int> blanks{3, 6, 9, 12, 18, 21};
    static const QList<int> captions{1, 4, 7, 10, 13, 19, 22};
    if (expected < 1 || expected > DescriptionLineCount)
        return 0;
    if (blanks.contains(expected))
        return look == LineLook::Blank ? 2 : 0;
    if (captions.contains(expected))
        return look == LineLook::Caption ? 2 : look == LineLook::Text ? 1 : 0;
    return look == LineLook::Text ? 2 : look == LineLook::Caption ? 1 : 0;
}

/// How well the file fits the layout when `shift` lines are extra (shift > 0) or missing
/// (shift < 0) just before line `place`: lines before it stay, lines from it on move.
int layoutFit(const QList<LineLook> &looks, int shift, int place)
{
    int total = 0;
    for (int line = 1; line <= looks.size(); ++line) {
        if (line < place)
            total += fit(looks[line - 1], line);
        else if (shift < 0 || line >= place + shift)
            total += fit(looks[line - 1], line - shift);
    }
    return total;
}

/// "la ligne 5", "la ligne 5 ou la ligne 6", "l'une des lignes 4 à 7".
QString oneOfLines(int first, int last)
{
    if (first == last)
        return QStringLiteral("la ligne %1").arg(first);
    if (last == first + 1)
        return QStringLiteral("la ligne %1 ou la ligne %2").arg(first).arg(last);
    return QStringLiteral("l'une des lignes %1 à %2").arg(first).arg(last);
}

/// Where `count` extra lines are (among lines first to last), or missing lines would go (just
/// before a line from first to last).
QString wherePhrase(int shift, int first, int last)
{
    // For one place, several extra lines are lines first to first + shift - 1. For several places
    // the span runs to last + shift - 1, so shift 2 with places 5 to 7 gives "parmi les lignes 5 à
    // 8".
    if (shift > 0) {
        if (shift == 1)
            return oneOfLines(first, last);
        if (first == last)
            return QStringLiteral("les lignes %1 à %2").arg(first).arg(first + shift - 1);
        return QStringLiteral("parmi les lignes %1 à %2").arg(first).arg(last + shift - 1);
    }
    if (first == last)
        return first == 1 ? QStringLiteral("au début du fichier")
                          : QStringLiteral("entre la ligne %1 et la ligne %2").arg(first - 1).arg(first);
    return QStringLiteral("entre la ligne %1 et la ligne %2").arg(qMax(1, first - 1)).arg(last);
}

/// A share in French: « 31 % », « 3,5 % », « 0,012 % », or « une question sur 2 millions » when
/// it is too small for a percentage to mean much.
QString shareText(double share)
{
    // 0.25 gives 25 %, 0.035 gives 3,5 %, 0.00012 gives 0,012 %, and 5e-7 gives « une question sur
    // 2 millions ». A share from 0.995 up to just below 1 reads « plus de 99 % » instead of
    // rounding to 100 %.
    const QLocale french(QLocale::French, QLocale::France);
    const double percent = 100.0 * share;
    if (percent >= 99.5 && share < 1.0)
        return QStringLiteral("plus de 99 %");
    if (percent >= 10.0)
        return QStringLiteral("%1 %").arg(qRound(percent));
    if (percent >= 1.0)
        return QStringLiteral("%1 %").arg(french.toString(percent, 'f', 1));
    if (percent >= 0.01)
        return QStringLiteral("%1 %").arg(french.toString(percent, 'g', 2));
    // Reached only below 0.01 %, so oneIn is above 10000 here.
    const double oneIn = 1.0 / share;
    if (oneIn < 1e6)
        return QStringLiteral("une question sur %1").arg(french.toString(qRound64(oneIn)));
    if (oneIn < 1e9)
        return QStringLiteral("une question sur %1 millions").arg(french.toString(oneIn / 1e6, 'g', 2));
    return QStringLiteral("une question sur %1 milliards").arg(french.toString(oneIn / 1e9, 'g', 2));
}

/// « 3,8 - 3,4 » : 0,4 ; 10,4 ; 3,8 ; 1,4 ; -0,6
QString questionExample(const Question &q)
{
    return QStringLiteral("« %1 » : %2")
        .arg(q.calculation.trimmed(),
             QStringList(q.captions.begin(), q.captions.end()).join(QStringLiteral(" ; ")));
}

/// Draws walked one by one before a survey gives up the walk for a seeded sample.
constexpr qint64 WalkBudget = 400000;
// Each sampled question weighs 1 / SampleSize, so the shares add up to 1 as they do in the full
// walk.
constexpr qint64 SampleSize = 200000;

} // namespace

// Problems come in the order the checks run: the kind code, its four rules, then the bounds.
QList<DescriptionProblem> checkDescription(const Description &description)
{
    QList<DescriptionProblem> problems;
    const bool codeFormed = checkKindCode(description.kindCode, problems);
    // Rules are checked only for a generic code that is formed; a lettered code's rules are not
    // read here.
    if (codeFormed && !isLetteredKind(description.kindCode)) {
        for (int i = 0; i < 4; ++i)
            checkRule(i, description.wrongRules[i], description.kindCode, problems);
    }

    const std::optional<OperandRange> range =
        mainOperandRange(readNumber(description.lowerBound), readNumber(description.upperBound));
    if (!range) {
        problems.append({DescriptionLine::LowerBound,
                         QStringLiteral("aucun nombre ne peut être tiré entre la borne inférieure %1 "
                                        "(ligne 20) et la borne supérieure %2 (ligne 23).")
                             .arg(quoted(description.lowerBound), quoted(description.upperBound))});
    } else if (range->high > LargestInteger || range->low < SmallestInteger) {
        problems.append({DescriptionLine::UpperBound,
                         QStringLiteral("les bornes %1 et %2 permettent des nombres hors des limites de "
                                        "-32768 à 32767.")
                             .arg(quoted(description.lowerBound), quoted(description.upperBound))});
    } else if (problems.isEmpty()) {
        if (const auto problem = checkIntegerRange(description, *range))
            problems.append(*problem);
    }
    return problems;
}

namespace {
QList<DescriptionProblem> genericRuleWarnings(const Description &description);
} // namespace

// Each table name is matched against schoolLevelName of each level, so a name that is no level
// gives Unknown, as does any number outside 1 to 77.
SchoolLevel schoolLevelOfFile(int number)
{
    // The last column of the guide's table, file 1 to file 77 (tests/data checks it).
    static const char *const levels[77] = {
        "CP",  "CP",  "CP",  "CE1", "CE1", "CP",  "CP",  "CE1", "CE1", "CE1", "CE1", "CE2", "CE1",
        "CE1", "CE2", "CE2", "CM1", "CM1", "CE2", "CE2", "CM1", "CM1", "CM1", "CM1", "CM2", "CP",
        "CP",  "CP",  "CP",  "CE1", "CE1", "CE1", "CE2", "CE1", "CE1", "CE1", "CE2", "CE2", "CE2",
        "CM1", "CE2", "CE2", "CM1", "CM1", "CM2", "CE2", "CM1", "CE1", "CE2", "CM1", "CE2", "CE1",
        "CE2", "CM1", "CE2", "CM1", "CE2", "CM1", "CM1", "CM1", "CM1", "CM1", "CM1", "CM1", "CM2",
        "CM2", "CE1", "CE2", "CM1", "CM1", "CE2", "CM1", "CM1", "CM1", "CM1", "CM2", "CM2"};
    if (number < 1 || number > 77)
        return SchoolLevel::Unknown;
    const QLatin1StringView name(levels[number - 1]);
    for (SchoolLevel level :
         {SchoolLevel::CP, SchoolLevel::CE1, SchoolLevel::CE2, SchoolLevel::CM1, SchoolLevel::CM2})
        if (schoolLevelName(level) == name)
            return level;
    return SchoolLevel::Unknown;
}

QString schoolLevelName(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::Unknown:
        return QString();
    case SchoolLevel::CP:
        return QStringLiteral("CP");
    case SchoolLevel::CE1:
        return QStringLiteral("CE1");
    case SchoolLevel::CE2:
        return QStringLiteral("CE2");
    case SchoolLevel::CM1:
        return QStringLiteral("CM1");
    case SchoolLevel::CM2:
        return QStringLiteral("CM2");
    }
    return QString();
}

// Only CP, CE1 and CE2 have a usual largest answer. For CM1, CM2 and Unknown the survey counts no
// answer beyond it.
std::optional<qint64> usualLargestAnswer(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::CP:
        return 100;
    case SchoolLevel::CE1:
        return 1000;
    case SchoolLevel::CE2:
        return 10000;
    default:
        return std::nullopt;
    }
}

// Walks every combination of draws through EveryDraw, weighting each question by its draws. Past
// WalkBudget questions it starts over on SampleSize draws from a fixed seed, so one description
// always gives the same figures. A range that cannot be drawn returns the default survey.
DrawSurvey surveyDraws(const Description &description, std::optional<qint64> usualLargest)
{
    DrawSurvey survey;
    const std::optional<OperandRange> range =
        mainOperandRange(readNumber(description.lowerBound), readNumber(description.upperBound));
    if (!range)
        return survey;
    QuestionGenerator generator{QLocale(QLocale::French, QLocale::France)};
    double redrawn = 0, sound = 0, beyond = 0;
    // A question that is not sound adds its weight to redrawn; the first such question keeps its
    // fault and example. A sound question adds to beyond when its right value passes the usual
    // largest answer.
    const auto look = [&](const DrawnQuestion &drawn, double weight) {
        ++survey.draws;
        if (!drawn.sound()) {
            redrawn += weight;
            if (survey.firstFault == QuestionFault::None) {
                survey.firstFault = drawn.fault;
                survey.redrawnExample = questionExample(drawn.question);
            }
            return;
        }
        sound += weight;
        if (usualLargest && drawn.question.rightValue > Decimal::whole(*usualLargest)) {
            beyond += weight;
            if (survey.beyondExample.isEmpty())
                survey.beyondExample =
                    QStringLiteral("« %1 » = %2")
                        .arg(drawn.question.calculation.trimmed(), drawn.question.rightText);
        }
    };

    EveryDraw draws(drawPlanFor(description.kindCode), *range);
    bool walked = true;
    do {
        const DrawnQuestion drawn = generator.drawOnce(description, draws);
        look(drawn, draws.weight()); // the weight of the draws just made
        // Checked after the look, so the walk gives up at WalkBudget + 1 questions.
        if (survey.draws > WalkBudget) {
            walked = false;
            break;
        }
    } while (draws.advance());
    if (!walked) {
        // Everything the walk gathered is dropped, examples included, so the figures come from the
        // sample alone.
        survey = DrawSurvey{};
        survey.sampled = true;
        redrawn = sound = beyond = 0;
        SeededRandom random(28);
        RandomDraws randomDraws(random);
        for (qint64 i = 0; i < SampleSize; ++i)
            look(generator.drawOnce(description, randomDraws), 1.0 / SampleSize);
    }
    // A total of 0 leaves every share at 0. unsound is the redrawn share to the power MaxDraws,
    // counting the draws as independent tries, and beyondLevel is a share of sound questions only.
    const double total = redrawn + sound;
    survey.redrawn = total > 0 ? redrawn / total : 0;
    survey.unsound = std::pow(survey.redrawn, QuestionGenerator::MaxDraws);
    survey.beyondLevel = sound > 0 ? beyond / sound : 0;
    return survey;
}

// Warnings come in this order: rule warnings of a generic code, redraw shares, answers beyond the
// level, then bounds that change nothing.
QList<DescriptionProblem> descriptionWarnings(const Description &description, SchoolLevel level)
{
    QList<DescriptionProblem> warnings = genericRuleWarnings(description);
    const LetteredKind *kind = kindOf(description.kindCode);
    const DrawSurvey survey = surveyDraws(description, usualLargestAnswer(level));
    const QString sampled =
        survey.sampled ? QStringLiteral(" (sur %1 questions tirées au hasard)").arg(SampleSize) : QString();
    // A redrawn share of 1 means no sound question was drawn. That branch gives no average, since
    // 1 / (1 - share) would divide by zero.
    if (survey.redrawn >= 1.0) {
        warnings.append({DescriptionLine::KindCode,
                         QStringLiteral("aucune question tirée n'est juste%1 : %2, par exemple %3. "
                                        "« Jouer » refusera ce fichier.")
                             .arg(sampled, faultText(survey.firstFault), survey.redrawnExample)});
    } else if (survey.redrawn > 0) {
        // The average count of draws is 1 / (1 - share): a share of 0.5 gives « 2,00 ».
        warnings.append(
            {DescriptionLine::KindCode,
             QStringLiteral("%1 des questions tirées%2 sont tirées de nouveau par le programme, car %3, "
                            "par exemple %4 ; cela fait %5 tirages par question en moyenne.")
                 .arg(shareText(survey.redrawn), sampled, faultText(survey.firstFault), survey.redrawnExample,
                      QLocale(QLocale::French, QLocale::France)
                          .toString(1.0 / (1.0 - survey.redrawn), 'f', 2))});
        if (survey.unsound > TolerableUnsoundShare) {
            warnings.append(
                {DescriptionLine::KindCode,
                 QStringLiteral("même après %1 tirages, %2 reste fausse et s'affiche telle quelle ; "
                                "resserrez les bornes ou choisissez un autre type de calcul.")
                     .arg(QuestionGenerator::MaxDraws)
                     .arg(shareText(survey.unsound))});
        }
    }
    if (survey.beyondLevel > 0) {
        // beyondLevel is above 0 only when the survey got a usual largest answer, so the optional
        // holds a value here.
        const qint64 largest = *usualLargestAnswer(level);
        // Lowering the upper bound is advised unless the lettered kind draws its numbers without
        // the main operand.
        const QString advice =
            kind && !kind->plan.readsMainOperand
                ? QString()
                : QStringLiteral(" ; baissez la borne supérieure (ligne %1) si ce n'est pas voulu")
                      .arg(DescriptionLine::UpperBound);
        warnings.append(
            {DescriptionLine::UpperBound,
             QStringLiteral("%1 des bonnes réponses%2 dépassent %3, le plus grand nombre habituel en %4, "
                            "par exemple %5%6.")
                 .arg(shareText(survey.beyondLevel), sampled,
                      QLocale(QLocale::French, QLocale::France).toString(largest), schoolLevelName(level),
                      survey.beyondExample, advice)});
    }
    if (kind && !kind->plan.readsMainOperand) {
        warnings.append(
            {DescriptionLine::LowerBound,
             QStringLiteral("le code de calcul %1 tire ses nombres lui-même : les bornes des lignes "
                            "%2 et %3 ne changent rien aux questions.")
                 .arg(quoted(kind->code))
                 .arg(DescriptionLine::LowerBound)
                 .arg(DescriptionLine::UpperBound)});
    }
    return warnings;
}

namespace {

/// The warnings of a generic kind code's rules; none for a lettered code.
QList<DescriptionProblem> genericRuleWarnings(const Description &description)
{
    // Walks every draw with no budget, comparing captions as text in the C locale. Only the first
    // example of each fault is kept.
    if (isLetteredKind(description.kindCode))
        return {};
    const std::optional<OperandRange> range =
        mainOperandRange(readNumber(description.lowerBound), readNumber(description.upperBound));
    if (!range)
        return {};
    // The first example of each fault; proposals[0] is the right answer, proposals[i + 1] the
    // proposal of rule i (EveryDraw leaves the proposals in that order on the buttons).
    std::optional<Example> negativeResult;
    std::array<std::optional<Example>, 4> rightAnswer, negative;
    std::array<std::array<std::optional<Example>, 4>, 4> sameAs; // [later rule][earlier rule]
    QuestionGenerator generator{QLocale::c()};
    EveryDraw draws(drawPlanFor(description.kindCode), *range);
    const auto noteFirst = [](std::optional<Example> &slot, const Question &q, const QString &caption) {
        if (!slot)
            slot = Example{caption, q.calculation};
    };
    do {
        const Question q = generator.generate(description, draws);
        const std::array<QString, 5> &shown = q.captions;
        // A negative right answer is spotted by the leading minus of its caption.
        if (shown[0].startsWith(u'-'))
            noteFirst(negativeResult, q, shown[0]);
        for (int i = 0; i < 4; ++i) {
            const QString &proposal = shown[i + 1];
            if (proposal == shown[0])
                noteFirst(rightAnswer[i], q, proposal);
            else if (proposal.startsWith(u'-'))
                noteFirst(negative[i], q, proposal);
            for (int j = 0; j < i; ++j) {
                // Two rules both giving the right answer are left out here, since each is already
                // reported under rightAnswer.
                if (proposal == shown[j + 1] && proposal != shown[0])
                    noteFirst(sameAs[i][j], q, proposal);
            }
        }
    } while (draws.advance());

    QList<DescriptionProblem> warnings;
    if (negativeResult) {
        warnings.append({DescriptionLine::LowerBound,
                         QStringLiteral("le résultat peut être négatif : %1 ; relevez la borne inférieure.")
                             .arg(negativeResult->text())});
    }
    // For each rule the warnings come in this order: right answer repeated, same number as each
    // earlier rule, then negative number.
    for (int i = 0; i < 4; ++i) {
        const int line = DescriptionLine::FirstWrongRule + i;
        const QString rule = ruleName(i, description);
        if (rightAnswer[i]) {
            warnings.append({line, QStringLiteral("%1 peut donner la bonne réponse : %2, qui serait alors "
                                                  "sur deux boutons.")
                                       .arg(rule, rightAnswer[i]->text())});
        }
        for (int j = 0; j < i; ++j) {
            if (sameAs[i][j]) {
                warnings.append({line, QStringLiteral("%1 peut donner le même nombre que %2 : %3, qui "
                                                      "serait alors sur deux boutons.")
                                           .arg(rule, ruleName(j, description), sameAs[i][j]->text())});
            }
        }
        if (negative[i]) {
            warnings.append(
                {line,
                 QStringLiteral("%1 peut donner un nombre négatif : %2.").arg(rule, negative[i]->text())});
        }
    }
    return warnings;
}

} // namespace

std::optional<DescriptionProblem> checkEncoding(const QByteArray &bytes)
{
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (std::none_of(bytes.cbegin(), bytes.cend(), high))
        return std::nullopt; // plain ASCII reads the same in both
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // the decoder works when its result is taken
    // Bytes that are not valid UTF-8 are taken as the Windows-1252 the program reads, so no
    // problem is reported for them.
    if (utf8.hasError())
        return std::nullopt;

    // An accented letter as the program would show it, for the teacher to recognise; the
    // byte-order mark at the start, when there is one, shows nothing.
    const QByteArray bom("\xEF\xBB\xBF");
    const qsizetype from = bytes.startsWith(bom) ? bom.size() : 0;
    const auto first = std::find_if(bytes.cbegin() + from, bytes.cend(), high);
    QString example;
    int line = 1;
    if (first != bytes.cend()) {
        const qsizetype at = first - bytes.cbegin();
        qsizetype end = at + 1;
        // Extends the sequence over the continuation bytes (10xxxxxx) after the lead byte, so the
        // example shows one whole character. The line is the count of newlines before it plus one.
        while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            ++end;
        const QByteArray sequence = bytes.mid(at, end - at);
        line = int(bytes.left(at).count('\n')) + 1;
        example = QStringLiteral(" et montrerait « %1 » pour « %2 »")
                      .arg(TextFiles::decode(sequence), QString::fromUtf8(sequence));
    }
    return DescriptionProblem{
        line, QStringLiteral("le fichier est enregistré en UTF-8, or le programme lit le Windows-1252%1. "
                             "Enregistrez-le en Windows-1252 : dans la fenêtre « Enregistrer sous » de "
                             "l'éditeur, choisissez le codage « Occidental (Windows-1252) » ou « ANSI ».")
                  .arg(example)};
}

std::optional<DescriptionProblem> checkLineShift(const QStringList &lines)
{
    constexpr int codeLine = DescriptionLine::KindCode;
    if (lines.size() >= codeLine && holdsKindCode(lines[codeLine - 1]))
        return std::nullopt;

    // Lines near line 11 that hold a kind code as an author writes it, not a rule like "+ 9 + 1"
    // nor an example like "27 + 3 = 30".
    static const QRegularExpression genericCode(QStringLiteral(R"(^[-+x:] ?\d+$)"));
    QList<LineLook> looks;
    for (const QString &line : lines)
        looks.append(lookOf(line));
    struct Guess {
        int codeAt = 0;
        int shift = 0;
        int fit = -1;
        int firstPlace = 0, lastPlace = 0;
    } best;
    for (int shift : {-1, 1, -2, 2, -3, 3}) { // nearest first: a tie keeps the smaller shift
        const int at = codeLine + shift;
        if (at < 1 || at > lines.size())
            continue;
        const QString code = lines[at - 1].trimmed();
        // A candidate must read as a code an author writes: a lettered code, or an operator, an
        // optional blank and digits.
        if (!isLetteredKind(code) && !genericCode.match(code).hasMatch())
            continue;
        // Extra lines lie before the code, missing lines would go before it.
        const int lastPlace = shift > 0 ? codeLine : at;
        Guess guess{at, shift, -1, 0, 0};
        for (int place = 1; place <= lastPlace; ++place) {
            const int f = layoutFit(looks, shift, place);
            // Places tying the best fit widen the reported span, from the first of them to the
            // last.
            if (f > guess.fit)
                guess = {at, shift, f, place, place};
            else if (f == guess.fit)
                guess.lastPlace = place;
        }
        if (guess.fit > best.fit)
            best = guess;
    }
    // A kind code erased or mistyped on line 11 leaves the other lines in place: no shift then.
    if (best.fit <= layoutFit(looks, 0, 1))
        return std::nullopt;

    // count is how many lines are extra or missing; the sign of shift picks the wording.
    const int count = qAbs(best.shift);
    const QString lineWord = count == 1 ? QStringLiteral("ligne") : QStringLiteral("lignes");
    const QString what = best.shift > 0
                             ? QStringLiteral("il y a %1 %2 de trop avant lui, sans doute %3 (une "
                                              "valeur écrite sur plusieurs lignes ?)")
                                   .arg(count)
                                   .arg(lineWord, wherePhrase(best.shift, best.firstPlace, best.lastPlace))
                             : QStringLiteral("il manque %1 %2 avant lui, sans doute %3")
                                   .arg(count)
                                   .arg(lineWord, wherePhrase(best.shift, best.firstPlace, best.lastPlace));
    return DescriptionProblem{
        0, QStringLiteral("les lignes sont décalées : le code de calcul, attendu à la ligne %1, est à la "
                          "ligne %2 (%3) ; %4. Chaque valeur tient sur une seule ligne, à sa place.")
               .arg(codeLine)
               .arg(best.codeAt)
               .arg(quoted(lines[best.codeAt - 1]), what)};
}

// Loaded is no failure, so its message is empty.
QString loadFailureMessage(const DescriptionLoad &load)
{
    const QString file = quoted(load.fileName);
    switch (load.status) {
    case LoadStatus::Loaded:
        return QString();
    case LoadStatus::Missing:
        return QStringLiteral("Le fichier %1 est introuvable !").arg(file);
    case LoadStatus::Unreadable:
        return QStringLiteral("Le fichier %1 ne peut pas être lu !").arg(file);
    case LoadStatus::TooShort:
        return QStringLiteral("Le fichier %1 est incomplet : il a %2 lignes au lieu de %3 !")
            .arg(file)
            .arg(load.lineCount)
            .arg(DescriptionLineCount);
    }
    return QString();
}

QString problemMessage(const QString &fileName, const DescriptionProblem &problem)
{
    // A line of 0, as checkLineShift gives, leaves the line number out of the message.
    const QString where = problem.line > 0 ? QStringLiteral(" (ligne %1)").arg(problem.line) : QString();
    return QStringLiteral("Le fichier %1 est incorrect%2 : %3").arg(quoted(fileName), where, problem.text);
}

PlayableDescription loadPlayableDescription(const TextFiles &workingDir, const QString &shippedDir,
                                            int number)
{
    const DescriptionLoad load = loadDescription(workingDir, shippedDir, number);
    // Only the first problem found is shown, and a file that fails gives no description.
    if (!load.loaded())
        return {std::nullopt, loadFailureMessage(load)};
    const QList<DescriptionProblem> problems = checkDescription(load.description);
    if (!problems.isEmpty())
        return {std::nullopt, problemMessage(load.fileName, problems.first())};
    return {load.description, QString()};
}

PlayableDescription loadPlayableDescription(const TextFiles &workingDir, int number)
{
    return loadPlayableDescription(workingDir, shippedDescriptionDir(), number);
}

// last is the final draw of the run that gave up, and its draw count and fault fill the message.
QString unsoundQuestionsMessage(const QString &fileName, const DrawnQuestion &last)
{
    return QStringLiteral("Le fichier %1 ne peut pas donner de questions justes : %2 tirages de suite ont "
                          "donné une question où %3, la dernière étant %4. Élargissez ses bornes ou "
                          "choisissez un autre type de calcul.")
        .arg(quoted(fileName))
        .arg(last.draws)
        .arg(faultText(last.fault), questionExample(last.question));
}
