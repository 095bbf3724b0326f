// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/DisplayModes.h"

#include <QScreen>
#include <algorithm>

namespace {
// Decides which full-screen mode answers a request. The modes on offer come from the installed
// lister if there is one, otherwise from a fixed list cut to the screen's size. Selection tries an
// exact match, then the same proportion, then anything large enough.
DisplayModeLister& Lister()
{
    static DisplayModeLister lister;
    return lister;
}

bool AtLeast(const TDisplayMode& mode, const TDisplayMode& wanted)
{
    // The bit count must match exactly; a deeper mode is no substitute.
    return mode.BitCount == wanted.BitCount && mode.Width >= wanted.Width && mode.Height >= wanted.Height;
}

bool SameProportion(const TDisplayMode& a, const TDisplayMode& b)
{
    // Cross-multiplying avoids division: 640x480 against 1280x1024 compares 655360 with 614400, so
    // they differ.
    return static_cast<long>(a.Width) * b.Height == static_cast<long>(b.Width) * a.Height;
}

std::optional<TDisplayMode> Smallest(const std::vector<TDisplayMode>& offered, auto accept)
{
    std::optional<TDisplayMode> best;
    for (const TDisplayMode& mode : offered) {
        if (!accept(mode))
            continue;
        // Size means pixel count, and the strict comparison keeps the earlier of two equal modes.
        if (!best || static_cast<long>(mode.Width) * mode.Height < static_cast<long>(best->Width) * best->Height)
            best = mode;
    }
    return best;
}
}  // namespace

std::optional<TDisplayMode> SelectDisplayMode(const TDisplayMode& wanted, const std::vector<TDisplayMode>& offered)
{
    if (std::find(offered.begin(), offered.end(), wanted) != offered.end())
        return wanted;
    if (auto same = Smallest(offered, [&](const TDisplayMode& m) { return AtLeast(m, wanted) && SameProportion(m, wanted); }))
        return same;
    // With the classic sizes, a request for 1280x720 has no match in proportion and gets 1280x960,
    // since 1152x864 is too narrow.
    return Smallest(offered, [&](const TDisplayMode& m) { return AtLeast(m, wanted); });
}

std::vector<TDisplayMode> AvailableDisplayModes(const QScreen* screen)
{
    std::vector<TDisplayMode> modes;
    if (!screen)
        return modes;
    static const QSize Classic[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200}};
    // A 1920x1080 screen leaves out only 1600x1200, whose height doesn't fit.
    const QSize room = screen->size();
    for (const QSize& size : Classic)
        if (size.width() <= room.width() && size.height() <= room.height())
            for (int bits : {16, 32})
                modes.push_back({size.width(), size.height(), bits});
    return modes;
}

void SetDisplayModeLister(DisplayModeLister lister)
{
    Lister() = std::move(lister);
}

std::vector<TDisplayMode> OfferedDisplayModes(const QScreen* screen)
{
    // A lister's answer stands even when it is empty.
    return Lister() ? Lister()(screen) : AvailableDisplayModes(screen);
}

QString DisplayModeError(const TDisplayMode& wanted)
{
    return QStringLiteral("Display mode cannot be changed (%1x%2 %3bit)").arg(wanted.Width).arg(wanted.Height).arg(wanted.BitCount);
}
