// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Whether a pupil's name can name a file of the working directory and nothing else.
bool nomDeFichierSur(const QString &nom);
