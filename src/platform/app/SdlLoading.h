// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sound and joystick library (SDL) is opened the first time sound or a joystick is wanted.
// Starts opening the library, and its joystick part, on a thread of its own, so that the first window
// that wants sound or the joystick finds them ready instead of waiting the tens of milliseconds they take
// (the joystick part looks through the system's input devices). The joystick part then stays up for the
// program's run. Sdl() waits for this loading if it is still running, so no other thread touches the
// library meanwhile. Calling it again, or after Sdl(), does nothing.
void LoadSdlInBackground();
