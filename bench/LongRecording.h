// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Writes a valid recording of about `frames` frames: games played one after another by a player that
// holds fire and turns and thrusts at random, its keys changing every few frames (a tick line every
// 1 to 8 frames), each game started again once it ended. Replayed, it gives the game the recording saw.
// Returns the frames written.
long long WriteLongRecording(const QString& path, long long frames, unsigned seed = 1);
