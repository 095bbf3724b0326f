// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRgb>
#include <QString>
#include <vector>

#include "platform/video/PixelSurface.h"

// A line of play-field text laid out once. The text canvas draws in whole pixels, each one either in the
// text's colour or left as it was, so the set of pixels its glyphs cover is all there is to a line: those
// pixels written in any colour at any place give exactly what the canvas draws there, without laying the
// text out again. The fading banner keeps its letters while its colour and place change every frame.
class TTextStamp {
public:
    // Lays the text out at this size (points); the stamp's origin is the text's top-left corner as the
    // text canvas takes it.
    void Render(int points, const QString& text);
    // Writes the colour into every pixel the glyphs cover, with the text's top-left corner at (x, y);
    // clipped to the surface.
    void Draw(const PixelSurface& target, int x, int y, QRgb colour) const;

    // The covered pixels as rows of runs (tests read them).
    int PixelCount() const;

private:
    struct Run {
        int Dy, Dx, Length;  // relative to the text's top-left corner
    };
    std::vector<Run> runs_;
    struct Bounds {
        int Left, Top, Right, Bottom;
    } bounds_{};  // around every run
};

// A line of text that is laid out again only when what it shows changed: `key` names the text (a count,
// a score text), and `text` makes it, called only for a new key or size.
template <typename Key>
class TKeptText {
public:
    template <typename MakeText>
    void Draw(const PixelSurface& target, int x, int y, int points, QRgb colour, const Key& key, MakeText&& text)
    {
        if (!valid_ || points != points_ || !(key == key_)) {
            stamp_.Render(points, text());
            key_ = key;
            points_ = points;
            valid_ = true;
        }
        stamp_.Draw(target, x, y, colour);
    }

private:
    TTextStamp stamp_;
    Key key_{};
    int points_ = 0;
    bool valid_ = false;
};
