// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

#include "shell/Startup.h"
#include "support/TestEnvironment.h"

void ProgramFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    RecordedErrors().clear();
    if (createAtSetUp_) {
        CreateWindows();
        windowsCreated_ = true;
        ProcessEvents();
    }
}

void ProgramFixture::TearDown()
{
    if (windowsCreated_)
        DestroyWindows();
    windowsCreated_ = false;
    QDir::setCurrent(oldDir_);
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join('\n').toStdString();
    RecordedErrors().clear();
}

bool ProgramFixture::WhileModal(QWidget* window, const std::function<void()>& open,
                                const std::function<void()>& during)
{
    // Local timers, so that nothing fires after this returns should `open` run no loop of its own.
    bool ran = false;
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, window, [&] {
        ran = true;
        during();
        window->close();
    });
    inside.start(0);
    // Should the window never be shown modally, the test still ends.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, window, [window] { window->close(); });
    watchdog.start(10000);
    open();
    return ran && watchdog.isActive();
}
