// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"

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

/// What a teacher should know of a playable description although the series runs: for a generic
/// kind code, a wrong-answer rule that gives the right answer, the same number as another rule
/// or a negative number for some main operand of the bounds, and a calculation whose result is
/// negative; each with the first calculation that shows it. Empty for a lettered kind code, whose
/// wrong proposals the program fixes. Only for a description that checkDescription() passes.
QList<DescriptionProblem> descriptionWarnings(const Description &description);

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
