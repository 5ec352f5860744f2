// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "safe_names.h"

#include <QString>
#include <functional>
#include <optional>

class TextFiles;

/// What a name dialog must know of the working folder to judge a name before adding it. Both are
/// asked when the name is typed, so they see the lists as another computer may have left them.
struct NameRules {
    /// May the name become a file name in this folder (safe_names.h).
    std::function<safeNames::Verdict(const QString &)> juger;
    /// Another class whose pupil list holds the name, case aside: the two children would share
    /// one results file. nullopt when there is none; not set for a class.
    std::function<std::optional<QString>(const QString &)> autreClasse;
};

namespace nameRules {
/// A class may not be named so that its pupil list is the results file of a listed pupil.
NameRules classes(const TextFiles &files);
/// A pupil may not be named so that the results file is the pupil list of a listed class or of
/// the class of the dialog.
NameRules pupils(const TextFiles &files, const QString &classe);
} // namespace nameRules
