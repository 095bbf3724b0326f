// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/video/FrameDamage.h"

// A view of 32-bit pixels (0xAARRGGBB, alpha ignored) that sprites draw into: the back buffer.
struct PixelSurface {
    uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // pixels per row
    TFrameDamage* Damage = nullptr;  // where the surface keeps track of what was written, if it does

    uint32_t* Row(int y) const { return Bits + static_cast<long>(y) * Stride; }
    // Every drawing that writes pixels says where, so that only what changed is restored and shown.
    void Wrote(int left, int top, int right, int bottom) const
    {
        if (Damage)
            Damage->Wrote(left, top, right, bottom);
    }
};

// What a sprite engine draws on: the drawing surface, or a plain buffer in tests.
class TSpriteCanvas {
public:
    virtual ~TSpriteCanvas() = default;
    virtual bool CanDraw() const = 0;        // the surface is initialised
    virtual PixelSurface Pixels() = 0;       // the back buffer
    virtual int SurfaceWidth() const = 0;
    virtual int SurfaceHeight() const = 0;
    // Changes whenever the surface is made afresh (initialised, resized): what was drawn on it before
    // must be drawn again.
    virtual long SurfaceGeneration() const { return 0; }
};
