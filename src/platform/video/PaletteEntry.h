// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

// One colour-table entry in the order the display expects it.
struct TPaletteEntry {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;

    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

using TColorTable = std::array<TPaletteEntry, 256>;
