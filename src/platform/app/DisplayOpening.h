// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt ends the program with abort() and a misleading hint ("Reinstalling the application may fix this
// problem") when it can open no window system: a DISPLAY with no server behind it, a Wayland display
// without Qt's Wayland plugin and no X display. Between these two calls that ends the program instead
// with the same clear message as a session with no display at all, and exit code 1. Qt's own notes
// from those calls are held back, and passed on only when the display did open.
void BeginDisplayOpening();
void EndDisplayOpening();
