#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/app/SdlLibrary.h"

TJoystickPort::TJoystickPort()
{
    // Without the library there is no joystick, as with none plugged in.
    subsystemUp_ = Sdl() && Sdl()->InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // The joystick is polled; its events would only pile up in a queue nobody reads.
    if (subsystemUp_)
        Sdl()->JoystickEventState(SDL_IGNORE);
}

TJoystickPort::~TJoystickPort()
{
    Close();
    if (subsystemUp_)
        Sdl()->QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool TJoystickPort::Open(int index)
{
    Close();
    if (!subsystemUp_ || index < 0 || index >= Sdl()->NumJoysticks())
        return false;
    joystick_ = Sdl()->JoystickOpen(index);
    return joystick_ != nullptr;
}

void TJoystickPort::Close()
{
    if (joystick_) {
        Sdl()->JoystickClose(joystick_);
        joystick_ = nullptr;
    }
}

bool TJoystickPort::Read(TJoystickReading& reading)
{
    reading = {};
    if (!joystick_)
        return false;
    Sdl()->JoystickUpdate();
    if (!Sdl()->JoystickGetAttached(joystick_))
        return false;
    const int axes = Sdl()->JoystickNumAxes(joystick_);
    reading.x = axes > 0 ? Sdl()->JoystickGetAxis(joystick_, 0) : 0;
    reading.y = axes > 1 ? Sdl()->JoystickGetAxis(joystick_, 1) : 0;
    reading.z = axes > 2 ? Sdl()->JoystickGetAxis(joystick_, 2) : 0;
    reading.hat = Sdl()->JoystickNumHats(joystick_) > 0 ? Sdl()->JoystickGetHat(joystick_, 0) : SDL_HAT_CENTERED;
    const int buttons = std::min(Sdl()->JoystickNumButtons(joystick_), static_cast<int>(reading.buttons.size()));
    for (int i = 0; i < buttons; ++i)
        reading.buttons[i] = Sdl()->JoystickGetButton(joystick_, i) != 0;
    return true;
}
