#pragma once
#include <QString>
#include <QStringList>

// Error boxes raised during a test are recorded here instead of being shown.
void InstallTestErrorRecorder();
QStringList& RecordedErrors();

// Runs the event loop for a while so posted events (paints, activation) are delivered.
void ProcessEvents(int milliseconds = 0);
