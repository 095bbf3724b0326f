// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program starting on an X server with a window manager (Xvfb with openbox): its windows open in
// the middle of the screen, frame and title bar included, and a shortcut pressed as soon as the menu window
// shows acts.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "support/TestXServer.h"

namespace {

class StartUpOnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;
        ASSERT_TRUE(dir_.isValid());
        const QString problem = xserver_.Acquire(display_);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("SDL_AUDIODRIVER", "dummy");
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(dir_.path());
        program_.start(QStringLiteral(KELVARI_EXE), {});
        ASSERT_TRUE(program_.waitForStarted(5000));
    }

    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    QString Run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        if (!process.waitForFinished(5000))
            ADD_FAILURE() << tool.toStdString() << " hung";
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    // The program's visible window with this caption (empty if none shows within five seconds).
    QString WaitForWindow(const QString& name)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            const QString found = Run("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                                  QString::number(program_.processId()), "--name", name})
                                      .trimmed();
            if (!found.isEmpty())
                return found.section('\n', 0, 0);
            QThread::msleep(100);
        }
        return {};
    }

    static int Field(const QString& text, const QString& label)
    {
        const auto match = QRegularExpression(QRegularExpression::escape(label) + ":\\s*(-?\\d+)").match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // How far the middle of the window's frame lies from the middle of the screen, in pixels (x, y).
    QPoint OffCentre(const QString& window)
    {
        const QString root = Run("xwininfo", {"-root"});
        const QString client = Run("xwininfo", {"-id", window});
        const QStringList extents = Run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
        if (extents.size() != 4)
            return {9999, 9999};  // not framed yet
        const int left = extents[0].trimmed().toInt(), right = extents[1].trimmed().toInt();
        const int top = extents[2].trimmed().toInt(), bottom = extents[3].trimmed().toInt();
        const int frameX = Field(client, "Absolute upper-left X") - left;
        const int frameY = Field(client, "Absolute upper-left Y") - top;
        const int frameWidth = Field(client, "Width") + left + right;
        const int frameHeight = Field(client, "Height") + top + bottom;
        return {2 * frameX + frameWidth - Field(root, "Width"), 2 * frameY + frameHeight - Field(root, "Height")};
    }

    // Waits (at most three seconds) for the window's frame to sit in the middle, within a pixel.
    void ExpectCentred(const QString& window, const char* which)
    {
        QElapsedTimer clock;
        clock.start();
        QPoint off = OffCentre(window);
        while ((std::abs(off.x()) > 2 || std::abs(off.y()) > 2) && clock.elapsed() < 3000) {
            QThread::msleep(50);
            off = OffCentre(window);
        }
        EXPECT_LE(std::abs(off.x()), 2) << which << ": twice the horizontal offset";
        EXPECT_LE(std::abs(off.y()), 2) << which << ": twice the vertical offset";
    }

    QString display_;
    TestXServer xserver_;
    QTemporaryDir dir_;
    QProcess program_;
};

TEST_F(StartUpOnXServer, EachWindowOpensWithItsFrameInTheMiddleOfTheScreen)
{
    const QString menu = WaitForWindow("^Menu For Kelvari$");
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared";
    ExpectCentred(menu, "the menu window");

    Run("xdotool", {"windowactivate", "--sync", menu});
    QThread::msleep(300);
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+h"});
    const QString help = WaitForWindow("^Help For Kelvari$");
    ASSERT_FALSE(help.isEmpty()) << "Ctrl+H did not open the help window";
    ExpectCentred(help, "the help window");

    Run("xdotool", {"windowactivate", "--sync", menu});
    QThread::msleep(300);
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+g"});
    const QString play = WaitForWindow("^Kelvari( \\[.*\\])?$");
    ASSERT_FALSE(play.isEmpty()) << "Ctrl+G did not open the play window";
    ExpectCentred(play, "the play window");
}

}  // namespace

namespace {

TEST_F(StartUpOnXServer, AShortcutPressedAsSoonAsTheMenuWindowShowsActs)
{
    const QString menu = WaitForWindow("^Menu For Kelvari$");
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared";
    // No activation and no pause first: the other windows may still be being created.
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+h"});
    const QString help = WaitForWindow("^Help For Kelvari$");
    ASSERT_FALSE(help.isEmpty()) << "Ctrl+H pressed at start-up was lost";
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+g"});
    EXPECT_FALSE(WaitForWindow("^Kelvari( \\[.*\\])?$").isEmpty()) << "Ctrl+G pressed in the new help window was lost";
}

}  // namespace
