// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

/// Puts Qt's own texts in French: the standard buttons of the program's boxes ("Annuler",
/// "Oui", "Non"...) and the menus of its text fields, from the translations installed with Qt
/// (Debian's qt6-translations-l10n). False, with a warning, when they are not installed: the
/// program then runs with those few texts in English.
bool installQtTranslations(QCoreApplication &application);
