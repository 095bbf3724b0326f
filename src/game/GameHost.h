#pragma once
#include <QString>
#include <cstdint>

#include "platform/input/InputStates.h"

class TDXImageList;

// What the game world asks of whatever shows it: the play window, a replay without a window, a test.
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

    // Drawing of a play frame, in this order: ClearField, the backdrop, DrawHud, the game objects.
    virtual void ClearField() = 0;
    virtual void DrawHud() = 0;
    // The one tick of game over: the texts drawn over the last frame, before the game ends.
    virtual void DrawGameOver() = 0;
    // The game has ended with this score (the high-score entry); it returns when the entry is over.
    virtual void GameEnded(int score) = 0;
};
