// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <Qt>

/// What a platform reports as a key's place on the keyboard (QKeyEvent::nativeScanCode()).
enum class KeyPlaces {
    Unknown, ///< no place known: keys are read by what they type
    X11,     ///< X11 and Wayland key codes: the top row's first five keys are 10 to 14
    Windows, ///< PC scan codes: 2 to 6
};

KeyPlaces keyPlacesOf(const QString &platformName);

struct KeyPress {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    bool autoRepeat = false;
};

/// The answer button (1 to 5) a key stands for, or 0. The first five keys of the top row
/// answer with or without Shift, whatever they type: on a French keyboard they give & é " ' (
/// and the digits only with Shift. The keypad's 1 to 5 answer too, and so does a key typing
/// a digit 1 to 5 where the platform tells no key's place.
int answerButtonOf(const KeyPress &press, KeyPlaces places);
