#include "platform/Joystick.h"

#include <SDL.h>

#include <algorithm>

TJoystickPort::TJoystickPort()
{
    // Without this SDL takes over SIGINT and SIGTERM and the program no longer ends when told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // The joystick is polled; its events would only pile up in a queue nobody reads.
    if (subsystemUp_)
        SDL_JoystickEventState(SDL_IGNORE);
}

TJoystickPort::~TJoystickPort()
{
    Close();
    if (subsystemUp_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool TJoystickPort::Open(int index)
{
    Close();
    if (!subsystemUp_ || index < 0 || index >= SDL_NumJoysticks())
        return false;
    joystick_ = SDL_JoystickOpen(index);
    return joystick_ != nullptr;
}

void TJoystickPort::Close()
{
    if (joystick_) {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
}

bool TJoystickPort::Read(TJoystickReading& reading)
{
    reading = {};
    if (!joystick_)
        return false;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick_))
        return false;
    const int axes = SDL_JoystickNumAxes(joystick_);
    reading.x = axes > 0 ? SDL_JoystickGetAxis(joystick_, 0) : 0;
    reading.y = axes > 1 ? SDL_JoystickGetAxis(joystick_, 1) : 0;
    reading.z = axes > 2 ? SDL_JoystickGetAxis(joystick_, 2) : 0;
    reading.hat = SDL_JoystickNumHats(joystick_) > 0 ? SDL_JoystickGetHat(joystick_, 0) : SDL_HAT_CENTERED;
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), static_cast<int>(reading.buttons.size()));
    for (int i = 0; i < buttons; ++i)
        reading.buttons[i] = SDL_JoystickGetButton(joystick_, i) != 0;
    return true;
}
