// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class TGamePlayForm;

// The play window, created the first time it is wanted (the Play command, or a recording or replay
// asked for on the command line) instead of at start-up with the other windows: setting up its display,
// its five sounds and the joystick would otherwise hold the menu window, just shown, for a sixth of a
// second in which a click waits. Once made it lives to the program's end, as every window does.
TGamePlayForm* WantedPlayWindow();

// From now on the play window takes the player's choices (Sound, Show FPS, Full Screen and its picture,
// its size) from the settings file in the user's configuration folder when it is made, and writes them
// back when they change; a play window made already takes them at once. A full-screen picture chosen on
// the command line ("whole" or "fill"; empty: none) replaces the kept one.
void KeepPlayerSettings(const QString& fullScreenPicture = {});
