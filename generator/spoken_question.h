// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// What the voice says for the main window's texts: a question as lblCalcul shows it, the
/// proposals of the answer buttons. Numbers become French words (frenchWords), signs the words a
/// pupil says: "+" "plus", "-" "moins", "x" "fois", ":" and "/" "divisé par" (the kinds that
/// write "/" divide too, with a decimal quotient), "=" "égale", "?" "combien". A pair of
/// parentheses is read "ouvre la parenthèse … ferme la parenthèse", as the teacher reads it to the
/// class (the program speaks to the pupil with "tu"), with a pause on each side so that the
/// grouping is heard.
namespace spokenQuestion {

/// The words of a question: " 45 +  9" "quarante-cinq plus neuf", "( 7 +  9 ) x  2" "ouvre la
/// parenthèse, sept plus neuf, ferme la parenthèse, fois deux". A sign the program never writes is
/// left out rather than read as a guess.
QString words(const QString &calculation);

/// The proposals, one after another, each followed by a pause; blank captions are left out.
QString proposals(const QStringList &captions);

} // namespace spokenQuestion
