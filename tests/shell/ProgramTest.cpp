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
#include <memory>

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

// The program on the X server named by KELVARI_TEST_DISPLAY (tools/test.sh starts Xvfb with openbox).
class ProgramOnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;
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
    ASSERT_TRUE(QFile::exists(dir_.filePath("HiScores.txt")));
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

TEST_F(ProgramOnXServer, StopsOnSigtermEvenWhenTheEnvironmentAsksForSignalHandlers)
{
    // The sound and joystick library would otherwise turn SIGTERM into an event of its own, and the
    // program could be stopped only by force.
    Start({"SDL_NO_SIGNAL_HANDLERS=0"});
    ASSERT_FALSE(WaitForMenuWindow().isEmpty()) << "the menu window never appeared" << Output();
    program_.terminate();
    ASSERT_TRUE(program_.waitForFinished(5000)) << "SIGTERM was swallowed";
    EXPECT_EQ(program_.exitStatus(), QProcess::CrashExit) << "ended by the signal itself";
}

}  // namespace
