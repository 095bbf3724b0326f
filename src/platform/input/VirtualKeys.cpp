// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/VirtualKeys.h"

#include <QKeyEvent>

namespace {

using namespace VirtualKey;

struct TCodePair {
    std::uint32_t from;
    int to;
};

// X11 keysyms of the keys that are not letters. The keypad's navigation keysyms are what its keys send
// with Num Lock off, and then they count as the navigation keys themselves.
constexpr TCodePair KeysymCodes[] = {
    {0xff08, Back}, {0xff09, Tab}, {0xfe20, Tab}, {0xff0b, Clear}, {0xff0d, Return}, {0xff13, Pause},
    {0xff14, ScrollLock}, {0xff1b, Escape}, {0x0020, Space}, {0xffff, Delete},
    {0xff50, Home}, {0xff51, Left}, {0xff52, Up}, {0xff53, Right}, {0xff54, Down}, {0xff55, Prior},
    {0xff56, Next}, {0xff57, End}, {0xff58, Clear}, {0xff61, Snapshot}, {0xff63, Insert}, {0xff67, Apps},
    {0xff7f, NumLock},
    {0xff80, Space}, {0xff89, Tab}, {0xff8d, Return},
    {0xff95, Home}, {0xff96, Left}, {0xff97, Up}, {0xff98, Right}, {0xff99, Down}, {0xff9a, Prior},
    {0xff9b, Next}, {0xff9c, End}, {0xff9d, Clear}, {0xff9e, Insert}, {0xff9f, Delete},
    {0xffaa, Multiply}, {0xffab, Add}, {0xffad, Subtract}, {0xffae, Decimal}, {0xffac, Decimal},
    {0xffaf, Divide},
    {0xffe1, LShift}, {0xffe2, RShift}, {0xffe3, LControl}, {0xffe4, RControl}, {0xffe5, Capital},
    {0xffe7, LMenu}, {0xffe8, RMenu}, {0xffe9, LMenu}, {0xffea, RMenu}, {0xfe03, RMenu},
    {0xffeb, LWin}, {0xffec, RWin},
};

// X11 keycodes (evdev + 8) of the keys whose virtual key follows their place on the keyboard rather
// than the character they type: the digit row (shifted it types punctuation), the punctuation keys,
// and the letter keys of a layout whose letters are not Latin.
constexpr TCodePair PositionCodes[] = {
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'},
    {19, '0'}, {20, 0xBD}, {21, 0xBB},
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'},
    {33, 'P'}, {34, 0xDB}, {35, 0xDD},
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'},
    {47, 0xBA}, {48, 0xDE}, {49, 0xC0}, {51, 0xDC},
    {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'}, {59, 0xBC}, {60, 0xBE},
    {61, 0xBF}, {94, 0xE2},
};

template <std::size_t N>
int Lookup(const TCodePair (&table)[N], std::uint32_t code)
{
    for (const TCodePair& pair : table) {
        if (pair.from == code)
            return pair.to;
    }
    return 0;
}

int FromKeysym(std::uint32_t keysym, std::uint32_t scanCode)
{
    if (keysym >= 'A' && keysym <= 'Z')
        return static_cast<int>(keysym);
    if (keysym >= 'a' && keysym <= 'z')
        return static_cast<int>(keysym - 'a' + 'A');
    if (keysym >= 0xffb0 && keysym <= 0xffb9)  // KP_0 .. KP_9: Num Lock on
        return Numpad0 + static_cast<int>(keysym - 0xffb0);
    if (keysym >= 0xffbe && keysym <= 0xffd5)  // F1 .. F24
        return F1 + static_cast<int>(keysym - 0xffbe);
    if (int code = Lookup(KeysymCodes, keysym))
        return code;
    return Lookup(PositionCodes, scanCode);
}

constexpr TCodePair QtKeyCodes[] = {
    {Qt::Key_Backspace, Back}, {Qt::Key_Tab, Tab}, {Qt::Key_Backtab, Tab}, {Qt::Key_Clear, Clear},
    {Qt::Key_Return, Return}, {Qt::Key_Enter, Return}, {Qt::Key_Pause, Pause},
    {Qt::Key_ScrollLock, ScrollLock}, {Qt::Key_Escape, Escape}, {Qt::Key_Space, Space},
    {Qt::Key_Delete, Delete}, {Qt::Key_Home, Home}, {Qt::Key_Left, Left}, {Qt::Key_Up, Up},
    {Qt::Key_Right, Right}, {Qt::Key_Down, Down}, {Qt::Key_PageUp, Prior}, {Qt::Key_PageDown, Next},
    {Qt::Key_End, End}, {Qt::Key_Print, Snapshot}, {Qt::Key_Insert, Insert}, {Qt::Key_Menu, Apps},
    {Qt::Key_NumLock, NumLock}, {Qt::Key_CapsLock, Capital}, {Qt::Key_Shift, LShift},
    {Qt::Key_Control, LControl}, {Qt::Key_Alt, LMenu}, {Qt::Key_AltGr, RMenu}, {Qt::Key_Meta, LWin},
    {Qt::Key_Super_L, LWin}, {Qt::Key_Super_R, RWin},
    {Qt::Key_Minus, 0xBD}, {Qt::Key_Equal, 0xBB}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_Comma, 0xBC}, {Qt::Key_Period, 0xBE}, {Qt::Key_Slash, 0xBF},
};

constexpr TCodePair QtKeypadCodes[] = {
    {Qt::Key_Asterisk, Multiply}, {Qt::Key_Plus, Add}, {Qt::Key_Minus, Subtract},
    {Qt::Key_Period, Decimal}, {Qt::Key_Comma, Decimal}, {Qt::Key_Slash, Divide},
};

// Without native codes only Qt's key is known; its letters and digits are already the virtual keys.
int FromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? Numpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return F1 + (key - Qt::Key_F1);
    if (keypad) {
        if (int code = Lookup(QtKeypadCodes, static_cast<std::uint32_t>(key)))
            return code;
    }
    return Lookup(QtKeyCodes, static_cast<std::uint32_t>(key));
}

}  // namespace

TKeyIdentity KeyIdentityOf(const QKeyEvent& event)
{
    return {event.nativeVirtualKey(), event.nativeScanCode(), event.key(), event.modifiers()};
}

int VirtualKeyOf(const TKeyIdentity& key)
{
    if (key.keysym != 0 || key.scanCode != 0) {
        if (int code = FromKeysym(key.keysym, key.scanCode))
            return code;
    }
    return FromQtKey(key.qtKey, key.modifiers);
}
