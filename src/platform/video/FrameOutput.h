// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRegion>

class TSharpScale;

// Puts pictures straight in a window of the display, past Qt's painting: on X11 through memory shared with
// the server, on Wayland through buffers of the window's own surface. Positions are in the window's pixels.
class TFrameOutput {
public:
    TFrameOutput() = default;
    TFrameOutput(const TFrameOutput&) = delete;
    TFrameOutput& operator=(const TFrameOutput&) = delete;
    virtual ~TFrameOutput() = default;

    // Puts the parts of the picture (32-bit RGB) in the window, every pixel a block of factor x factor
    // pixels of the window, the picture's top-left corner at `origin` (the parts are in the picture's
    // pixels, the origin in the window's).
    virtual void Show(const QImage& picture, const QRegion& parts, int factor = 1, QPoint origin = {}) = 0;
    // Puts the parts of the picture in the window enlarged sharply to the size the scale is prepared for
    // (by a fraction), the enlarged picture's top-left corner at `origin`: every window pixel that shows
    // something of a part is put, its blended edges included.
    virtual void ShowSharp(const QImage& picture, const QRegion& parts, TSharpScale& scale, QPoint origin = {}) = 0;
    // Fills the parts of the window (placed as Show places them) with black.
    virtual void Clear(const QRegion& parts, int factor = 1, QPoint origin = {}) = 0;

    // Pictures handed to the display so far: tests read it to tell this path from Qt's.
    virtual long PutCount() const = 0;
};
