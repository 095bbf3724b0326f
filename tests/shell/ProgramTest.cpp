// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started as a player would start it: without a display it says so and stops; on an
// X server it opens at its menu window and ends cleanly when that window is closed, leaving the
// high-score file in its working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>
#include <sys/types.h>

#include "support/ScoreFileBytes.h"
#include "support/TestXServer.h"

namespace {

const QString Program = QStringLiteral(KELVARI_EXE);

TEST(Program, WithoutADisplaySaysSoAndExitsWithAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(Program, {});
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not stop";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it must stop by itself, not crash";
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("no display found"));
    EXPECT_FALSE(QFile::exists(dir.filePath("HiScores.txt")));
}

// A display that is named but cannot be opened gets the same clear message, not Qt's abort.
TEST(Program, WithADisplayThatCannotBeOpenedSaysSoAndExitsWithAFailure)
{
    QTemporaryDir dir, runtime;
    ASSERT_TRUE(dir.isValid() && runtime.isValid());
    int unused = 900;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;
    const struct {
        const char* What;
        QStringList Set;
    } cases[] = {
        {"an X display with no server", {"DISPLAY=:" + QString::number(unused)}},
        {"a Wayland display with no compositor and no X display",
         {"WAYLAND_DISPLAY=kelvari-nowhere", "XDG_RUNTIME_DIR=" + runtime.path()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        for (const QString& pair : c.Set)
            environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir.path());
        program.start(Program, {});
        ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not stop";
        const QByteArray said = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it must stop by itself, not abort\n" << said.toStdString();
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(said.contains("no display found")) << said.toStdString();
        EXPECT_FALSE(said.contains("Reinstalling")) << said.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("HiScores.txt")));
    }
}

// The program on the X server named by KELVARI_TEST_DISPLAY (tools/test.sh starts Xvfb with openbox).
class ProgramOnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;  // the skip message is printed with the result
        ASSERT_TRUE(dir_.isValid());
        const QString problem = xserver_.Acquire(display_);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    void Start(const QStringList& extraEnvironment = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("SDL_AUDIODRIVER", "dummy");
        for (const QString& pair : extraEnvironment)
            environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(dir_.path());
        program_.start(Program, {});
        ASSERT_TRUE(program_.waitForStarted(5000));
    }

    // Runs xdotool against the test display; returns its output.
    QString XDoTool(const QStringList& arguments, bool* ok = nullptr)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        const bool finished = tool.waitForFinished(5000);
        if (ok)
            *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The program's process id: the windows searched for are this run's own.
    QString Pid() const { return QString::number(program_.processId()); }

    // Gives a window the focus through the window manager, and lets the program take note of it before
    // keys are sent.
    void Activate(const QString& window)
    {
        bool ok = false;
        XDoTool({"windowactivate", "--sync", window}, &ok);
        EXPECT_TRUE(ok) << "could not activate window " << window.toStdString();
        QThread::msleep(300);
    }

    // Presses keys through XTEST, as a real keyboard does: they go to the window holding the focus, and
    // the window manager sees its own bindings (Alt+F4) first.
    void Keys(const QString& keys) { XDoTool({"key", "--clearmodifiers", keys}); }

    // The X window of the menu window, once it is on the screen (empty if it never shows).
    QString WaitForMenuWindow()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000 && program_.state() == QProcess::Running) {
            const QString found = XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", "^Menu For Kelvari$"});
            if (!found.isEmpty())
                return found.section('\n', 0, 0);
            QThread::msleep(100);
        }
        return {};
    }

    // Waits for a window of this run whose title matches the pattern; empty if none shows in time.
    QString WaitForWindow(const QString& pattern, int milliseconds = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds && program_.state() == QProcess::Running) {
            const QString found = XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", pattern});
            if (!found.isEmpty())
                return found.section('\n', 0, 0);
            QThread::msleep(100);
        }
        return {};
    }

    // The table is written at start-up just after the menu window shows, while the other windows are
    // created: waits a few seconds for it.
    bool WaitForTable()
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(dir_.filePath("HiScores.txt")) && clock.elapsed() < 5000)
            QThread::msleep(50);
        return QFile::exists(dir_.filePath("HiScores.txt"));
    }

    // Clears the table as the player does: Help, "High Scores" (shown modally), "Clear Scores", Yes. The
    // high-score window is left open.
    void ClearScoresThroughTheWindow(const QString& menu)
    {
        Activate(menu);
        Keys("alt+h");
        QThread::msleep(300);
        Keys("Up");  // from "Help" round to the last item, "High Scores"
        Keys("Return");
        const QString scores = WaitForWindow("^High Scores of Kelvari$");
        ASSERT_FALSE(scores.isEmpty()) << "the high-score window did not open" << Output();
        Activate(scores);
        XDoTool({"mousemove", "--window", scores, "406", "291", "click", "1"});  // "Clear Scores"
        const QString question = WaitForWindow("^Confirm$");
        ASSERT_FALSE(question.isEmpty()) << "the clear question did not open" << Output();
        Activate(question);
        Keys("Return");  // Yes
        QElapsedTimer clock;
        clock.start();
        while (!WaitForWindow("^Confirm$", 0).isEmpty() && clock.elapsed() < 5000)
            QThread::msleep(100);
        QThread::msleep(300);
    }

    void WriteFile(const QByteArray& bytes)
    {
        QFile file(dir_.filePath("HiScores.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray FileBytes()
    {
        QFile file(dir_.filePath("HiScores.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Signal(int number) { ::kill(static_cast<pid_t>(program_.processId()), number); }

    std::string Output() { return "\nthe program said:\n" + program_.readAllStandardError().toStdString(); }

    QString display_;
    TestXServer xserver_;
    QTemporaryDir dir_;
    QProcess program_;
};

TEST_F(ProgramOnXServer, OpensAtTheMenuWindowAndEndsCleanlyWhenItIsClosed)
{
    Start();
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Output();
    // Only the menu window is shown at start.
    EXPECT_TRUE(XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", "^Kelvari"}).isEmpty());
    EXPECT_TRUE(XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", "^Help For Kelvari$"}).isEmpty());
    // The table was written at start-up; taken away now, it must be written again at the end.
    ASSERT_TRUE(WaitForTable());
    ASSERT_TRUE(QFile::remove(dir_.filePath("HiScores.txt")));

    // The system's close command, as the window manager sends it for Alt+F4.
    Activate(menu);
    Keys("alt+F4");
    ASSERT_TRUE(program_.waitForFinished(10000)) << "the program did not end" << Output();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0) << Output();

    QFile file(dir_.filePath("HiScores.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the table was not written at the end";
    EXPECT_EQ(file.readAll().count("\r\n"), 40);
}

TEST_F(ProgramOnXServer, MenuShortcutsWorkFromTheHelpWindowAndExitEndsEverything)
{
    Start();
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Output();
    auto waitFor = [this](const QString& name) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            const QString found = XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", name});
            if (!found.isEmpty())
                return found.section('\n', 0, 0);
            QThread::msleep(100);
        }
        return QString();
    };
    Activate(menu);
    Keys("ctrl+h");
    const QString help = waitFor("^Help For Kelvari$");
    ASSERT_FALSE(help.isEmpty()) << "Ctrl+H did not open the help window";
    Activate(help);
    Keys("ctrl+g");
    ASSERT_FALSE(waitFor("^Kelvari").isEmpty()) << "Ctrl+G in the help window did not open the play window";

    Activate(menu);
    Keys("alt+F4");
    ASSERT_TRUE(program_.waitForFinished(10000)) << "closing the menu window did not end the program" << Output();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

// A polite stop (a logout, kill, Ctrl+C in a terminal, a closed terminal) ends the program as its Exit
// command does: the windows close and the table of this run is written.
class PoliteStop : public ProgramOnXServer, public ::testing::WithParamInterface<int> {};

TEST_P(PoliteStop, SavesTheChangesOfTheRun)
{
    WriteFile(DefaultTableBytes("Ann"));
    // The sound and joystick library must not take the signal for itself, whatever the environment says.
    Start({"SDL_NO_SIGNAL_HANDLERS=0"});
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Output();
    ClearScoresThroughTheWindow(menu);
    ASSERT_EQ(FileBytes(), DefaultTableBytes("Ann")) << "nothing reaches the file before the end";

    Signal(GetParam());  // while the high-score window is still shown modally
    ASSERT_TRUE(program_.waitForFinished(10000)) << "the signal did not end the program" << Output();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << "ended by the signal itself" << Output();
    EXPECT_EQ(program_.exitCode(), 0) << Output();
    EXPECT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "the cleared table was not written";
}

INSTANTIATE_TEST_SUITE_P(Signals, PoliteStop, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP");
                         });

TEST_F(ProgramOnXServer, ASecondSignalWhileClosingEndsTheProgramAtOnce)
{
    WriteFile(DefaultTableBytes("Ann"));
    Start();
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Output();
    ClearScoresThroughTheWindow(menu);
    // A folder in the file's place: the save at the end fails, and its error box holds the closing up.
    ASSERT_TRUE(QFile::remove(dir_.filePath("HiScores.txt")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("HiScores.txt"));

    Signal(SIGTERM);
    const QString box = WaitForWindow("^Kelvari$");
    ASSERT_FALSE(box.isEmpty()) << "the failed save was not reported while closing" << Output();
    ASSERT_EQ(program_.state(), QProcess::Running);
    Signal(SIGTERM);
    ASSERT_TRUE(program_.waitForFinished(3000)) << "the second signal did not end the program" << Output();
    EXPECT_EQ(program_.exitStatus(), QProcess::CrashExit) << "ended by the second signal itself";
}

}  // namespace
