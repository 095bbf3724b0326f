// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// An opt-in timing log for measuring the program from outside (bench/measure.sh). With KELVARI_FRAME_LOG
// set to a file name, the program appends one line per event to it: "shown <ns>" when the first window has
// been painted on the screen (once it is exposed), "window <ns> <title>" when each later window is, and
// "present <ns>" for every presented frame, in nanoseconds of the real-time clock (the frames' lines reach
// the file half a second late at most, and whole when the program ends). Without the variable nothing is
// written and each call costs one test of a flag.
namespace FrameLog {
// Reads the variable and, when it is set, watches the application for its first painted window.
void Install(QApplication& app);
inline bool enabled = false;
void WritePresent();
inline void Presented()
{
    if (enabled)
        WritePresent();
}
}  // namespace FrameLog
