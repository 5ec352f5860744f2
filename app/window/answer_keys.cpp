// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_keys.h"

KeyPlaces keyPlacesOf(const QString &platformName)
{
    // Wayland platform names share X11's key codes here. Any name beginning with "wayland" counts,
    // so its variants map to X11 too.
    if (platformName == u"xcb" || platformName.startsWith(u"wayland"))
        return KeyPlaces::X11;
    if (platformName == u"windows")
        return KeyPlaces::Windows;
    return KeyPlaces::Unknown;
}

int answerButtonOf(const KeyPress &press, KeyPlaces places)
{
    // A held key answers once: every repeat returns 0.
    if (press.autoRepeat)
        return 0;
    const bool onKeypad = press.modifiers & Qt::KeypadModifier;
    // Shift is let through, because French layouts need it for the top-row digits. The keypad flag
    // is tested on its own just below.
    const Qt::KeyboardModifiers others = press.modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (others != Qt::NoModifier) // Ctrl, Alt, AltGr: another character or a shortcut
        return 0;
    const bool digit = press.key >= Qt::Key_1 && press.key <= Qt::Key_5;
    if (onKeypad)
        return digit ? press.key - Qt::Key_1 + 1 : 0;

    // The scan code of the top row's first key: 10 for X11, 2 for Windows, 0 when unknown, which
    // skips the place test. With X11, scan code 12 gives button 3.
    const quint32 first = places == KeyPlaces::X11 ? 10 : places == KeyPlaces::Windows ? 2 : 0;
    if (first != 0 && press.scanCode >= first && press.scanCode < first + 5)
        return int(press.scanCode - first) + 1;
    return digit ? press.key - Qt::Key_1 + 1 : 0;
}
