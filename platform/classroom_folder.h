// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The option the desktop menu's entry passes: the program then keeps the classroom's files in
/// the user's own folder instead of whatever folder the menu started it in. Started from a
/// terminal without it, the program works in the current folder. Typed "--dossier-classe"; this is
/// the name as the command-line parser takes it.
inline constexpr const char *kOptionDossierClasse = "dossier-classe";

/// The user's classroom folder, "Rapidomath" in the home folder.
QString dossierClasse(const QString &home);

/// Creates the classroom folder when it is missing and makes it the working directory.
/// Returns an empty text when done, else the message to show the user (nothing changed then).
QString entrerDansDossierClasse(const QString &home);
