// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

class TGameWorld;

// A digest of a game as it is played, to compare two plays of the same recording frame by frame. Every
// frame goes into a running hash (each game object's kind, position, heading, speed, animation and
// collision switch, and the game record); every Interval frames a checkpoint line is taken that shows the
// record in words beside that hash.
class TWorldDigest {
public:
    static constexpr int Interval = 8;

    // Adds the world as it stands after the given frame (1 for the first). Returns the checkpoint line when
    // the frame is a checkpoint, otherwise an empty text.
    QString Add(long long frame, const TGameWorld& world);

private:
    void Mix(uint64_t value);
    uint64_t hash_ = 1469598103934665603ULL;  // FNV-1a
};
