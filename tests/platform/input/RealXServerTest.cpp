// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys pressed on a real X server (Xvfb with a window manager, keys sent from outside with xdotool) reach
// the input states. The test program runs on the offscreen platform, so the window that receives the
// keys lives in a second run of this program on the X server, which reports its states on stdout.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "InputTestSupport.h"
#include "support/TestEnvironment.h"

#include "support/TestXServer.h"
#include "support/XServerChild.h"

namespace {

const char* const ChildVariable = "KELVARI_INPUT_CHILD";

// The test's next word on the child's input, if one came: "" when none did, "quit" at the end of input.
QByteArray StdinWord()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0)
        return {};
    char buffer[64] = {};
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer - 1);
    return got <= 0 ? QByteArray("quit") : QByteArray(buffer).trimmed();
}

// Counts the key releases a widget receives.
class Releases : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::KeyRelease;
        return false;
    }
};

// The window on the X server: shows itself, waits to be activated by the window manager, then refreshes
// the input states every few milliseconds and prints each change. Asked, it tells how many repeats of
// held keys were taken out before they became key events ("count"), or opens a second window with a
// line to type in ("edit") and tells what was typed there and how many key releases reached it ("text").
TEST(RealXServerChild, ReportsStates)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs only as part of RealXServer.KeysSentFromOutsideFollowTheStates";
    QWidget owner;
    owner.setWindowTitle("Kelvari input check");
    owner.resize(320, 200);
    owner.show();
    owner.activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != &owner && clock.elapsed() < 5000)
        ProcessEvents(10);
    ASSERT_EQ(QApplication::activeWindow(), &owner) << "the window manager never activated the window";

    TDXInput input(&owner);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string last = Describe(input.InputStates);
    QLineEdit edit;
    Releases releases;
    edit.installEventFilter(&releases);
    clock.restart();
    for (QByteArray word = StdinWord(); word != "quit" && clock.elapsed() < 60000; word = StdinWord()) {
        if (word == "count") {
            std::printf("taken %ld\n", input.RepeatPressesTaken());
        } else if (word == "edit") {
            edit.setWindowTitle("Kelvari input check, typing");
            edit.show();
            edit.activateWindow();
            QElapsedTimer waited;
            waited.start();
            while (QApplication::activeWindow() != &edit && waited.elapsed() < 5000)
                ProcessEvents(10);
            std::printf("edit %s\n", QApplication::activeWindow() == &edit ? "ready" : "never activated");
        } else if (word == "text") {
            std::printf("text [%s] released %d\n", edit.text().toLatin1().constData(), releases.Count);
        }
        std::fflush(stdout);
        ProcessEvents(2);
        input.RefreshInput();
        const std::string now = Describe(input.InputStates);
        if (now != last) {
            std::printf("states %s\n", now.c_str());
            std::fflush(stdout);
            last = now;
        }
    }
}

class RealXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;  // the skip message is printed with the result
        const QString problem = xserver_.Acquire(display_);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

        const QString started = StartXServerChild(child_, display_, ChildVariable, "RealXServerChild.ReportsStates");
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        ASSERT_TRUE(WaitForLine("ready", 10000)) << ChildOutput();
    }

    void TearDown() override
    {
        const QString ended = EndXServerChild(child_, 5000);
        EXPECT_TRUE(ended.isEmpty()) << ended.toStdString() << ChildOutput();
    }

    void Key(const char* action, const char* key)
    {
        const QString problem = RunXDoTool(display_, {action, key});
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // Waits until the child reports the states, then watches them hold for a while.
    void ExpectStates(const TDXInputStates& expected, int holdMilliseconds = 150)
    {
        const std::string want = "states " + Describe(expected);
        QElapsedTimer clock;
        clock.start();
        while (lastStates_ != want && clock.elapsed() < 3000)
            ReadLines(50);
        ASSERT_EQ(lastStates_, want) << ChildOutput();
        const int changes = changes_;
        clock.restart();
        while (clock.elapsed() < holdMilliseconds)
            ReadLines(20);
        EXPECT_EQ(changes_, changes) << "the states did not hold: " << ChildOutput();
        EXPECT_EQ(lastStates_, want);
    }

    // Asks the child a question and returns its answer: the next line starting with `answer`.
    std::string Ask(const char* question, const std::string& answer)
    {
        child_.write(QByteArray(question) + "\n");
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && child_.state() != QProcess::NotRunning) {
            ReadLines(50);
            const size_t at = log_.rfind("\n" + answer);
            if (at != std::string::npos && at > asked_) {
                asked_ = at + 1;
                return log_.substr(at + 1, log_.find('\n', at + 1) - at - 1);
            }
        }
        return "no answer to " + std::string(question);
    }

    bool WaitForLine(const std::string& line, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            if (ReadLines(50, line))
                return true;
            if (child_.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    bool ReadLines(int milliseconds, const std::string& wanted = {})
    {
        bool seen = false;
        if (!child_.canReadLine())
            child_.waitForReadyRead(milliseconds);
        while (child_.canReadLine()) {
            const std::string line = child_.readLine().trimmed().toStdString();
            log_ += line + "\n";
            if (line.rfind("states ", 0) == 0) {
                lastStates_ = line;
                ++changes_;
            }
            seen = seen || line == wanted;
        }
        return seen;
    }

    std::string ChildOutput()
    {
        return "\nchild said:\n" + log_ + child_.readAllStandardError().toStdString();
    }

    QString display_;
    TestXServer xserver_;
    QProcess child_;
    std::string log_ = "\n";
    size_t asked_ = 0;
    std::string lastStates_ = "states {}";
    int changes_ = 0;
};

TEST_F(RealXServer, KeysSentFromOutsideFollowTheStates)
{
    Key("keydown", "Up");
    ExpectStates(StatesOf({InputUp}));
    Key("keydown", "k");
    ExpectStates(StatesOf({InputUp}));
    Key("keyup", "Up");
    ExpectStates(StatesOf({InputUp}));
    Key("keyup", "k");
    ExpectStates(StatesOf({}));

    Key("keydown", "Left");
    Key("keydown", "Right");
    ExpectStates(StatesOf({InputLeft, InputRight}));
    Key("keyup", "Left");
    Key("keyup", "Right");
    ExpectStates(StatesOf({}));

    // Held past the start of auto-repeat (about 0.66 s): the repeats must not let go of the key, and they
    // never become key events of the window.
    Key("keydown", "space");
    ExpectStates(StatesOf({InputButton1}), 1500);
    Key("keyup", "space");
    ExpectStates(StatesOf({}));
    const std::string taken = Ask("count", "taken ");
    EXPECT_GE(std::atoi(taken.c_str() + std::strlen("taken ")), 5) << taken << ChildOutput();

    Key("keydown", "Return");
    ExpectStates(StatesOf({InputButton2}));
    Key("keyup", "Return");
    Key("keydown", "F2");
    ExpectStates(StatesOf({InputButton9}));
    Key("keyup", "F2");
    ExpectStates(StatesOf({}));
}

// A letter held in another window of the program types it again and again, after the input's own window
// had the focus: there each repeat still comes as a release and a press, which Qt can mark as a repeat.
TEST_F(RealXServer, AHeldLetterRepeatsInAnotherWindow)
{
    Key("keydown", "Left");
    ExpectStates(StatesOf({InputLeft}), 1000);
    Key("keyup", "Left");
    ExpectStates(StatesOf({}));
    ASSERT_EQ(Ask("edit", "edit "), "edit ready") << ChildOutput();
    Key("keydown", "a");
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 1500)
        ReadLines(50);
    Key("keyup", "a");
    const std::string text = Ask("text", "text ");
    int released = 0;
    char letters[64] = {};
    ASSERT_EQ(std::sscanf(text.c_str(), "text [%63[a]] released %d", letters, &released), 2) << text;
    const int typed = static_cast<int>(std::strlen(letters));
    EXPECT_GE(typed, 5) << text;
    EXPECT_EQ(released, typed) << text;
}

}  // namespace
