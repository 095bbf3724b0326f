// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/app/SdlLibrary.h"

TJoystickPort::TJoystickPort()
{
    // Without the library, or one without the joystick, there is no joystick, as with none plugged in.
    // The game-controller subsystem brings the joystick one with it; an SDL without the pads' layouts
    // reads every pad as a plain joystick.
    const TSdlLibrary* sdl = Sdl();
    if (!sdl || !sdl->Joystick)
        return;
    subsystem_ = sdl->GameController ? SDL_INIT_GAMECONTROLLER : SDL_INIT_JOYSTICK;
    subsystemUp_ = sdl->InitSubSystem(subsystem_) == 0;
    if (!subsystemUp_)
        return;
    // The devices are polled; of SDL's events only the plugging in and out is wanted, the rest would
    // pile up in a queue nobody reads.
    sdl->JoystickEventState(SDL_ENABLE);
    for (Uint32 type = SDL_JOYAXISMOTION; type <= SDL_JOYBUTTONUP; ++type)
        sdl->EventState(type, SDL_IGNORE);
    for (Uint32 type = SDL_CONTROLLERAXISMOTION; type <= SDL_CONTROLLERSENSORUPDATE; ++type)
        sdl->EventState(type, SDL_IGNORE);
    sdl->EventState(SDL_JOYBATTERYUPDATED, SDL_IGNORE);
}

TJoystickPort::~TJoystickPort()
{
    Close();
    if (subsystemUp_)
        Sdl()->QuitSubSystem(subsystem_);
}

bool TJoystickPort::Open(int index)
{
    Close();
    wanted_ = index;
    return OpenDevice(index);
}

bool TJoystickPort::OpenDevice(int index)
{
    if (!subsystemUp_ || index < 0 || index >= Sdl()->NumJoysticks())
        return false;
    if (Sdl()->GameController && Sdl()->IsGameController(index)) {
        pad_ = Sdl()->GameControllerOpen(index);
        joystick_ = pad_ ? Sdl()->GameControllerGetJoystick(pad_) : nullptr;
        if (joystick_)
            return true;
        if (pad_)
            Sdl()->GameControllerClose(pad_);
        pad_ = nullptr;
    }
    joystick_ = Sdl()->JoystickOpen(index);
    return joystick_ != nullptr;
}

void TJoystickPort::Close()
{
    if (pad_)
        Sdl()->GameControllerClose(pad_);  // closes its joystick too
    else if (joystick_)
        Sdl()->JoystickClose(joystick_);
    pad_ = nullptr;
    joystick_ = nullptr;
}

void TJoystickPort::FollowPlugging()
{
    SDL_Event events[16];
    bool plugged = false;
    int count;
    while ((count = Sdl()->PeepEvents(events, 16, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED)) > 0) {
        for (int i = 0; i < count; ++i) {
            plugged = true;
            if (events[i].type == SDL_JOYDEVICEREMOVED && joystick_ &&
                events[i].jdevice.which == Sdl()->JoystickInstanceID(joystick_))
                Close();
        }
    }
    // Another device may now be the chosen one, or the chosen one is back.
    if (plugged && !joystick_)
        OpenDevice(wanted_);
}

bool TJoystickPort::Read(TJoystickReading& reading)
{
    reading = {};
    if (!subsystemUp_ || wanted_ < 0)
        return false;
    Sdl()->JoystickUpdate();  // reads the devices and notices those plugged in or out
    FollowPlugging();
    if (!joystick_ || !Sdl()->JoystickGetAttached(joystick_))
        return false;
    if (pad_)
        ReadPad(reading);
    else
        ReadJoystick(reading);
    return true;
}

void TJoystickPort::ReadPad(TJoystickReading& reading) const
{
    const auto down = [this](SDL_GameControllerButton button) {
        return Sdl()->GameControllerGetButton(pad_, button) != 0;
    };
    reading.x = Sdl()->GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    reading.y = Sdl()->GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    reading.z = Sdl()->GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX);
    // The direction pad steers as the stick pushed all the way; it is the pad's hat as well.
    if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        reading.x = SDL_JOYSTICK_AXIS_MIN;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        reading.x = SDL_JOYSTICK_AXIS_MAX;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_UP))
        reading.y = SDL_JOYSTICK_AXIS_MIN;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        reading.y = SDL_JOYSTICK_AXIS_MAX;
    reading.hat = (down(SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0) |
                  (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0) |
                  (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0) |
                  (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0);
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX && i < static_cast<int>(reading.buttons.size()); ++i)
        reading.buttons[i] = down(static_cast<SDL_GameControllerButton>(i));
}

void TJoystickPort::ReadJoystick(TJoystickReading& reading) const
{
    const int axes = Sdl()->JoystickNumAxes(joystick_);
    reading.x = axes > 0 ? Sdl()->JoystickGetAxis(joystick_, 0) : 0;
    reading.y = axes > 1 ? Sdl()->JoystickGetAxis(joystick_, 1) : 0;
    reading.z = axes > 2 ? Sdl()->JoystickGetAxis(joystick_, 2) : 0;
    reading.hat = Sdl()->JoystickNumHats(joystick_) > 0 ? Sdl()->JoystickGetHat(joystick_, 0) : SDL_HAT_CENTERED;
    const int buttons = std::min(Sdl()->JoystickNumButtons(joystick_), static_cast<int>(reading.buttons.size()));
    for (int i = 0; i < buttons; ++i)
        reading.buttons[i] = Sdl()->JoystickGetButton(joystick_, i) != 0;
}
