// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Draws a shown window that the window system has not mapped yet where nobody sees it, one widget at a
// time, and stops as soon as the window is exposed. The first drawing of a window loads its fonts, makes
// its letters and converts its pictures, which takes a few milliseconds; done while the window manager
// maps the window, time the program would spend waiting, the picture sent once it is mapped takes a
// fraction of that. Between two widgets the window system's events are handled, so the drawing never holds
// the real picture back by more than one widget's worth.
void DrawAheadUntilExposed(QWidget* window);
