// SPDX-License-Identifier: GPL-3.0-or-later
#include "description_check.h"

#include "kind_code.h"
#include "number_forms.h"
#include "question_generator.h"

#include <cmath>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

/// True when the text, read as a number, holds at least one digit.
bool holdsNumber(QStringView text)
{
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool point = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size())
            return false;
        if (text[i].isDigit() && text[i].unicode() < 128)
            return true;
        if (text[i] != u'.' || point)
            return false;
        point = true;
    }
}

bool divides(QChar op)
{
    return op != u'+' && op != u'-' && op != u'x';
}

QStringView numberPart(QStringView text)
{
    return text.mid(qMin<qsizetype>(2, text.size()));
}

/// False when the code is not a generic code at all (then its rules mean nothing either).
bool checkKindCode(const QString &code, QList<DescriptionProblem> &problems)
{
    const int line = DescriptionLine::KindCode;
    if (kindOf(code) != Kind::Generic)
        return true;
    if (code.isEmpty()) {
        problems.append({line, QStringLiteral("le code de calcul est vide.")});
        return false;
    }
    if (code.size() < 3 || !holdsNumber(numberPart(code))) {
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

void checkRule(int index, const QString &rule, const QString &code, QList<DescriptionProblem> &problems)
{
    const int line = DescriptionLine::FirstWrongRule + index;
    const QString name = QStringLiteral("la règle %1 %2").arg(index + 1).arg(quoted(rule));
    if (rule.size() < 2) {
        problems.append({line, name + QStringLiteral(" n'a pas de nombre.")});
        return;
    }
    if (divides(rule.at(0)) && readNumber(numberPart(rule)).toWhole() == 0) {
        problems.append({line, name + QStringLiteral(" divise par zéro.")});
        return;
    }
    if (rule.size() <= code.size() || !rule.startsWith(code))
        return;
    QStringView t = QStringView(rule).mid(code.size());
    if (t.startsWith(u' '))
        t = t.mid(1);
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
    for (const qint64 N : {range.low, range.high}) {
        for (qint64 d1 = 0; d1 < 9; ++d1)
            for (qint64 s = 0; s < 2; ++s)
                for (qint64 p = 0; p < 3; ++p)
                    for (qint64 d2 = 0; d2 < 9; ++d2)
                        for (qint64 d3 = 0; d3 < 9; ++d3) {
                            ChosenDraws draws({N - 1, d1, s, p, d2, d3});
                            IntegerSpan span;
                            const Question question = generator.generate(description, draws, &span);
                            if (span.min >= SmallestInteger && span.max <= LargestInteger)
                                continue;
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

} // namespace

QList<DescriptionProblem> checkDescription(const Description &description)
{
    QList<DescriptionProblem> problems;
    const bool codeFormed = checkKindCode(description.kindCode, problems);
    if (codeFormed && kindOf(description.kindCode) == Kind::Generic) {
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
    const QString where = problem.line > 0 ? QStringLiteral(" (ligne %1)").arg(problem.line) : QString();
    return QStringLiteral("Le fichier %1 est incorrect%2 : %3").arg(quoted(fileName), where, problem.text);
}

PlayableDescription loadPlayableDescription(const TextFiles &workingDir, const QString &shippedDir,
                                            int number)
{
    const DescriptionLoad load = loadDescription(workingDir, shippedDir, number);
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
