// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

/// The speaker of "Écouter", drawn by the program: the same on every desktop theme, with no
/// image file to install. Dark on the button, greyed when the button is disabled.
QIcon speakerIcon();
