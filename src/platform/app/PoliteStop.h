// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

// SIGTERM, SIGINT and SIGHUP are polite requests to stop: a logout or shutdown, `kill`, Ctrl+C in a
// terminal, a closed terminal. Each is turned into a call of `stop` from the message loop (the signal
// handler only writes a byte to a pipe), so the program can close as its own commands close it.
//
// Further signals end the program at once, as the signal's default would, but only once the polite stop
// has had a fair chance: a closed terminal sends two SIGHUPs at once (the kernel's and the shell's), so
// a second signal within PoliteStopGraceMs of the first is only noted, while a third, or a second that
// comes later, ends the program. Even then not while a THardStopHoldOff lives: the end waits until the
// last one is gone.
void StopPolitelyOnSignals(std::function<void()> stop);

inline constexpr int PoliteStopGraceMs = 1500;

// True once a polite stop was asked for: boxes are no longer shown, and what would be shown goes to
// stderr.
bool StopRequested();

// Held from the moment a save is due until it is written (or given up): a signal that would end the
// program at once waits for it, so a save is never cut off half-way.
class THardStopHoldOff {
public:
    THardStopHoldOff();
    ~THardStopHoldOff();
    THardStopHoldOff(const THardStopHoldOff&) = delete;
    THardStopHoldOff& operator=(const THardStopHoldOff&) = delete;
};

// The desktop session is saving its state before it ends: `commit` runs then, so what the program would
// write at its end is on disk whatever the session does next. (The session's end itself reaches the
// program as a request to quit, which closes its windows as closing the main window does.)
void CommitWhenTheSessionSaves(std::function<void()> commit);
