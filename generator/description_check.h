// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"
#include "question.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class TextFiles;

/// One fault of a description: the line of the file it lies on (0 when it is about the whole
/// file) and what is wrong, in French, without the file name.
struct DescriptionProblem {
    int line = 0;
    QString text;

    bool operator==(const DescriptionProblem &) const = default;
};

inline constexpr qint64 SmallestInteger = -32768;
inline constexpr qint64 LargestInteger = 32767;

/// Everything that would keep a description from giving sound questions: a kind code that is
/// neither lettered nor an operator, a separator and a whole number; bounds that admit no main
/// operand; a division by zero in the kind code or a rule; a rule without a number part; a whole
/// number outside -32768 to 32767 for some draw. Empty when the description is playable.
QList<DescriptionProblem> checkDescription(const Description &description);

/// The school year a calculation is meant for, as the guide (docs/guide-calculs.md) gives it.
enum class SchoolLevel { Unknown, CP, CE1, CE2, CM1, CM2 };
/// The year of shipped file n (1 to 77); Unknown for any other number.
SchoolLevel schoolLevelOfFile(int number);
/// "CP", "CE1", ...; empty for Unknown.
QString schoolLevelName(SchoolLevel level);
/// The largest right answer usual in that year: CP 100, CE1 1 000, CE2 10 000; none in CM1 and
/// CM2 (nor for an unknown year).
std::optional<qint64> usualLargestAnswer(SchoolLevel level);

/// What random draws make of a description: every draw its kind code reads is walked (a large
/// seeded sample instead when there are too many), each weighted by its chance, with the
/// formulas alone, as `apercu --tirages` shows them. Shares are chances for one draw.
struct DrawSurvey {
    qint64 draws = 0;     // draws looked at
    bool sampled = false; // a seeded sample rather than every draw
    /// The chance that a draw is unfit (two equal captions, a negative one, a divisor 1): the
    /// generator then draws the question again.
    double redrawn = 0;
    /// The chance that a question is still unfit after QuestionGenerator::MaxDraws draws, and
    /// shown as the formulas made it (at "Jouer", the series is refused).
    double unsound = 0;
    /// Among the sound draws, the chance that the right answer passes the usual largest answer
    /// given to surveyDraws().
    double beyondLevel = 0;
    /// The first unfit draw met: its fault, calculation and the five captions.
    QuestionFault firstFault = QuestionFault::None;
    QString redrawnExample;
    /// The first sound question whose right answer passes the usual largest answer.
    QString beyondExample;
};
DrawSurvey surveyDraws(const Description &description, std::optional<qint64> usualLargest = std::nullopt);

/// The chance of running out of draws above which a description is not fit to ship: 10^-9 a
/// question.
inline constexpr double TolerableUnsoundShare = 1e-9;

/// What a teacher should know of a playable description although the series runs:
/// - for a generic kind code, a wrong-answer rule that gives the right answer, the same number as
///   another rule or a negative number for some main operand of the bounds, and a calculation
///   whose result is negative; each with the first calculation that shows it;
/// - for every kind code, lettered ones included, with the share of the questions concerned:
///   questions the generator draws again, questions it cannot make sound within its draws, right
///   answers beyond the usual range of the year `level`, and bounds the kind does not use.
/// Only for a description that checkDescription() passes; none makes the file incorrect.
QList<DescriptionProblem> descriptionWarnings(const Description &description,
                                              SchoolLevel level = SchoolLevel::Unknown);

/// The message of the "Erreur" box when the first question of a series found no sound draw:
/// « Le fichier "Fichier 44.txt" ne peut pas donner de questions justes : ... ».
QString unsoundQuestionsMessage(const QString &fileName, const DrawnQuestion &last);

/// A file saved as UTF-8 with accented letters, which the program (reading Windows-1252) would
/// show as "Ã©": the bytes are valid UTF-8 and hold a multi-byte sequence. Plain ASCII passes.
std::optional<DescriptionProblem> checkEncoding(const QByteArray &bytes);

/// Lines shifted by a value written on two lines, or by a line deleted: the kind code line holds
/// no kind code, but a line near it does. Says how many lines are extra or missing and where
/// they probably are, from where the file's blank, caption and value lines leave the layout.
/// `lines` are all the lines of the file.
std::optional<DescriptionProblem> checkLineShift(const QStringList &lines);

/// « Le fichier "Fichier 12.txt" est introuvable ! » and the like, for a load that failed.
QString loadFailureMessage(const DescriptionLoad &load);
/// The message of the "Erreur" box for a problem of a file.
QString problemMessage(const QString &fileName, const DescriptionProblem &problem);

/// What "Jouer" needs: the description of the calculation, loaded and checked, or the message
/// that says why the series cannot start.
struct PlayableDescription {
    std::optional<Description> description;
    QString error;

    bool ok() const { return description.has_value(); }
};
PlayableDescription loadPlayableDescription(const TextFiles &workingDir, int number);
PlayableDescription loadPlayableDescription(const TextFiles &workingDir, const QString &shippedDir,
                                            int number);
