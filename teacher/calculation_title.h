// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TextFiles;

/// The title of a calculation (line 2 of its description file); empty when the description
/// cannot be found.
QString titreDuCalcul(const TextFiles &files, int numero);
