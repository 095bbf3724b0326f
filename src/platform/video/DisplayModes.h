// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QScreen;

// A full-screen display mode.
struct TDisplayMode {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;

    friend bool operator==(const TDisplayMode&, const TDisplayMode&) = default;
};

// The mode taken for a request: the requested one when offered; otherwise the smallest offered mode of
// the same proportion at least as large, at the requested bit count; otherwise the smallest offered mode
// at least as large at that bit count; none when nothing fits.
std::optional<TDisplayMode> SelectDisplayMode(const TDisplayMode& wanted, const std::vector<TDisplayMode>& offered);

// The modes the full-screen display offers on a screen: the classic modes that fit on it, at 16 and 32
// bits. The monitor keeps its own mode; a full-screen mode is shown scaled up to the screen. No screen,
// no modes.
std::vector<TDisplayMode> AvailableDisplayModes(const QScreen* screen);

// Tests stand in for the display hardware (null restores the real screens).
using DisplayModeLister = std::function<std::vector<TDisplayMode>(const QScreen* screen)>;
void SetDisplayModeLister(DisplayModeLister lister);
std::vector<TDisplayMode> OfferedDisplayModes(const QScreen* screen);

// "Display mode cannot be changed (640x480 16bit)"
QString DisplayModeError(const TDisplayMode& wanted);
