// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

struct _SDL_Joystick;
struct _SDL_GameController;

// One position read from a joystick: the axes in SDL's -32768..32767, the hat, and up to 32 buttons.
struct TJoystickReading {
    std::int16_t x = 0, y = 0, z = 0;
    std::uint8_t hat = 0;
    std::array<bool, 32> buttons{};
};

// A joystick or game pad through SDL's joystick and game-controller subsystems (never its video part).
// Pads come and go while the game runs: every read first takes SDL's device-added and device-removed
// events, lets go of a pad that was unplugged and opens the chosen one when it is (again) there.
// A pad SDL knows the layout of is read through that layout: the left stick and the direction pad
// steer (as the stick's X and Y), and its buttons count in SDL's order, A first, so A fires as button 1
// does; any other device is read as a plain joystick.
class TJoystickPort {
public:
    TJoystickPort();
    ~TJoystickPort();
    TJoystickPort(const TJoystickPort&) = delete;
    TJoystickPort& operator=(const TJoystickPort&) = delete;

    // Follows the index-th device present (0 the first) from now on, and opens it if it is there;
    // false when there is none yet.
    bool Open(int index);
    void Close();
    bool Opened() const { return joystick_ != nullptr; }
    bool IsGamePad() const { return pad_ != nullptr; }

    // Takes the plugging in and out since the last read, then reads the current position; false when
    // no device is open or it cannot be read.
    bool Read(TJoystickReading& reading);

private:
    void FollowPlugging();
    bool OpenDevice(int index);
    void ReadPad(TJoystickReading& reading) const;
    void ReadJoystick(TJoystickReading& reading) const;

    bool subsystemUp_ = false;
    unsigned subsystem_ = 0;  // SDL's game-controller subsystem, or its joystick one where pads lack it
    int wanted_ = -1;  // the rank of the device to use among those present; -1 before Open
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_GameController* pad_ = nullptr;  // set when the device is read through its pad layout
};
