// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/input/InputStates.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyRepeatFilter.h"
#include "platform/input/KeyboardState.h"

// What every input device shares: whether it reads at all, whether its states count, and the states
// it found at the last refresh.
class TCustomInput {
public:
    virtual ~TCustomInput() = default;
    bool Enabled = true;
    bool BindInputStates = true;
    TDXInputStates States;

    // Recomputes States; a device reads nothing unless its window is in front.
    virtual void Update(bool foreground) = 0;
};

// Up to three virtual-key codes per input state; 0 is an empty place.
using TKeyAssign = std::array<std::uint32_t, 3>;
using TKeyAssignList = std::array<TKeyAssign, InputStateCount>;

// The game's fixed key bindings.
TKeyAssignList DefaultKeyAssigns();

class TKeyboard : public TCustomInput {
public:
    bool ForceFeedback = false;
    TKeyAssignList Assigns = DefaultKeyAssigns();
    TKeyboardState Keys;

    void Update(bool foreground) override;
};

class TJoystick : public TCustomInput {
public:
    int ID = 0;  // 0 the first joystick present
    int DeadZoneX = 50, DeadZoneY = 50, DeadZoneZ = 50;  // percent of the half travel
    int RangeX = 1000, RangeY = 1000, RangeZ = 1000;
    bool AutoCenter = true;     // acts only with a force-feedback device; kept for completeness
    bool ForceFeedback = true;

    // The axes as last read, each from -Range to +Range.
    int X = 0, Y = 0, Z = 0;

    // Finds the ID-th joystick present now; without one the joystick contributes nothing.
    void Open();
    bool Present() const { return port_.Opened(); }

    void Update(bool foreground) override;

private:
    TJoystickPort port_;
};

// The mouse is never read by the game.
class TMouse : public TCustomInput {
public:
    TMouse() { Enabled = false; BindInputStates = false; }
    void Update(bool) override { States.Clear(); }
};

// The play window's input component: turns the keyboard and one joystick into the 36 input states.
// The states change only when RefreshInput runs, and stay empty while the owner window is not the
// program's active window or the program is not active.
class TDXInput {
public:
    explicit TDXInput(QWidget* owner);

    bool UseDirectInput = false;
    bool ActiveOnly = true;
    TJoystick Joystick;
    TKeyboard Keyboard;
    TMouse Mouse;

    // The states active at the last refresh, read by the ship.
    TDXInputStates InputStates;

    // Reads joystick, keyboard and mouse, in this order, and recomputes InputStates.
    void RefreshInput();

    // True when the owner window is the program's active window and the program is active.
    bool Foreground() const;

    // Repeats of held keys taken out before they became key events (X11 only).
    long RepeatPressesTaken() const { return repeats_->Taken(); }

private:
    QPointer<QWidget> owner_;
    std::unique_ptr<TKeyRepeatFilter> repeats_;
};
