// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/PixelFormat.h"

uint32_t TrueColorFormat(uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

uint32_t HighColorFormat(uint32_t rgb)
{
    const uint32_t r5 = (rgb >> 19) & 0x1F, g6 = (rgb >> 10) & 0x3F, b5 = (rgb >> 3) & 0x1F;
    // The top bits are repeated below so that full intensity stays full: r5 = 31 gives 248 | 7 =
    // 255, while 0 stays 0.
    const uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
