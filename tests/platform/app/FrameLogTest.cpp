// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The timing log's "shown" line means the first window's picture reached the screen: a window drawn
// before the window system exposes it (drawn ahead while it is mapped) is not shown yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/app/FrameLog.h"

namespace {
QByteArray LogText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

TEST(FrameLog, AWindowDrawnBeforeItIsExposedIsNotShownUntilItIsExposed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("frames.log"));
    setenv("KELVARI_FRAME_LOG", path.toLocal8Bit().constData(), 1);
    FrameLog::Install(*qApp);
    unsetenv("KELVARI_FRAME_LOG");

    // Shown to Qt, never put on the screen: painted now, its picture goes nowhere.
    QWidget unseen;
    unseen.setAttribute(Qt::WA_DontShowOnScreen);
    unseen.resize(120, 80);
    unseen.show();
    ASSERT_TRUE(unseen.isVisible());
    ASSERT_FALSE(unseen.windowHandle() && unseen.windowHandle()->isExposed());
    QImage picture(unseen.size(), QImage::Format_ARGB32_Premultiplied);
    unseen.render(&picture);
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_FALSE(LogText(path).contains("shown")) << LogText(path).constData();

    // A window that is exposed and painted is the one shown, and only once.
    QWidget seen;
    seen.resize(120, 80);
    seen.show();
    const QDeadlineTimer watchdog(5000);  // fails the test in seconds when the window never shows
    while (!LogText(path).contains("shown") && !watchdog.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(seen.windowHandle() && seen.windowHandle()->isExposed());
    EXPECT_EQ(LogText(path).count("shown"), 1) << LogText(path).constData();
}
