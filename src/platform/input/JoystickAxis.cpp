// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/JoystickAxis.h"

#include <cstdlib>

namespace {

// numerator / denominator rounded to the nearest integer, ties to even; denominator > 0.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * std::llabs(numerator % denominator);
    const bool beyondHalf = twiceRemainder > denominator;
    // An exact half moves only an odd quotient: 5/2 stays 2, 7/2 becomes 4.
    const bool tieToOdd = twiceRemainder == denominator && (quotient % 2 != 0);
    // Division truncates toward zero, so rounding steps away from it. The sign comes from the
    // numerator because the quotient may be 0: -3/4 gives -1.
    if (beyondHalf || tieToOdd)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

std::int32_t JoystickTravelOf(std::int16_t sdlValue)
{
    // Shifts -32768..32767 to 0..65535; a centred 0 becomes 32768.
    return static_cast<std::int32_t>(sdlValue) + 32768;
}

std::int32_t ConvertJoystickAxis(std::int32_t position, std::int32_t minimum, std::int32_t maximum,
                                 std::int32_t deadZonePercent, std::int32_t range)
{
    const std::int64_t half = (static_cast<std::int64_t>(maximum) - minimum) / 2;
    const std::int64_t rel = position - half;
    const std::int64_t deadZone = half * deadZonePercent / 100;
    // At 100 percent the divisor below would be 0.
    if (half == deadZone || std::llabs(rel) <= deadZone)
        return 0;
    // Measured from the dead zone's edge, so output grows from 0 without a jump. For 0..65535, 50
    // percent and range 1000, half is 32767 and deadZone 16383; position 0 gives -16384 * 1000 /
    // 16384 = -1000.
    const std::int64_t beyond = rel > 0 ? rel - deadZone : rel + deadZone;
    std::int64_t denominator = half - deadZone;
    std::int64_t numerator = beyond * range;
    if (denominator < 0) {  // a dead zone above 100 percent: keep the quotient's sign arithmetic simple
        denominator = -denominator;
        numerator = -numerator;
    }
    return static_cast<std::int32_t>(RoundedQuotient(numerator, denominator));
}
