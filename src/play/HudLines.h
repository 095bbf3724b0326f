// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "engine/TextStamp.h"

// The lines of text drawn on the play field, each laid out again only when what it shows changed: a frame
// in which no count changed lays out no text and allocates nothing.
struct THudLines {
    TKeptText<int> AsteroidsLeft, Lives, Level, Rank, Score;
    TKeptText<QString> NextScore, BestScore;
    TKeptText<int> BannerLevel, BannerLives;  // the banner's two lines, by level and by ships left
    TKeptText<int> Invincible;                // one text, only its colour changes
    TKeptText<int> FrameRate;
};
