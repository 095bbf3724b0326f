// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Travel of a joystick axis as the game reads it: 0 to 65535, the middle at 32767.
constexpr std::int32_t JoystickAxisMin = 0;
constexpr std::int32_t JoystickAxisMax = 65535;

// SDL reports an axis from -32768 to 32767; the game's axis travel starts at 0.
std::int32_t JoystickTravelOf(std::int16_t sdlValue);

// Converts an axis position on a travel of minimum..maximum to a value from -range to +range: the dead
// zone (percent of the half travel) around the middle reads 0, and the rest of each half is scaled to
// the range, rounded to the nearest integer (ties to the even neighbour).
std::int32_t ConvertJoystickAxis(std::int32_t position, std::int32_t minimum, std::int32_t maximum,
                                 std::int32_t deadZonePercent, std::int32_t range);
