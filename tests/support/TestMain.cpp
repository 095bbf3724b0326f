// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test programs' main: Qt's offscreen platform and SDL's dummy audio driver unless the caller chose
// others, one application object for the whole run, and the error box replaced by a recorder. The
// programs a test starts keep their settings in a folder of the test's own, never the user's, and the
// test works in a folder of its own: tests run side by side, and a file one writes where it stands (a
// high-score table) must not be another's.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/app/VBlankClock.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    QTemporaryDir settings;
    if (settings.isValid())
        setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    QTemporaryDir workingFolder;
    if (workingFolder.isValid())
        QDir::setCurrent(workingFolder.path());
    // Frames run back to back in tests; the pacing itself has its own test with a fake clock.
    VBlankClock::Instance().SetPacing(false);
    InstallTestErrorRecorder();
    return RUN_ALL_TESTS();
}
