#pragma once
#include <array>
#include <cstdint>

struct _SDL_Joystick;

// One position read from a joystick: the axes in SDL's -32768..32767, the hat, and up to 32 buttons.
struct TJoystickReading {
    std::int16_t x = 0, y = 0, z = 0;
    std::uint8_t hat = 0;
    std::array<bool, 32> buttons{};
};

// A joystick through SDL's joystick subsystem (never its video part). The joystick is chosen once,
// when it is opened; one unplugged later simply stops answering.
class TJoystickPort {
public:
    TJoystickPort();
    ~TJoystickPort();
    TJoystickPort(const TJoystickPort&) = delete;
    TJoystickPort& operator=(const TJoystickPort&) = delete;

    // Opens the index-th joystick present now (0 the first); false when there is none.
    bool Open(int index);
    void Close();
    bool Opened() const { return joystick_ != nullptr; }

    // Reads the current position; false when the joystick is gone or cannot be read.
    bool Read(TJoystickReading& reading);

private:
    bool subsystemUp_ = false;
    _SDL_Joystick* joystick_ = nullptr;
};
