// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Header only: used by the test programs that link SDL themselves (test_input, test_play).
#include <SDL.h>

// A virtual joystick, plugged in while it lives. By default one of three axes, twelve buttons and a hat
// that SDL knows no pad layout for (read as a plain joystick); as a game pad, one of SDL's standard
// layout: six axes (left stick 0 and 1) and fifteen buttons in SDL's order (A first, the direction pad
// 12 to 15).
class VirtualJoystick {
public:
    enum Kind { PlainJoystick, GamePad };
    explicit VirtualJoystick(Kind kind = PlainJoystick)
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        subsystemUp_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        index_ = !subsystemUp_              ? -1
                 : kind == PlainJoystick ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 12, 1)
                                         : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        instance_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
    }
    ~VirtualJoystick()
    {
        if (joystick_)
            SDL_JoystickClose(joystick_);
        Detach();
        if (subsystemUp_)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool Ready() const { return joystick_ != nullptr; }
    int Index() const { return index_; }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(int number, bool down) { SDL_JoystickSetVirtualButton(joystick_, number - 1, down ? 1 : 0); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    // Pulled out. Found by its instance: its index moves down when a device before it goes.
    void Detach()
    {
        if (index_ < 0)
            return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        index_ = -1;
    }

private:
    bool subsystemUp_ = false;
    int index_ = -1;
    SDL_JoystickID instance_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
