// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/DXInput.h"

// A shown, active owner window with its input component, as the play window holds one.
class OwnerWindowFixture {
public:
    OwnerWindowFixture();
    ~OwnerWindowFixture();

    // Makes the owner the active window again (after another window was in front).
    bool ActivateOwner();

    // One frame later (16 ms on the keyboard's clock), refreshes the states.
    TDXInputStates Refresh();
    // Lets time pass on the keyboard's clock.
    void Later(std::int64_t milliseconds) { Now += milliseconds; }

    // A key as Qt's window system delivers it, without native codes.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key event carrying X11 native codes, sent to the owner. Each is stamped later than the one
    // before unless a stamp is given (the two halves of a repeat pair share theirs).
    void SendNative(QEvent::Type type, std::uint32_t keysym, std::uint32_t scanCode, bool autoRepeat = false,
                    std::uint64_t stamp = 0);

    QWidget Owner;
    std::unique_ptr<TDXInput> Input;
    std::int64_t Now = 0;
    std::uint64_t LastStamp = 1000;
};

TDXInputStates StatesOf(std::initializer_list<TDXInputState> states);
std::string Describe(const TDXInputStates& states);
