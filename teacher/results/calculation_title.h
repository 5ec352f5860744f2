// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TextFiles;

/// The title of a calculation (line 2 of its description file, from the working directory or
/// else the shipped folder); empty when the description cannot be loaded.
QString calculationTitle(const TextFiles &files, int numero);
/// Same, with the shipped folder given.
QString calculationTitle(const TextFiles &files, const QString &shippedDir, int numero);
