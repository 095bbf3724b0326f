#pragma once

// Tells the sound and joystick library never to catch SIGINT and SIGTERM itself, so they stay the
// system's (and the program's own): otherwise it would turn them into events the program never reads.
// Call before the library is first started.
void LeaveTerminationSignalsToTheProgram();
