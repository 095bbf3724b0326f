#pragma once

// The program's start and end.

// True when a window system is there to show the windows on.
bool DisplayAvailable();

// The application's title, "Kelvari" (it names the program's windows to the desktop and captions the
// error box), the rule that only the menu window's closing ends the program, and the windows' style.
void PrepareApplication();

// Creates the windows once, in this order: menu (shown at once, the main window), high-score (loads the
// table), help, about; the play window follows when it is first wanted (shell/PlayWindowOnDemand). Gives
// every window the program's icon as soon as the menu window is on screen, and the help and about windows
// the menu window's starfield.
void CreateWindows();

// Shows the main window if it is not shown yet and runs the message loop until the menu window is
// closed; returns the loop's exit code.
int RunMessageLoop();

// Destroys the windows in the reverse order of their creation; the high-score window writes the table
// to "HiScores.txt" as it goes.
void DestroyWindows();
