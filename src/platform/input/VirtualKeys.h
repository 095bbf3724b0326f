// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <Qt>
#include <cstdint>

class QKeyEvent;

// Windows virtual-key codes. The key bindings are written in these codes, so the keyboard is tracked
// by them: 256 keys, each down or up.
namespace VirtualKey {
constexpr int KeyCount = 256;

constexpr int Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D;
constexpr int Shift = 0x10, Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B;
constexpr int Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E;
constexpr int LWin = 0x5B, RWin = 0x5C, Apps = 0x5D;
constexpr int Numpad0 = 0x60;  // through Numpad9 = 0x69
constexpr int Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
constexpr int F1 = 0x70;       // through F24 = 0x87
constexpr int F2 = 0x71;
constexpr int NumLock = 0x90, ScrollLock = 0x91;
constexpr int LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4, RMenu = 0xA5;
}  // namespace VirtualKey

// What a key event tells about the key: the X11 keysym and keycode where the window system gave them
// (0 otherwise, e.g. on the offscreen platform), and Qt's key and modifiers.
struct TKeyIdentity {
    std::uint32_t keysym = 0;    // QKeyEvent::nativeVirtualKey()
    std::uint32_t scanCode = 0;  // QKeyEvent::nativeScanCode(): evdev code + 8 under X11
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
};

TKeyIdentity KeyIdentityOf(const QKeyEvent& event);

// The virtual key a physical key stands for, by key and not by character: letters count whatever the
// shift or Caps Lock state, letter keys of a non-Latin layout count by their position, and keypad keys
// with Num Lock off count as the navigation keys they then act as. 0 for a key with no virtual key.
int VirtualKeyOf(const TKeyIdentity& key);
