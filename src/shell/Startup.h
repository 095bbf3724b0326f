// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The program's start and end.

// True when a window system is there to show the windows on.
bool DisplayAvailable();

// Shows a problem that ends the program before any window is made in the error box, and returns once
// the box is closed. Call only when a display is there.
void ShowProblemBeforeWindows(int& argc, char** argv, const std::string& problem);

// The application's title, "Kelvari" (it names the program's windows to the desktop and captions the
// error box), the rule that only the menu window's closing ends the program, and the windows' style.
void PrepareApplication();

// Creates the windows once, in this order: menu (shown at once, the main window), high-score (loads the
// table), help, about; the play window follows when it is first wanted (shell/PlayWindowOnDemand). Gives
// every window the program's icon as soon as the menu window is on screen, and the help and about windows
// the menu window's starfield.
void CreateWindows();

// Shows the main window if it is not shown yet and runs the message loop until the menu window is
// closed; returns the loop's exit code. Runs nothing when a polite stop came during start-up.
int RunMessageLoop();

// Destroys the windows in the reverse order of their creation; the high-score window saves what is left
// of the run's changes as it goes. Returns false when they could not be saved.
bool DestroyWindows();
