// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a Wayland session: a Weston compositor, Qt on its Wayland platform. The program
// starts at the menu window, Ctrl+G opens the play window, Ctrl+S starts a game, and full screen goes on
// and off through its question; after each box or window, and after each switch of the screen mode, the
// focus is back on the play window, so the game runs on in front and takes the keys. Windowed, full
// screen and back in the window, the frames go to a sub-surface of their own, which the compositor shows.
// Runs when Weston and Qt's Wayland plugin are installed (apt-get install weston qt6-wayland) and the test
// X server is there, and skips with a notice otherwise.
//
// Weston runs with its X11 backend on the test X server: its headless backend has no keyboard, so no
// window of a client there is ever given the focus. A client cannot send input through the compositor,
// so the keys are given to the program's own windows (as QTest does); the focus is the compositor's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "ProgramFixture.h"
#include "platform/app/DXTimer.h"
#include "platform/video/DXDraw.h"
#include "platform/video/NativeFrameView.h"
#include "platform/app/VBlankClock.h"
#include "play/GamePlayForm.h"
#include "shell/PlayWindowOnDemand.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "support/TestXServer.h"

namespace {

const char* const ChildVariable = "KELVARI_WAYLAND_CHILD";
const char* const ScreenVariable = "KELVARI_WAYLAND_SCREEN";  // the X server Weston shows its output on

// The compositor's output as the X server shows it, read by `import`; null when that fails within 10 s.
QImage CompositorScreen()
{
    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", qEnvironmentVariable(ScreenVariable));
    import.setProcessEnvironment(environment);
    import.start("import", {"-window", "root", "png:-"});
    if (!import.waitForFinished(10000)) {
        import.kill();
        return {};
    }
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Whether the screen holds the picture pixel for pixel somewhere, but for the compositor's pointer, which
// may lie over it. The place is found by rows of the picture's top, middle and bottom quarters, one of
// which the pointer leaves alone.
bool HoldsPicture(const QImage& screen, const QImage& picture)
{
    constexpr int PointerPixels = 32 * 32;
    const auto rowAt = [&](int x, int y, int row) {
        return std::memcmp(screen.constScanLine(y + row) + x * 4, picture.constScanLine(row),
                           size_t(picture.width()) * 4) == 0;
    };
    const auto differing = [&](int x, int y) {
        int n = 0;
        for (int row = 0; row < picture.height() && n <= PointerPixels; ++row)
            for (int column = 0; column < picture.width(); ++column)
                n += screen.pixel(x + column, y + row) != picture.pixel(column, row);
        return n;
    };
    for (const int row : {picture.height() / 4, picture.height() / 2, picture.height() * 3 / 4})
        for (int y = 0; y + picture.height() <= screen.height(); ++y)
            for (int x = 0; x + picture.width() <= screen.width(); ++x)
                if (rowAt(x, y, row) && differing(x, y) <= PointerPixels)
                    return true;
    return false;
}

// ---- the program's side, on the Wayland platform ----

class WaylandChild : public ProgramFixture {
protected:
    WaylandChild() { createAtSetUp_ = false; }

    // Runs the event loop until `reached` holds, for at most five seconds.
    static bool WaitUntil(const std::function<bool()>& reached)
    {
        QElapsedTimer clock;
        clock.start();
        while (!reached() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return reached();
    }

    static QString ActiveName()
    {
        QWidget* active = QApplication::activeWindow();
        return active ? active->objectName() + " (" + active->windowTitle() + ")" : QStringLiteral("none");
    }

    bool GameRuns()
    {
        const int before = ticks_;
        return WaitUntil([&] { return ticks_ >= before + 10; });
    }

    // Answers the next question box with Yes once it is open (the compositor has given it the focus).
    void AnswerYesWhenAsked()
    {
        auto* answer = new QTimer(GamePlayForm);
        QObject::connect(answer, &QTimer::timeout, answer, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer->deleteLater();
            box->button(QMessageBox::Yes)->click();
        });
        answer->start(100);
    }

    bool GameStandsStill()
    {
        const int before = ticks_;
        WaitUntil([&] { return ticks_ > before + 2; });
        return ticks_ <= before + 2;  // a tick already on its way may still come
    }

    // The running game's frames go to a surface of their own, a commit for each frame that changed. The
    // view is looked up afresh: a window shown anew gets a new one.
    bool FramesOnOwnSurface()
    {
        QPointer<const TNativeFrameView> view;
        if (!WaitUntil([&] {
                view = GamePlayForm->DXDraw->FrameView();
                return view && view->isVisible();
            }))
            return false;
        const long commits = view->PutCount();
        return WaitUntil([&] { return view && view->PutCount() >= commits + 10; });
    }

    // Paused, the compositor's screen holds the frame pixel for pixel.
    static bool CompositorShowsFrame(const char* where)
    {
        bool shown = false;
        QElapsedTimer looking;
        looking.start();
        while (!shown && looking.elapsed() < 10000) {  // the watchdog: a look takes a while on a busy machine
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            const QImage frame = GamePlayForm->DXDraw->ShownFrame().convertToFormat(QImage::Format_RGB32);
            shown = HoldsPicture(CompositorScreen(), frame);
        }
        if (!shown)
            CompositorScreen().save(ScreenFile(where));
        return shown;
    }

    // The compositor shows a play field below the menu bar, enlarged or not: the planet and the rocks
    // make thousands of bright pixels, where a surface left unshown leaves the field black.
    static bool CompositorShowsField(const char* where)
    {
        constexpr int MenuBarRows = 40, FieldBrightPixels = 3000;
        QImage screen;
        QElapsedTimer looking;
        looking.start();
        while (looking.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            screen = CompositorScreen();
            int bright = 0;
            for (int y = MenuBarRows; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    bright += qGray(screen.pixel(x, y)) > 128;
            if (bright >= FieldBrightPixels)
                return true;
        }
        screen.save(ScreenFile(where));
        return false;
    }

    static QString ScreenFile(const char* where)
    {
        return QDir::temp().filePath(QStringLiteral("kelvari-wayland-%1.png").arg(QLatin1String(where)));
    }

    void CountTicks()
    {
        auto tick = GamePlayForm->DXTimer->OnTimer;
        GamePlayForm->DXTimer->OnTimer = [this, tick](int lag) {
            ++ticks_;
            tick(lag);
        };
    }

    int ticks_ = 0;
};

TEST_F(WaylandChild, StartsPlaysAndGoesFullScreen)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs only as part of WaylandSession.StartUpGameAndFullScreen";
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    VBlankClock::Instance().SetPacing(true);
    CreateWindows();
    windowsCreated_ = true;
    WantedPlayWindow();  // made beforehand, so that its ticks can be counted from the first
    CountTicks();
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](QWindow* w) {
        std::printf("focus: %s\n", w ? qPrintable(w->title()) : "none");
        std::fflush(stdout);
    });
    GamePlayForm->World->ShipsStayInvincible = true;  // the ship is never lost, so the game lasts the test

    ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == MainForm; }))
        << "the menu window never got the focus; it went to " << ActiveName().toStdString();

    QTest::keyClick(MainForm, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([] { return GamePlayForm->isVisible() && QApplication::activeWindow() == GamePlayForm; }))
        << "Ctrl+G: the play window did not come to the front; the focus is on " << ActiveName().toStdString();

    QTest::keyClick(GamePlayForm, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(GamePlayForm->World->GameState, gsPlaying);
    ASSERT_TRUE(GameRuns()) << "Ctrl+S: the game does not run";

    // The frames go to a surface of their own, and the compositor shows them.
    EXPECT_TRUE(FramesOnOwnSurface()) << "windowed: the running game's frames do not go to a surface of their own";
    GamePlayForm->PauseMenuItemClick();
    EXPECT_TRUE(GameStandsStill());
    EXPECT_TRUE(CompositorShowsFrame("windowed")) << "the compositor does not show the frame; see "
                                                  << ScreenFile("windowed").toStdString();
    GamePlayForm->PauseMenuItemClick();
    ASSERT_TRUE(GameRuns()) << "the game did not go on after the pause";

    // A window shown modally from the play window hands the focus back to it when it closes.
    QTimer::singleShot(500, HelpForm, [] { HelpForm->close(); });
    QTest::keyClick(GamePlayForm, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([] { return QApplication::activeWindow() == GamePlayForm; }))
        << "after the help window the focus went to " << ActiveName().toStdString();
    EXPECT_TRUE(GameRuns()) << "the game stood still after the help window";

    // Full screen through its question, and back to a window of the size it had.
    const QSize windowed = GamePlayForm->size();
    AnswerYesWhenAsked();
    QTest::keyClick(GamePlayForm, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(GamePlayForm->FullScreenMenuItem->isChecked());
    EXPECT_TRUE(WaitUntil([] { return GamePlayForm->isFullScreen(); })) << "the window did not go full screen";
    EXPECT_TRUE(WaitUntil([] { return QApplication::activeWindow() == GamePlayForm; }))
        << "after the full-screen question the focus went to " << ActiveName().toStdString();
    EXPECT_TRUE(GameRuns()) << "the game stood still in full screen";
    // The window is shown anew there to take the focus back; its frames still go to a surface of their own.
    EXPECT_TRUE(FramesOnOwnSurface()) << "full screen: the frames do not go to a surface of their own";
    EXPECT_TRUE(CompositorShowsField("full-screen")) << "full screen: the compositor shows no play field; see "
                                                     << ScreenFile("full-screen").toStdString();
    // Back to a window with the game paused: the focus comes back and the game stays paused.
    GamePlayForm->PauseMenuItemClick();
    AnswerYesWhenAsked();
    GamePlayForm->FullScreenMenuItemClick();  // the command itself: the focus may have left the window
    EXPECT_FALSE(GamePlayForm->FullScreenMenuItem->isChecked());
    EXPECT_TRUE(WaitUntil([] { return !GamePlayForm->isFullScreen(); })) << "the window stayed full screen";
    EXPECT_TRUE(WaitUntil([] { return QApplication::activeWindow() == GamePlayForm; }))
        << "after leaving full screen the focus went to " << ActiveName().toStdString();
    EXPECT_TRUE(GameStandsStill()) << "the paused game ran on after the switch";
    EXPECT_TRUE(WaitUntil([&] { return GamePlayForm->size() == windowed; }))
        << "back from full screen the window measures " << GamePlayForm->width() << "x" << GamePlayForm->height()
        << ", not " << windowed.width() << "x" << windowed.height();
    GamePlayForm->PauseMenuItemClick();
    EXPECT_TRUE(GameRuns()) << "the game did not go on after the pause";
    EXPECT_TRUE(FramesOnOwnSurface()) << "back in the window: the frames do not go to a surface of their own";
    EXPECT_TRUE(CompositorShowsField("back-in-the-window"))
        << "back in the window: the compositor shows no play field; see "
        << ScreenFile("back-in-the-window").toStdString();
}

// ---- the session: Weston, and the program run in it ----

TEST(WaylandSession, StartUpGameAndFullScreen)
{
    const QString weston = QStandardPaths::findExecutable("weston");
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    if (weston.isEmpty() || platforms.entryList({"libqwayland*"}).isEmpty())
        GTEST_SKIP() << "NOTICE: no Wayland test: it needs Weston and Qt's Wayland plugin "
                        "(apt-get install weston qt6-wayland)";
    const QString display = TestXServer::Display();
    if (display.isEmpty())
        GTEST_SKIP() << "NOTICE: no Wayland test: " << TestXServer::NoDisplay;
    TestXServer xserver;  // Weston's window takes the keyboard focus of the X server
    const QString problem = xserver.Acquire(display);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    QTemporaryDir runtime;  // the session's private XDG_RUNTIME_DIR, made 0700
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("DISPLAY", display);
    environment.remove("WAYLAND_DISPLAY");

    QProcess compositor;
    compositor.setProcessEnvironment(environment);
    compositor.start(weston, {"--backend=x11-backend.so", "--use-pixman", "--socket=wl-test", "--idle-time=0"});
    ASSERT_TRUE(compositor.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(runtime.filePath("wl-test")) && clock.elapsed() < 10000)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(runtime.filePath("wl-test")))
        << "Weston did not start:\n" << compositor.readAllStandardError().toStdString();

    environment.remove("DISPLAY");  // the program sees only the Wayland session
    environment.insert("WAYLAND_DISPLAY", "wl-test");
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert(ChildVariable, "1");
    environment.insert(ScreenVariable, display);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WaylandChild.StartsPlaysAndGoesFullScreen"});
    ASSERT_TRUE(program.waitForStarted(5000));
    const bool finished = program.waitForFinished(60000);
    if (!finished)
        program.kill();
    program.waitForFinished(2000);
    const std::string said = program.readAll().toStdString();
    compositor.terminate();
    if (!compositor.waitForFinished(5000))
        compositor.kill();
    ASSERT_TRUE(finished) << "the program hung in the Wayland session:\n" << said;
    EXPECT_EQ(program.exitCode(), 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

}  // namespace
