// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/input/VirtualKeys.h"

namespace {

// Checks the translation of a key event's identity into a virtual key code, using one table of
// named cases. X11 and Plain build the two kinds of identity, one with native codes and one with
// Qt's key, and the test passes them to VirtualKeyOf. An expected value of 0 means that the key
// has no virtual key.
struct KeyCase {
    const char* name;
    TKeyIdentity key;
    int expected;
};

// Leaves Qt's key at 0, so the result has to come from the keysym and scan code.
TKeyIdentity X11(std::uint32_t keysym, std::uint32_t scanCode) { return {keysym, scanCode, 0, {}}; }
// Leaves both native codes at 0, which makes Qt's key and the keypad modifier decide.
TKeyIdentity Plain(int qtKey, Qt::KeyboardModifiers modifiers = {}) { return {0, 0, qtKey, modifiers}; }

// Neither native code is enough alone. Scan code 80 gives Numpad0 + 8 or Up depending on the
// keysym, while the Cyrillic keysym 0x6cc gives 'K' through scan code 45. Letters are expected as
// capitals, whichever case was typed.
const KeyCase KeyCases[] = {
    // X11 keysyms and keycodes, as the xcb platform reports them.
    {"Left arrow", X11(0xff51, 113), VirtualKey::Left},
    {"Up arrow", X11(0xff52, 111), VirtualKey::Up},
    {"k", X11('k', 45), 'K'},
    {"K with Caps Lock or Shift", X11('K', 45), 'K'},
    {"Cyrillic el on the K key", X11(0x6cc, 45), 'K'},
    {"Cyrillic ya on the Z key", X11(0x6d1, 52), 'Z'},
    {"q typed on the A key of an AZERTY layout", X11('q', 38), 'Q'},
    {"exclam: the 1 key with Shift", X11(0x21, 10), '1'},
    {"space", X11(0x20, 65), VirtualKey::Space},
    {"Return", X11(0xff0d, 36), VirtualKey::Return},
    {"keypad Enter", X11(0xff8d, 104), VirtualKey::Return},
    {"F2", X11(0xffbf, 68), VirtualKey::F2},
    {"keypad 8, Num Lock on", X11(0xffb8, 80), VirtualKey::Numpad0 + 8},
    {"keypad 2, Num Lock on", X11(0xffb2, 88), VirtualKey::Numpad0 + 2},
    {"keypad 8, Num Lock off", X11(0xff97, 80), VirtualKey::Up},
    {"keypad 4, Num Lock off", X11(0xff96, 83), VirtualKey::Left},
    {"keypad 6, Num Lock off", X11(0xff98, 85), VirtualKey::Right},
    {"keypad 2, Num Lock off", X11(0xff99, 88), VirtualKey::Down},
    {"right Shift", X11(0xffe2, 62), VirtualKey::RShift},
    {"volume key has no virtual key", X11(0x1008ff11, 122), 0},
    // Without native codes (offscreen platform, synthetic events) Qt's key decides.
    {"Qt K", Plain(Qt::Key_K), 'K'},
    {"Qt Left", Plain(Qt::Key_Left), VirtualKey::Left},
    {"Qt Return", Plain(Qt::Key_Return), VirtualKey::Return},
    {"Qt keypad Enter", Plain(Qt::Key_Enter, Qt::KeypadModifier), VirtualKey::Return},
    {"Qt F2", Plain(Qt::Key_F2), VirtualKey::F2},
    {"Qt keypad 8", Plain(Qt::Key_8, Qt::KeypadModifier), VirtualKey::Numpad0 + 8},
    {"Qt digit 8", Plain(Qt::Key_8), '8'},
    {"Qt keypad Up", Plain(Qt::Key_Up, Qt::KeypadModifier), VirtualKey::Up},
    {"Qt keypad minus", Plain(Qt::Key_Minus, Qt::KeypadModifier), VirtualKey::Subtract},
    {"Qt unknown key", Plain(Qt::Key_VolumeDown), 0},
};

TEST(VirtualKeys, MapsKeysByPhysicalKey)
{
    // EXPECT lets the loop go on after a mismatch, and the name tells which row failed.
    for (const KeyCase& c : KeyCases)
        EXPECT_EQ(VirtualKeyOf(c.key), c.expected) << c.name;
}

}  // namespace
