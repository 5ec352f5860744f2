// SPDX-License-Identifier: GPL-3.0-or-later
// Which answer button a key press stands for, read from the key's place where the platform tells
// it (a French keyboard's top row types & é " ' ( without Shift) and from its digit elsewhere.
#include "answer_keys.h"

#include <QTest>

// Registers KeyPlaces as a metatype so that QTest data columns can hold it.
Q_DECLARE_METATYPE(KeyPlaces)

class TestAnswerKeys : public QObject {
    Q_OBJECT
  private slots:
    // Both the xcb and wayland platform names give X11 key places. The offscreen platform gives
    // Unknown, which leaves only the key's digit to go by.
    void platformsTellKeyPlaces_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<KeyPlaces>("places");
        QTest::addRow("xcb") << "xcb" << KeyPlaces::X11;
        QTest::addRow("wayland") << "wayland" << KeyPlaces::X11;
        QTest::addRow("windows") << "windows" << KeyPlaces::Windows;
        QTest::addRow("offscreen") << "offscreen" << KeyPlaces::Unknown;
    }
    void platformsTellKeyPlaces()
    {
        QFETCH(QString, platform);
        QFETCH(KeyPlaces, places);
        QCOMPARE(keyPlacesOf(platform), places);
    }

    void answerButtonOfAKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<KeyPlaces>("places");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<int>("button");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        const KeyPlaces x11 = KeyPlaces::X11;
        // On X11 the rows show the top row's keys 1 to 5 as scan codes 10 to 14. & on code 10 is
        // button 1, code 11 is button 2 and code 14 is button 5, whatever character the layout
        // types.
        QTest::addRow("X11 & (French 1 key)") << int(Qt::Key_Ampersand) << none << 10u << x11 << false << 1;
        QTest::addRow("X11 Shift+é gives 2") << int(Qt::Key_2) << shift << 11u << x11 << false << 2;
        QTest::addRow("X11 ( (French 5 key)") << int(Qt::Key_ParenLeft) << none << 14u << x11 << false << 5;
        QTest::addRow("X11 1 (English keyboard)") << int(Qt::Key_1) << none << 10u << x11 << false << 1;
        // Shift changes the character but not the key's place, so the same scan code 10 still
        // gives button 1.
        QTest::addRow("X11 Shift+1 gives !") << int(Qt::Key_Exclam) << shift << 10u << x11 << false << 1;
        // Only keys 1 to 5 are answer buttons: the 6 key's scan code 15 gives 0, meaning no
        // button.
        QTest::addRow("X11 the 6 key") << int(Qt::Key_Minus) << none << 15u << x11 << false << 0;
        // Ctrl, AltGr (GroupSwitchModifier) and auto-repeat each give 0, even on a scan code that
        // would otherwise be a button.
        QTest::addRow("X11 Ctrl+&") << int(Qt::Key_Ampersand) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << 10u << x11 << false << 0;
        QTest::addRow("X11 AltGr+é gives ~")
            << int(Qt::Key_AsciiTilde) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << 11u << x11
            << false << 0;
        QTest::addRow("X11 held key repeats") << int(Qt::Key_Ampersand) << none << 10u << x11 << true << 0;
        // Keypad keys go by their digit and not by their scan code. Keypad 3 is button 3, and
        // keypad 6 lies outside 1 to 5.
        QTest::addRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 89u << x11
                                  << false << 3;
        QTest::addRow("keypad 6") << int(Qt::Key_6) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 85u << x11
                                  << false << 0;
        // Windows scan codes for the top row start at 2 for the 1 key, so code 10 is the 9 key and
        // gives no button, unlike code 10 on X11.
        QTest::addRow("Windows & (scan code 2)")
            << int(Qt::Key_Ampersand) << none << 2u << KeyPlaces::Windows << false << 1;
        QTest::addRow("Windows scan code 10 is the 9 key")
            << int(Qt::Key_Ccedilla) << none << 10u << KeyPlaces::Windows << false << 0;
        // With no key place only a digit key counts, with or without Shift. & gives 0 because
        // nothing tells which key typed it.
        QTest::addRow("no place: digit 4")
            << int(Qt::Key_4) << none << 0u << KeyPlaces::Unknown << false << 4;
        QTest::addRow("no place: Shift+4")
            << int(Qt::Key_4) << shift << 0u << KeyPlaces::Unknown << false << 4;
        QTest::addRow("no place: &") << int(Qt::Key_Ampersand) << none << 0u << KeyPlaces::Unknown << false
                                     << 0;
    }
    void answerButtonOfAKey()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(KeyPlaces, places);
        QFETCH(bool, autoRepeat);
        QFETCH(int, button);
        // The key event is built as key, modifiers, scan code, auto-repeat, in that order.
        QCOMPARE(answerButtonOf({key, modifiers, scanCode, autoRepeat}, places), button);
    }
};

// Key mapping needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAnswerKeys)
#include "tst_answer_keys.moc"
