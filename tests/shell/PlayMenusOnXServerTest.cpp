// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's menus used as a player uses them, on a real X server with a window manager: the mouse
// on the menu bar and in the menu, or Alt+letter and the item's letter. A menu opened this way is a popup
// window that takes the focus, which a command's shortcut or a direct trigger never shows.
//
// The program's windows live in a second run of this test program on the X server; it plays a game and
// answers questions about it on stdin/stdout. This process sends the mouse and keys with xdotool.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "ProgramFixture.h"
#include "shell/Startup.h"
#include "platform/app/DXTimer.h"
#include "platform/app/VBlankClock.h"
#include "play/GamePlayForm.h"
#include "shell/PlayWindowOnDemand.h"
#include "support/TestXServer.h"
#include "support/XServerChild.h"

namespace {

const char* const ChildVariable = "KELVARI_PLAY_MENUS_CHILD";

// ---- the program's side ----

QString Plain(QString text) { return text.remove('&'); }

// The centre of a menu title ("File") or of an item of an open menu ("File/Pause"), in screen pixels.
QString WhereIs(const QString& path)
{
    QMenuBar* bar = GamePlayForm->menuBar();
    const QString title = path.section('/', 0, 0);
    const QString item = path.section('/', 1);
    for (QAction* menuAction : bar->actions()) {
        if (Plain(menuAction->text()) != title)
            continue;
        if (item.isEmpty()) {
            const QPoint at = bar->mapToGlobal(bar->actionGeometry(menuAction).center());
            return QString("at %1 %2").arg(at.x()).arg(at.y());
        }
        QMenu* menu = menuAction->menu();
        if (!menu || !menu->isVisible())
            return QStringLiteral("at none");
        for (QAction* action : menu->actions()) {
            if (Plain(action->text()) == item) {
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                return QString("at %1 %2").arg(at.x()).arg(at.y());
            }
        }
    }
    return QStringLiteral("at none");
}

QString StateLine(int ticks)
{
    QString modal = QStringLiteral("-");
    if (QWidget* box = QApplication::activeModalWidget())
        modal = box->objectName().isEmpty() ? QString(box->metaObject()->className()) : box->objectName();
    QString popup = QStringLiteral("-");
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        popup = Plain(menu->title());
    return QString("state ticks=%1 timer=%2 pause=%3 modal=%4 popup=%5")
        .arg(ticks)
        .arg(GamePlayForm->DXTimer->Enabled() ? 1 : 0)
        .arg(GamePlayForm->PauseMenuItem->isChecked() ? 1 : 0)
        .arg(modal, popup);
}

void Say(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

class PlayMenusChild : public ProgramFixture {
protected:
    PlayMenusChild() { createAtSetUp_ = false; }
};

TEST_F(PlayMenusChild, PlaysAndAnswers)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs only as part of the PlayMenus tests";
    VBlankClock::Instance().SetPacing(true);  // a player's frame rate, not a spinning core
    CreateWindows();
    windowsCreated_ = true;
    WantedPlayWindow();

    // Every tick is counted: the level's frame counter starts again with every level and ship.
    int ticks = 0;
    auto tick = GamePlayForm->DXTimer->OnTimer;
    GamePlayForm->DXTimer->OnTimer = [&ticks, tick](int lag) {
        ++ticks;
        tick(lag);
    };
    GamePlayForm->World->ShipsStayInvincible = true;  // the ship is never lost, so the game lasts the test
    GamePlayForm->show();
    GamePlayForm->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != GamePlayForm && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), GamePlayForm) << "the window manager never activated the play window";
    GamePlayForm->StartMenuItemClick();
    Say(QString("ready %1").arg(GamePlayForm->winId()));

    // Questions are answered from a timer, which runs inside menus and modal windows as well.
    QEventLoop loop;
    QByteArray input;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        while (poll(&in, 1, 0) > 0) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                loop.quit();  // the test has gone
                return;
            }
            input.append(buffer, got);
        }
        while (input.contains('\n')) {
            const QString line = QString::fromLocal8Bit(input.left(input.indexOf('\n'))).trimmed();
            input.remove(0, input.indexOf('\n') + 1);
            if (line == "quit") {
                // Whatever is still open goes first, so the loops unwind.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
                loop.quit();
            } else if (line == "state") {
                Say(StateLine(ticks));
            } else if (line.startsWith("where ")) {
                Say(WhereIs(line.mid(6)));
            }
        }
    });
    answer.start(5);
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    watchdog.start(120000);
    loop.exec();
}

// ---- the player's side ----

struct GameState {
    int ticks = -1;
    bool timer = false;
    bool paused = false;
    QString modal;
    QString popup;
};

enum class Way { Mouse, Keys };

void PrintTo(Way way, std::ostream* out) { *out << (way == Way::Mouse ? "the mouse" : "Alt and letters"); }

std::string NameOf(const ::testing::TestParamInfo<Way>& info)
{
    return info.param == Way::Mouse ? "WithTheMouse" : "WithAltAndLetters";
}

class PlayMenus : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;
        const QString problem = xserver_.Acquire(display_);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

        const QString started = StartXServerChild(child_, display_, ChildVariable, "PlayMenusChild.PlaysAndAnswers");
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        const QString ready = WaitForLine("ready ", 15000);
        ASSERT_FALSE(ready.isEmpty()) << "the play window never came up" << ChildOutput();
        window_ = ready.section(' ', 1, 1);
        XDoTool({"windowactivate", "--sync", window_});
        ExpectRunning("a game just started");
    }

    void TearDown() override
    {
        const QString ended = EndXServerChild(child_, 10000);
        EXPECT_TRUE(ended.isEmpty()) << ended.toStdString() << ChildOutput();
    }

    void XDoTool(const QStringList& arguments)
    {
        const QString problem = RunXDoTool(display_, arguments);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // Keys pressed one after another, as xdotool names them ("alt+f", "Up Return").
    void Keys(const QString& keys) { XDoTool(QStringList{"key", "--clearmodifiers"} + keys.split(' ')); }

    void ClickAt(const QString& path)
    {
        const QString at = Ask("where " + path, "at ");
        ASSERT_NE(at, "at none") << path.toStdString() << " is not on the screen";
        ASSERT_FALSE(at.isEmpty()) << ChildOutput();
        // No --sync: it waits for a motion that never comes when the pointer is there already.
        XDoTool({"mousemove", at.section(' ', 1, 1), at.section(' ', 2, 2), "sleep", "0.1", "click", "1"});
    }

    // Opens a menu of the play window as a player does, and waits for it to show.
    void OpenMenu(const QString& title)
    {
        if (GetParam() == Way::Mouse)
            ClickAt(title);
        else
            Keys("alt+" + title.left(1).toLower());
        WaitFor([&](const GameState& s) { return s.popup == title; }, "the " + title + " menu to open");
    }

    // Chooses an item of the menu opened by OpenMenu: the mouse clicks it, or its letter is typed.
    void Choose(const QString& title, const QString& item, const QString& letter)
    {
        if (GetParam() == Way::Mouse)
            ClickAt(title + "/" + item);
        else
            Keys(letter);
        WaitFor([](const GameState& s) { return s.popup == "-"; }, "the menu to close");
    }

    void CloseMenu(const QString& title)
    {
        if (GetParam() == Way::Mouse)
            ClickAt(title);  // a second click on the title closes it again
        else
            Keys("Escape");
        WaitFor([](const GameState& s) { return s.popup == "-"; }, "the menu to close");
    }

    GameState State()
    {
        GameState state;
        const QString line = Ask("state", "state ");
        for (const QString& field : line.split(' ')) {
            const QString name = field.section('=', 0, 0);
            const QString value = field.section('=', 1);
            if (name == "ticks")
                state.ticks = value.toInt();
            else if (name == "timer")
                state.timer = value == "1";
            else if (name == "pause")
                state.paused = value == "1";
            else if (name == "modal")
                state.modal = value;
            else if (name == "popup")
                state.popup = value;
        }
        return state;
    }

    // Waits at most five seconds for the game to reach a state.
    void WaitFor(const std::function<bool(const GameState&)>& reached, const QString& what)
    {
        QElapsedTimer clock;
        clock.start();
        GameState state = State();
        while (!reached(state) && clock.elapsed() < 5000) {
            QThread::msleep(20);
            state = State();
        }
        ASSERT_TRUE(reached(state)) << "waited in vain for " << what.toStdString() << ChildOutput();
    }

    // Ticks counted over half a second.
    int TicksOverHalfASecond()
    {
        const int before = State().ticks;
        QThread::msleep(500);
        return State().ticks - before;
    }

    void ExpectRunning(const QString& when)
    {
        // A running game makes about 30 ticks in half a second; a few already show it runs on a busy machine.
        EXPECT_GE(TicksOverHalfASecond(), 3) << "the game stood still " << when.toStdString();
    }

    void ExpectStill(const QString& when)
    {
        EXPECT_EQ(TicksOverHalfASecond(), 0) << "the game ran " << when.toStdString();
    }

    // Sends a request and returns the first answer that starts with `prefix` (empty after 5 s).
    QString Ask(const QString& request, const QString& prefix)
    {
        child_.write((request + "\n").toLocal8Bit());
        return WaitForLine(prefix, 5000);
    }

    QString WaitForLine(const QString& prefix, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            if (!child_.canReadLine())
                child_.waitForReadyRead(50);
            while (child_.canReadLine()) {
                const QString line = QString::fromLocal8Bit(child_.readLine()).trimmed();
                log_ += line.toStdString() + "\n";
                if (line.startsWith(prefix))
                    return line;
            }
            if (child_.state() == QProcess::NotRunning)
                return {};
        }
        return {};
    }

    std::string ChildOutput()
    {
        return "\nthe program said:\n" + log_.substr(log_.size() > 3000 ? log_.size() - 3000 : 0)
               + child_.readAllStandardError().toStdString();
    }

    QString display_;
    TestXServer xserver_;
    QProcess child_;
    QString window_;
    std::string log_;
};

INSTANTIATE_TEST_SUITE_P(OnXServer, PlayMenus, ::testing::Values(Way::Mouse, Way::Keys), NameOf);

TEST_P(PlayMenus, AnOpenMenuHoldsTheGameWhichGoesOnWhenItCloses)
{
    OpenMenu("Options");
    ExpectStill("while a menu was open");
    EXPECT_TRUE(State().timer) << "opening a menu must not switch the frame timer";
    CloseMenu("Options");
    ExpectRunning("after the menu closed");
}

TEST_P(PlayMenus, PauseChosenInTheMenuPauses)
{
    OpenMenu("File");
    Choose("File", "Pause", "p");
    const GameState state = State();
    EXPECT_TRUE(state.paused);
    EXPECT_FALSE(state.timer);
    ExpectStill("after Pause was chosen in the menu");

    // And chosen again, it resumes.
    OpenMenu("File");
    Choose("File", "Pause", "p");
    EXPECT_FALSE(State().paused);
    ExpectRunning("after Pause was chosen a second time");
}

TEST_P(PlayMenus, AMenuOpenedAndClosedLeavesAPausedGamePaused)
{
    Keys("ctrl+p");
    WaitFor([](const GameState& s) { return s.paused && !s.timer; }, "Ctrl+P to pause");
    for (const char* title : {"File", "Help"}) {
        OpenMenu(title);
        CloseMenu(title);
        const GameState state = State();
        EXPECT_TRUE(state.paused);
        EXPECT_FALSE(state.timer) << "closing the " << title << " menu switched the timer on";
        ExpectStill(QString("after the %1 menu was opened and closed").arg(title));
    }
}

// A command that opens a window or a box leaves the game running behind it and after it.
struct OpeningCommand {
    const char* menu;
    const char* item;
    const char* letter;  // or the keys that choose it
    const char* window;  // its object name, or else its class
};

TEST_P(PlayMenus, TheGameRunsBehindAndAfterTheWindowsThatMenuCommandsOpen)
{
    const OpeningCommand commands[] = {
        {"File", "Start", "s", "QMessageBox"},  // the restart question
        {"Help", "Help", "h", "HelpForm"},
        {"Help", "About", "a", "AboutForm"},
        {"Help", "High Scores", "Up Return", "THiScoreForm"},  // no access letter: the last item
    };
    for (const OpeningCommand& command : commands) {
        SCOPED_TRACE(command.item);
        OpenMenu(command.menu);
        Choose(command.menu, command.item, command.letter);
        WaitFor([&](const GameState& s) { return s.modal == command.window; }, QString(command.window) + " to open");
        ExpectRunning(QString("behind %1").arg(command.window));
        Keys("alt+F4");  // the window manager's close command; the question takes it as No
        WaitFor([](const GameState& s) { return s.modal == "-"; }, QString(command.window) + " to close");
        const GameState state = State();
        EXPECT_TRUE(state.timer);
        EXPECT_FALSE(state.paused);
        ExpectRunning(QString("after %1 closed").arg(command.window));
        if (::testing::Test::HasFatalFailure())
            return;
        XDoTool({"windowactivate", "--sync", window_});  // as the player clicks the play window again
    }
}

}  // namespace
