// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

#include "platform/input/InputStates.h"

class TDXImageList;

// What the game world asks of whatever runs it: the play window, a replay without a window, a test. The
// world never draws or asks anything of the player inside a tick: its host draws the picture the tick kept
// and handles the end of a game once the tick has returned.
class TGameHost {
public:
    virtual ~TGameHost() = default;

    // The input states of the current tick.
    virtual const TDXInputStates& InputStates() const = 0;
    // Starts a sound by name; never waits for it.
    virtual void PlaySound(const QString& name) = 0;
    // The sprite sheets, looked up by name.
    virtual const TDXImageList& Sheets() const = 0;
    // The drawing area's size, read afresh at each use: the play field wraps at its edges.
    virtual int FieldWidth() const = 0;
    virtual int FieldHeight() const = 0;
    // The seed a new ship gives the random generator: the milliseconds since midnight, UTC, when played.
    virtual uint32_t NewShipSeed() = 0;
    // The frame timer's switch, which the state changes work.
    virtual void SetTimerEnabled(bool enabled) = 0;
};
