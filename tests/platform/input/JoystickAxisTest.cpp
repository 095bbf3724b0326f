// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/input/JoystickAxis.h"

namespace {

// Checks how a raw stick position becomes a game value, first with ConvertJoystickAxis alone over
// a table of edge cases, then with JoystickTravelOf in front of it, as SDL's signed values need.
// The table pins down exact results, rounding included; the last test looks only at the sign.
struct AxisCase {
    const char* name;
    std::int32_t position, minimum, maximum, deadZone, range;
    // Worked for "60 % right": 19662 from the middle less the dead zone's 16383 leaves 3279, and
    // 3279 * 1000 / 16384 is 200.1, so 200. Nine positions past the edge give 0.55 and round to 1,
    // eight give 0.49 and round to 0.
    std::int32_t expected;
};

// The game's axes: travel 0..65535 (middle 32767), dead zone 50 %, range 1000. Half travel 32767, dead
// zone 16383, so the scaled part of each half is 16384 positions long.
const AxisCase AxisCases[] = {
    {"middle", 32767, 0, 65535, 50, 1000, 0},
    {"sdl centre, one step right of the middle", 32768, 0, 65535, 50, 1000, 0},
    {"40 % left", 32767 - 13107, 0, 65535, 50, 1000, 0},
    {"40 % right", 32767 + 13107, 0, 65535, 50, 1000, 0},
    {"60 % left", 32767 - 19660, 0, 65535, 50, 1000, -200},
    {"60 % right", 32767 + 19662, 0, 65535, 50, 1000, 200},
    {"full left", 0, 0, 65535, 50, 1000, -1000},
    {"full right", 65535, 0, 65535, 50, 1000, 1000},
    {"right edge of the dead zone", 32767 + 16383, 0, 65535, 50, 1000, 0},
    {"left edge of the dead zone", 32767 - 16383, 0, 65535, 50, 1000, 0},
    {"8 beyond the right edge rounds to 0", 32767 + 16383 + 8, 0, 65535, 50, 1000, 0},
    {"9 beyond the right edge rounds to 1", 32767 + 16383 + 9, 0, 65535, 50, 1000, 1},
    {"8 beyond the left edge rounds to 0", 32767 - 16383 - 8, 0, 65535, 50, 1000, 0},
    {"9 beyond the left edge rounds to -1", 32767 - 16383 - 9, 0, 65535, 50, 1000, -1},
    {"no dead zone, full left", 0, 0, 65535, 0, 1000, -1000},
    {"no dead zone, one step right", 32768, 0, 65535, 0, 1000, 0},
    {"dead zone of the whole half reads 0", 0, 0, 65535, 100, 1000, 0},
    {"range 100, full right", 65535, 0, 65535, 50, 100, 100},
    {"range 100, 75 % left", 32767 - 24575, 0, 65535, 50, 100, -50},
    {"tie 0.5 rounds to even 0", 3, 0, 4, 0, 1, 0},
    {"tie 1.5 rounds to even 2", 3, 0, 4, 0, 3, 2},
    {"tie -1.5 rounds to even -2", 1, 0, 4, 0, 3, -2},
    {"tie -2.5 rounds to even -2", 1, 0, 4, 0, 5, -2},
    {"product wider than 32 bits", 65535, 0, 65535, 0, 100000000, 100003052},
};

TEST(JoystickAxis, ConvertsPositionsToValues)
{
    for (const AxisCase& c : AxisCases) {
        // The result can exceed the range, because the right half is one position longer than the
        // left: in the last row 32768 * 100000000 / 32767 rounds to 100003052. The product needs
        // 64 bits on the way.
        EXPECT_EQ(ConvertJoystickAxis(c.position, c.minimum, c.maximum, c.deadZone, c.range), c.expected)
            << c.name;
    }
}

TEST(JoystickAxis, SdlValuesMapOntoTheWholeTravel)
{
    EXPECT_EQ(JoystickTravelOf(-32768), 0);
    // A stick at rest lands one above the middle, 32767, which is why the table has a row for
    // 32768 that must read 0.
    EXPECT_EQ(JoystickTravelOf(0), 32768);
    EXPECT_EQ(JoystickTravelOf(32767), 65535);
}

// The stick as SDL reports it, at a share of its half travel: 40 % reads nothing, 60 % registers.
TEST(JoystickAxis, SdlStickNeedsMoreThanHalfItsTravel)
{
    struct Case {
        std::int16_t sdl;
        int sign;
    } cases[] = {{-13107, 0}, {13107, 0}, {-19661, -1}, {19661, 1}, {-32768, -1}, {32767, 1}, {0, 0}};
    for (const Case& c : cases) {
        const int value = ConvertJoystickAxis(JoystickTravelOf(c.sdl), JoystickAxisMin, JoystickAxisMax, 50, 1000);
        // The two comparisons reduce the value to -1, 0 or 1, so only the side is checked here,
        // not the size.
        EXPECT_EQ((value > 0) - (value < 0), c.sign) << "sdl value " << c.sdl << " gave " << value;
    }
}

}  // namespace
