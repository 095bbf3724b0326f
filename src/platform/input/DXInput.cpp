// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/DXInput.h"

#include <QApplication>

#include "platform/input/JoystickAxis.h"
#include "platform/input/VirtualKeys.h"

// Merges the joystick and the keyboard into one set of input states, recomputed from scratch at
// each refresh. RefreshInput decides once whether input counts, passes that to each device's
// Update, then unites the States of the devices that are bound. The keyboard goes through its key
// table, while the joystick turns axis signs and button numbers into states.
TKeyAssignList DefaultKeyAssigns()
{
    TKeyAssignList assigns{};
    assigns[InputUp] = {'K', VirtualKey::Up, VirtualKey::Numpad0 + 8};
    assigns[InputDown] = {'J', VirtualKey::Down, VirtualKey::Numpad0 + 2};
    assigns[InputLeft] = {'H', VirtualKey::Left, VirtualKey::Numpad0 + 4};
    assigns[InputRight] = {'L', VirtualKey::Right, VirtualKey::Numpad0 + 6};
    assigns[InputButton1] = {'Z', VirtualKey::Space, 0};
    assigns[InputButton2] = {'X', VirtualKey::Return, 0};
    assigns[InputButton9] = {VirtualKey::F2, 0, 0};
    return assigns;
}

void TKeyboard::Update(bool foreground)
{
    States.Clear();
    if (!Enabled || !foreground)
        return;
    const auto keys = Keys.Snapshot();
    for (int state = 0; state < InputStateCount; ++state) {
        // One held key of the three is enough. The range test skips the empty places (0) and keeps
        // the index inside the snapshot.
        for (std::uint32_t code : Assigns[state]) {
            if (code >= 1 && code <= 255 && keys[code]) {
                States.Include(static_cast<TDXInputState>(state));
                break;
            }
        }
    }
}

void TJoystick::Open()
{
    port_.Open(ID);
}

void TJoystick::Update(bool foreground)
{
    States.Clear();
    X = Y = Z = 0;
    TJoystickReading reading;
    // Without the foreground the port is not read at all, so a pad plugged in meanwhile is noticed
    // at the next foreground refresh.
    if (!Enabled || !foreground || !port_.Read(reading))
        return;
    // With a dead zone of 50 and a range of 1000, a stick pushed three quarters of the way right
    // gives about 500.
    X = ConvertJoystickAxis(JoystickTravelOf(reading.x), JoystickAxisMin, JoystickAxisMax, DeadZoneX, RangeX);
    Y = ConvertJoystickAxis(JoystickTravelOf(reading.y), JoystickAxisMin, JoystickAxisMax, DeadZoneY, RangeY);
    Z = ConvertJoystickAxis(JoystickTravelOf(reading.z), JoystickAxisMin, JoystickAxisMax, DeadZoneZ, RangeZ);
    for (int i = 0; i < static_cast<int>(reading.buttons.size()); ++i) {
        if (reading.buttons[i])
            States.Include(static_cast<TDXInputState>(InputButton1 + i));
    }
    // The dead zone reads exactly 0, so any other value is a deliberate push; negative Y is up.
    if (X < 0)
        States.Include(InputLeft);
    if (X > 0)
        States.Include(InputRight);
    if (Y < 0)
        States.Include(InputUp);
    if (Y > 0)
        States.Include(InputDown);
}

// Keyboard is declared before repeats_, so it outlives the filter whose callback uses it.
TDXInput::TDXInput(QWidget* owner)
    : owner_(owner)
    , repeats_(std::make_unique<TKeyRepeatFilter>(
          owner, [this](std::uint32_t scanCode, std::uint64_t stamp) { Keyboard.Keys.KeepHeld(scanCode, stamp); }))
{
    // Open must come first: until it has chosen a device, the port's Read returns false.
    Joystick.Open();
    RefreshInput();
}

bool TDXInput::Foreground() const
{
    // owner_ becomes null once the widget is destroyed.
    if (!owner_ || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    return QApplication::activeWindow() == owner_->window();
}

void TDXInput::RefreshInput()
{
    const bool foreground = !ActiveOnly || Foreground();
    TDXInputStates combined;
    for (TCustomInput* device : {static_cast<TCustomInput*>(&Joystick), static_cast<TCustomInput*>(&Keyboard),
                                 static_cast<TCustomInput*>(&Mouse)}) {
        // Unbound devices are updated too, so their own States stay current.
        device->Update(foreground);
        if (device->BindInputStates)
            combined |= device->States;
    }
    InputStates = combined;
}
