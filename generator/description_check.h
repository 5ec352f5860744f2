// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "description.h"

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
