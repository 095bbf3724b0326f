// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started as a player would start it: without a display it says so and stops; on an
// X server it opens at its menu window and ends cleanly when that window is closed, leaving the
// high-score file in its working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pwd.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <memory>
#include <sys/types.h>

#include "scores/HiScoreFile.h"
#include "scores/ScoreFileSave.h"
#include "support/ScoreFileBytes.h"
#include "support/TestXServer.h"

namespace {

const QString Program = QStringLiteral(KELVARI_EXE);

// The state letter of a process ('Z' for one that has ended but not been waited for), 0 when it is gone.
char ProcessState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = stat.readAll();
    const qsizetype end = bytes.lastIndexOf(") ");
    return end < 0 || end + 2 >= bytes.size() ? 0 : bytes[end + 2];
}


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
        for (QProcess* program : {&program_, &second_}) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished(5000);
            }
        }
    }

    QProcessEnvironment Environment(const QStringList& extraEnvironment = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("SDL_AUDIODRIVER", "dummy");
        for (const QString& pair : extraEnvironment)
            environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        return environment;
    }

    // Starts the program (by default the first copy, in the test's folder); the helpers below then watch
    // and drive that copy until Use() names another.
    void Start(const QStringList& extraEnvironment = {}, const QStringList& arguments = {},
               QProcess* program = nullptr, const QString& folder = {})
    {
        program = program ? program : &program_;
        program->setProcessEnvironment(Environment(extraEnvironment));
        program->setWorkingDirectory(folder.isEmpty() ? dir_.path() : folder);
        program->start(Program, arguments);
        ASSERT_TRUE(program->waitForStarted(5000));
        Use(*program);
    }

    void Use(QProcess& program)
    {
        current_ = &program;
        pid_ = 0;
    }
    // A copy that is no child of the test (started by a shell).
    void Use(qint64 pid) { pid_ = pid; }

    bool Running() const
    {
        if (pid_ == 0)
            return current_->state() == QProcess::Running;
        const char state = ProcessState(pid_);
        return state != 0 && state != 'Z';
    }

    // Waits for a condition; true when it came within the time.
    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > milliseconds)
                return false;
            QThread::msleep(20);
        }
        return true;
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
    QString Pid() const { return QString::number(pid_ ? pid_ : current_->processId()); }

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
        while (clock.elapsed() < 15000 && Running()) {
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
        do {
            const QString found = XDoTool({"search", "--all", "--onlyvisible", "--pid", Pid(), "--name", pattern});
            if (!found.isEmpty())
                return found.section('\n', 0, 0);
            QThread::msleep(100);
        } while (clock.elapsed() < milliseconds && Running());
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
    // high-score window is left open. A test whose copy's save then waits (for the lock) does not wait for
    // the question to go: the program draws nothing while it saves.
    void ClearScoresThroughTheWindow(const QString& menu, bool waitForTheQuestionToGo = true)
    {
        const QString scores = OpenHighScores(menu);
        ASSERT_FALSE(scores.isEmpty()) << "the high-score window did not open" << Output();
        ClearScoresIn(scores, waitForTheQuestionToGo);
    }

    // Help, "High Scores": the window is shown modally (its table was read at start-up).
    QString OpenHighScores(const QString& menu)
    {
        Activate(menu);
        Keys("alt+h");
        QThread::msleep(300);
        Keys("Up");  // from "Help" round to the last item, "High Scores"
        Keys("Return");
        return WaitForWindow("^High Scores of Kelvari$");
    }

    void ClearScoresIn(const QString& scores, bool waitForTheQuestionToGo = true)
    {
        Activate(scores);
        XDoTool({"mousemove", "--window", scores, "406", "291", "click", "1"});  // "Clear Scores"
        const QString question = WaitForWindow("^Confirm$");
        ASSERT_FALSE(question.isEmpty()) << "the clear question did not open" << Output();
        Activate(question);
        Keys("Return");  // Yes
        if (!waitForTheQuestionToGo)
            return;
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

    void Signal(int number) { ::kill(static_cast<pid_t>(Pid().toLongLong()), number); }

    std::string Output() { return "\nthe program said:\n" + current_->readAllStandardError().toStdString(); }

    QString display_;
    TestXServer xserver_;
    QTemporaryDir dir_;
    QProcess program_;
    QProcess second_;
    QProcess* current_ = &program_;
    qint64 pid_ = 0;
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

    EXPECT_FALSE(QFile::exists(dir_.filePath("HiScores.txt"))) << "an unchanged table was written";
}

// The full-screen picture chosen on the command line is kept for the next runs, even when the play window
// is never opened.
TEST_F(ProgramOnXServer, AFullScreenPictureChosenOnTheCommandLineIsKept)
{
    Start({"XDG_CONFIG_HOME=" + dir_.filePath("config")}, {"--full-screen=whole"});
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Output();
    Activate(menu);
    Keys("alt+F4");
    ASSERT_TRUE(program_.waitForFinished(10000)) << "the program did not end" << Output();
    QFile kept(dir_.filePath("config/kelvari/kelvari.conf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "no settings file" << Output();
    EXPECT_TRUE(kept.readAll().contains("FullScreenPicture=whole"));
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
    ASSERT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "the clearing was not saved at once";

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

// ---- Scores shared, folders that cannot be written, signals at awkward moments ----

// Two copies on one folder: A clears the table and ends; B, which read the table before, ends after it.
// B changed nothing, so it writes nothing; and what it does change is merged into the file as it stands.
TEST_F(ProgramOnXServer, TwoCopiesOnOneFileKeepEachOthersChanges)
{
    WriteFile(DefaultTableBytes("Ann"));
    Start({}, {}, &second_);  // B
    ASSERT_FALSE(WaitForMenuWindow().isEmpty()) << "B's menu window never appeared" << Output();
    Start();  // A
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "A's menu window never appeared" << Output();
    ClearScoresThroughTheWindow(menu);
    EXPECT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "A's clearing was not saved at once";
    Signal(SIGTERM);
    ASSERT_TRUE(program_.waitForFinished(10000)) << Output();
    EXPECT_EQ(program_.exitCode(), 0) << Output();

    Use(second_);
    Signal(SIGTERM);
    ASSERT_TRUE(second_.waitForFinished(10000)) << Output();
    EXPECT_EQ(second_.exitCode(), 0) << Output();
    EXPECT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "B wrote its old table over A's clearing";
}

// Another copy enters a name while this one shows an older table; this one's clearing clears what it
// showed and keeps the other copy's entry.
TEST_F(ProgramOnXServer, AClearingKeepsAnEntryAnotherCopySavedMeanwhile)
{
    WriteFile(DefaultTableBytes("Ann"));
    Start();
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << Output();
    const QString scores = OpenHighScores(menu);  // it shows the table it read
    ASSERT_FALSE(scores.isEmpty()) << Output();
    THiScoreTable shown;
    ReadHiScoreText(DefaultTableBytes("Ann"), shown);
    const THiScoreObject zed{"Zed", "5000", "3/5/24", "3:04:05 PM"};
    SaveScoreChanges(dir_.filePath("HiScores.txt"), {TScoreChange::Add(zed)}, shown);  // the other copy
    ClearScoresIn(scores);
    Signal(SIGTERM);
    ASSERT_TRUE(program_.waitForFinished(10000)) << Output();
    THiScoreTable expected;
    expected.Clear();
    expected.Add(zed, zed.Date, zed.Time);
    EXPECT_EQ(FileBytes(), HiScoreFileText(expected));
}

// A read-only folder: nothing is written while nothing changed, so nothing is said; a change is reported
// once, naming the folder and the reason; a polite stop with the error box open ends the program within
// seconds, with the failure on stderr and a failing exit code.
TEST_F(ProgramOnXServer, AReadOnlyFolderIsReportedOnceAndAPoliteStopStillEndsPromptly)
{
    const QString folder = dir_.filePath("ro");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("ro"));
    const QByteArray target = QFile::encodeName(folder);
    if (::mount("kelvari-test", target.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    struct Unmount {
        QByteArray target;
        ~Unmount() { ::umount2(target.constData(), MNT_DETACH); }
    } unmount{target};
    {
        QFile file(folder + "/HiScores.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DefaultTableBytes("Ann"));
    }
    ASSERT_EQ(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a change" : "no change");
        Start({}, {}, &program_, folder);
        const QString menu = WaitForMenuWindow();
        ASSERT_FALSE(menu.isEmpty()) << Output();
        if (change) {
            ClearScoresThroughTheWindow(menu);
            ASSERT_FALSE(WaitForWindow("^Kelvari$").isEmpty()) << "the failed save was not reported" << Output();
        }
        Signal(SIGTERM);
        // Within seconds (the machine may be busy; a stop held up by a box never ends).
        ASSERT_TRUE(program_.waitForFinished(8000)) << "the polite stop waited" << Output();
        const QString said = QString::fromLocal8Bit(program_.readAllStandardError());
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        if (change) {
            EXPECT_EQ(program_.exitCode(), 1) << said.toStdString();
            EXPECT_TRUE(said.contains("Cannot create file HiScores.txt in " + folder + ": Read-only file system"))
                << said.toStdString();
        } else {
            EXPECT_EQ(program_.exitCode(), 0) << said.toStdString();
            EXPECT_FALSE(said.contains("Cannot")) << said.toStdString();
        }
    }
}

// A run as root in a player's folder leaves the player's file the player's: a run that changes nothing
// writes nothing (the file, its owner and its mode stay exactly as they were, and no lock file is made);
// a run that changes the table replaces the file with one of the same owner, group and mode.
TEST_F(ProgramOnXServer, ARunAsRootInAPlayersFolderLeavesThePlayersFileThePlayers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run in another user's folder as root";
    const struct passwd* player = ::getpwnam("nobody");
    if (!player)
        GTEST_SKIP() << "no user 'nobody' to own the folder";
    const QString folder = dir_.filePath("player");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("player"));
    const QString path = folder + "/HiScores.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DefaultTableBytes("Ann"));
    }
    for (const QString& made : {folder, path})
        ASSERT_EQ(::chown(QFile::encodeName(made).constData(), player->pw_uid, player->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const auto status = [&] {
        struct stat now {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &now), 0);
        return now;
    };
    const struct stat before = status();

    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a change" : "no change");
        Start({}, {}, &program_, folder);
        const QString menu = WaitForMenuWindow();
        ASSERT_FALSE(menu.isEmpty()) << Output();
        if (change)
            ClearScoresThroughTheWindow(menu);
        Signal(SIGTERM);
        ASSERT_TRUE(program_.waitForFinished(10000)) << Output();
        const QString said = QString::fromLocal8Bit(program_.readAllStandardError());
        EXPECT_EQ(program_.exitCode(), 0) << said.toStdString();
        const struct stat after = status();
        EXPECT_EQ(after.st_uid, player->pw_uid);
        EXPECT_EQ(after.st_gid, player->pw_gid);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        if (change) {
            EXPECT_NE(after.st_ino, before.st_ino) << "the cleared table was not saved";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), DefaultTableBytes("Computer"));
            EXPECT_FALSE(said.contains("could not keep")) << said.toStdString();
        } else {
            EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged table was written";
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"HiScores.txt"});
        }
    }
}

// SIGTERM with a box open: the start-up error box (a FIFO as the score file), the clear question, and the
// box about a data folder that cannot be used (shown before any window). The box closes, and the program
// ends within seconds without a change, with the exit code the box's problem gives.
TEST_F(ProgramOnXServer, APoliteStopClosesAnyBoxAndEnds)
{
    enum class Box { StartUpError, ClearQuestion, DataFolder };
    const struct {
        const char* What;
        Box Open;
        int ExitCode;
    } cases[] = {{"the start-up error box", Box::StartUpError, 0},
                 {"the clear question", Box::ClearQuestion, 0},
                 {"the data folder's box", Box::DataFolder, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(dir_.filePath("HiScores.txt"));
        if (c.Open == Box::StartUpError)
            ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("HiScores.txt")).constData(), 0600), 0);
        else
            WriteFile(DefaultTableBytes("Ann"));
        if (c.Open == Box::DataFolder) {
            QFile blocker(dir_.filePath("xdg"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
            Start({"XDG_DATA_HOME=" + dir_.filePath("xdg")}, {"--user-data"});
            ASSERT_FALSE(WaitForWindow("^Kelvari$", 10000).isEmpty()) << "no box" << Output();
        } else {
            Start();
            const QString menu = WaitForMenuWindow();
            ASSERT_FALSE(menu.isEmpty()) << Output();
            if (c.Open == Box::StartUpError) {
                ASSERT_FALSE(WaitForWindow("^Kelvari$").isEmpty()) << "no start-up error box" << Output();
            } else {
                const QString scores = OpenHighScores(menu);
                ASSERT_FALSE(scores.isEmpty()) << Output();
                Activate(scores);
                XDoTool({"mousemove", "--window", scores, "406", "291", "click", "1"});  // "Clear Scores"
                ASSERT_FALSE(WaitForWindow("^Confirm$").isEmpty()) << "the clear question did not open" << Output();
            }
        }
        Signal(SIGTERM);
        ASSERT_TRUE(program_.waitForFinished(3000)) << "the box held the polite stop up" << Output();
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), c.ExitCode) << Output();
        if (c.Open == Box::StartUpError)
            EXPECT_FALSE(QFileInfo(dir_.filePath("HiScores.txt")).isFile());
        else
            EXPECT_EQ(FileBytes(), DefaultTableBytes("Ann"));
    }
}

// Started from the launcher, nobody sees stderr: a data folder that cannot be used is shown in a box.
TEST_F(ProgramOnXServer, ADataFolderThatCannotBeUsedIsShownInABox)
{
    QFile blocker(dir_.filePath("xdg"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    Start({"XDG_DATA_HOME=" + dir_.filePath("xdg")}, {"--user-data"});
    const QString box = WaitForWindow("^Kelvari$", 10000);
    ASSERT_FALSE(box.isEmpty()) << "no box" << Output();
    Activate(box);
    Keys("Return");
    ASSERT_TRUE(program_.waitForFinished(5000)) << Output();
    EXPECT_EQ(program_.exitCode(), 1);
    EXPECT_TRUE(program_.readAllStandardError().contains("cannot use the data folder"));
}

// Holds the lock of the score file as another copy's save would, so this copy's save of a change waits
// for it: the change is then pending while signals come. Returns the descriptor; close it to let go.
int HoldTheScoreLock(const QString& scoreFile)
{
    const int fd = ::open(QFile::encodeName(scoreFile + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

// True once no signal waits to be delivered to the process (its handlers have taken them).
bool SignalsDelivered(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;  // gone
    for (const QByteArray& line : status.readAll().split('\n'))
        if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) && line.mid(7).trimmed().toULongLong(nullptr, 16) != 0)
            return false;
    return true;
}

// True once the process has the lock file open: its save is waiting for the lock.
bool WaitsForTheLock(qint64 pid, const QString& scoreFile)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == scoreFile + ".lock")
            return true;
    return false;
}

// Signals in quick succession while a change waits to be saved: two are a polite stop (as a closed
// terminal sends), three end the program, but only once the save is done.
TEST_F(ProgramOnXServer, SignalsInQuickSuccessionNeverCutAPendingSaveOff)
{
    const QString scoreFile = QFileInfo(dir_.filePath("HiScores.txt")).absoluteFilePath();
    for (const int count : {2, 3}) {
        SCOPED_TRACE(std::to_string(count) + " signals");
        WriteFile(DefaultTableBytes("Ann"));
        Start();
        const QString menu = WaitForMenuWindow();
        ASSERT_FALSE(menu.isEmpty()) << Output();
        const int lock = HoldTheScoreLock(scoreFile);
        ASSERT_GE(lock, 0);
        ClearScoresThroughTheWindow(menu, false);
        ASSERT_TRUE(WaitUntil([&] { return WaitsForTheLock(program_.processId(), scoreFile); }, 5000));
        // Each taken before the next is sent: one still waiting would take the next one's place.
        for (int i = 0; i < count; ++i) {
            Signal(SIGHUP);
            ASSERT_TRUE(WaitUntil([&] { return SignalsDelivered(program_.processId()); }, 3000));
        }
        ::close(lock);  // the other copy's save is done: this copy's save goes on
        ASSERT_TRUE(program_.waitForFinished(5000)) << Output();
        EXPECT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "the pending clearing was lost" << Output();
        if (count == 2)
            EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << "two signals at once are one polite stop";
        else
            EXPECT_EQ(program_.exitStatus(), QProcess::CrashExit) << "the third ends the program once the save is done";
    }
}

// The end of a run can still show an error box: a change whose save failed during the run (another copy
// kept the lock too long) fails again at the end for another reason (the disk was made read-only since).
// A polite stop with that box open closes it, and the program ends within seconds with exit code 1.
TEST_F(ProgramOnXServer, APoliteStopClosesAnErrorBoxAtTheEnd)
{
    const QString folder = dir_.filePath("disk");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("disk"));
    const QByteArray target = QFile::encodeName(folder);
    if (::mount("kelvari-test", target.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    struct Unmount {
        QByteArray target;
        ~Unmount() { ::umount2(target.constData(), MNT_DETACH); }
    } unmount{target};
    const QString scoreFile = folder + "/HiScores.txt";
    {
        QFile file(scoreFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DefaultTableBytes("Ann"));
    }
    Start({}, {}, &program_, folder);
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << Output();
    const int lock = HoldTheScoreLock(scoreFile);
    ASSERT_GE(lock, 0);
    const QString scores = OpenHighScores(menu);
    ASSERT_FALSE(scores.isEmpty()) << Output();
    ClearScoresIn(scores, false);
    const QString lockBox = WaitForWindow("^Kelvari$", 10000);  // after the save's 3 s wait for the lock
    ::close(lock);
    ASSERT_FALSE(lockBox.isEmpty()) << "the failed save was not reported" << Output();
    ASSERT_EQ(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    Activate(lockBox);
    Keys("Return");  // OK
    ASSERT_TRUE(WaitUntil([&] { return WaitForWindow("^Kelvari$", 0).isEmpty(); }, 5000));

    Activate(scores);
    Keys("alt+F4");  // the close box: as "Done"
    Activate(menu);
    Keys("alt+F4");  // the end of the run: the change is tried again, and fails otherwise
    ASSERT_FALSE(WaitForWindow("^Kelvari$", 10000).isEmpty()) << "no error box at the end" << Output();
    Signal(SIGTERM);
    ASSERT_TRUE(program_.waitForFinished(3000)) << "the error box held the polite stop up" << Output();
    const QString said = QString::fromLocal8Bit(program_.readAllStandardError());
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(program_.exitCode(), 1) << "the run's change was lost" << said.toStdString();
    EXPECT_TRUE(said.contains("Read-only file system")) << said.toStdString();
}

// The game in the foreground of an interactive shell on a terminal, a change waiting to be saved, and
// the terminal closed, as a player closes it: the kernel's SIGHUP and the shell's both come.
TEST_F(ProgramOnXServer, ClosingTheTerminalKeepsAPendingSave)
{
    WriteFile(DefaultTableBytes("Ann"));
    const QString scoreFile = QFileInfo(dir_.filePath("HiScores.txt")).absoluteFilePath();
    // The shell's environment, made before the fork: the child only execs.
    std::vector<QByteArray> settings;
    const QProcessEnvironment environment = Environment({"PS1=$ ", "HOME=" + dir_.path()});
    for (const QString& key : environment.keys())
        settings.push_back((key + '=' + environment.value(key)).toLocal8Bit());
    std::vector<char*> pointers;
    for (QByteArray& setting : settings)
        pointers.push_back(setting.data());
    pointers.push_back(nullptr);
    int terminal = -1;
    const pid_t shell = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::execle("/bin/bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr), pointers.data());
        ::_exit(127);
    }
    // Reads what the terminal shows, so the shell and the game never block on a full terminal. It never
    // waits in read(), which would keep the terminal open after the test closes it.
    std::atomic<bool> reading = true;
    std::thread reader([&] {
        char buffer[4096];
        pollfd waiting{terminal, POLLIN, 0};
        while (reading) {
            if (::poll(&waiting, 1, 20) > 0 && ::read(terminal, buffer, sizeof buffer) <= 0)
                break;
        }
    });
    const QByteArray command = "cd '" + QFile::encodeName(dir_.path()) + "' && '" + QFile::encodeName(Program) + "'\n";
    ASSERT_EQ(::write(terminal, command.constData(), command.size()), command.size());
    qint64 game = 0;
    ASSERT_TRUE(WaitUntil([&] {
        QProcess children;
        children.start("pgrep", {"-P", QString::number(shell)});
        children.waitForFinished(5000);
        game = children.readAllStandardOutput().trimmed().split('\n').value(0).toLongLong();
        return game > 0;
    }, 5000)) << "the shell did not start the game";
    Use(game);
    const QString menu = WaitForMenuWindow();
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared";
    const int lock = HoldTheScoreLock(scoreFile);
    ClearScoresThroughTheWindow(menu, false);
    ASSERT_TRUE(WaitUntil([&] { return WaitsForTheLock(game, scoreFile); }, 5000));

    reading = false;
    reader.join();
    ::close(terminal);  // the player closes the terminal
    // The shell passes its SIGHUP on to the game; the kernel sends its own once the shell is gone.
    WaitUntil([&] { return ::kill(shell, 0) != 0 || ProcessState(shell) == 'Z'; }, 3000);
    EXPECT_TRUE(WaitUntil([&] { return SignalsDelivered(game); }, 3000));
    ::close(lock);
    EXPECT_TRUE(WaitUntil([&] { return !Running(); }, 5000)) << "the game did not end";
    int status = 0;
    ::waitpid(shell, &status, 0);
    EXPECT_EQ(FileBytes(), DefaultTableBytes("Computer")) << "the pending clearing was lost";
}

}  // namespace
