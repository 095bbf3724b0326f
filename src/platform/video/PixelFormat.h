// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// A function that maps a colour (0xRRGGBB) to the drawing surface's pixel value, quantising it on a
// 16-bit display. The surface picks one as it initialises; the sprite sheets convert their pictures
// with it.
using TPixelFormat = uint32_t (*)(uint32_t rgb);

// The pixel formats of the two display modes.
uint32_t TrueColorFormat(uint32_t rgb);
uint32_t HighColorFormat(uint32_t rgb);  // 5-6-5 bits per channel, expanded back to 8 bits
