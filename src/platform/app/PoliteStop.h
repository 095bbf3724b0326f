#pragma once
#include <functional>

// SIGTERM, SIGINT and SIGHUP are polite requests to stop: a logout or shutdown, `kill`, Ctrl+C in a
// terminal, a closed terminal. Each is turned into a call of `stop` from the message loop (the signal
// handler only writes a byte to a pipe), so the program can close as its own commands close it. A second
// such signal before the program has ended ends it at once, as the signal's default would.
void StopPolitelyOnSignals(std::function<void()> stop);

// The desktop session is saving its state before it ends: `commit` runs then, so what the program would
// write at its end is on disk whatever the session does next. (The session's end itself reaches the
// program as a request to quit, which closes its windows as closing the main window does.)
void CommitWhenTheSessionSaves(std::function<void()> commit);
