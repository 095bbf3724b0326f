// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's paths through the windows, walked from outside on a real X server with a window manager
// (Xvfb with openbox), once with the frames put in their own window and once painted by Qt
// (KELVARI_FRAME_OUTPUT=qt). Each row starts the real program, drives it only by keys and the mouse
// (xdotool) and then looks at the play field ON THE SCREEN: while a game runs, the field must change
// from one screenshot to the next and show the game's yellow heads-up text, never a stale or black
// picture. Rows about keys read the program's own recording of the input states it saw. Every wait is
// bounded: a row fails within seconds, it never hangs.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>

#include "ScreenText.h"
#include "XDriver.h"
#include "support/ScoreFileBytes.h"
#include "support/TestXServer.h"

namespace {

const QString Program = QStringLiteral(KELVARI_EXE);
const QString ShotDir = QStringLiteral(KELVARI_SCREENSHOT_DIR);

// Where things are in the play window, as it is laid out (window-inside coordinates).
constexpr int MenuBarHeight = 19;
constexpr int PanelBorder = 2;
const QPoint FileMenuAt(20, 9), OptionsMenuAt(106, 9), HelpMenuAt(157, 9);
// openbox's buttons in the title bar, from the inside's top-right corner.
const QPoint CloseBoxFromTopRight(-11, -11), MaximizeFromTopRight(-27, -11);

bool Yellowish(QRgb p)
{
    return qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) < 110;
}

// A Wayland session of its own: Weston with its X11 backend in a private Xvfb, whose window takes the
// keys xdotool sends there. Clients' windows are the compositor's own, so the whole output is looked at.
class WaylandDesk {
public:
    QString Start()
    {
        if (QStandardPaths::findExecutable("weston").isEmpty())
            return QStringLiteral("weston is needed (apt-get install weston qt6-wayland)");
        if (!runtime_.isValid()
            || !QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QStringLiteral("no private runtime folder");
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(5000) || !xvfb_.waitForReadyRead(10000))
            return "Xvfb did not start: " + xvfb_.errorString();
        display_ = ":" + QString::fromLatin1(xvfb_.readAllStandardOutput()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.remove("WAYLAND_DISPLAY");
        weston_.setProcessEnvironment(environment);
        weston_.start("weston", {"--backend=x11-backend.so", "--use-pixman", "--socket=wl-paths", "--idle-time=0"});
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(runtime_.filePath("wl-paths")) && clock.elapsed() < 10000)
            QThread::msleep(50);
        if (!QFile::exists(runtime_.filePath("wl-paths")))
            return "Weston did not start: " + QString::fromLocal8Bit(weston_.readAllStandardError());
        QThread::msleep(1000);  // its window mapped and given the keyboard
        return {};
    }
    QString Display() const { return display_; }
    QString Runtime() const { return runtime_.path(); }
    ~WaylandDesk()
    {
        for (QProcess* process : {&weston_, &xvfb_}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }

private:
    QTemporaryDir runtime_;
    QProcess xvfb_, weston_;
    QString display_;
};

// One run of the program: on the test X server, or in a Wayland session (then `wayland` names its
// runtime folder and `display` the X server Weston shows on).
class Session {
public:
    Session(const QString& display, const QString& output, const QString& dir, const QString& wayland = {})
        : x(display)
        , display_(display)
        , output_(output)
        , wayland_(wayland)
        , dir_(dir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SDL_AUDIODRIVER", "dummy");
        environment.remove("KELVARI_FRAME_OUTPUT");
        if (Wayland()) {
            environment.remove("DISPLAY");
            environment.insert("XDG_RUNTIME_DIR", wayland);
            environment.insert("WAYLAND_DISPLAY", "wl-paths");
            environment.insert("QT_QPA_PLATFORM", "wayland");
        } else {
            environment.insert("DISPLAY", display);
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.remove("WAYLAND_DISPLAY");
            if (output == "qt")
                environment.insert("KELVARI_FRAME_OUTPUT", "qt");
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir);
    }

    // In a Wayland session no window can be found or placed from outside: the program's windows are
    // given time to come, and the compositor gives them the focus.
    bool Wayland() const { return !wayland_.isEmpty(); }

    ~Session()
    {
        for (const char* key : {"h", "Left", "Up", "space"})
            x.KeyUp(key);
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(3000);
        }
    }

    QString RecordingPath() const { return dir_ + "/game.rec"; }
    QString Display() const { return display_; }
    QString Output() const { return output_; }
    QString WaylandRuntime() const { return wayland_; }

    // Starts the program (recording what it plays) and waits for the menu window.
    ::testing::AssertionResult Start(const QStringList& arguments = {"--record", "game.rec"})
    {
        program.start(Program, arguments);
        if (!program.waitForStarted(5000))
            return ::testing::AssertionFailure() << "the program did not start";
        if (Wayland()) {
            QThread::msleep(2500);
            return ::testing::AssertionSuccess();
        }
        menu = x.WaitForWindow(program.processId(), QRegularExpression("Menu For Kelvari"), 15000);
        if (menu.isEmpty())
            return ::testing::AssertionFailure() << "no menu window" << Said();
        QThread::msleep(300);
        return ::testing::AssertionSuccess();
    }

    // Ctrl+G in the menu window: the play window, in front with the focus.
    ::testing::AssertionResult OpenPlayWindow()
    {
        Activate(menu);
        x.Keys("ctrl+g");
        if (Wayland()) {
            QThread::msleep(2000);
            play = "root";
            return ::testing::AssertionSuccess();
        }
        play = x.WaitForWindow(program.processId(), QRegularExpression(R"(Kelvari( \[.*\])?)"), 5000);
        if (play.isEmpty())
            return ::testing::AssertionFailure() << "Ctrl+G did not show the play window" << Said();
        if (!WaitUntilActive(play))
            return ::testing::AssertionFailure() << "the play window did not take the focus";
        QThread::msleep(300);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult StartGame()
    {
        x.Keys("ctrl+s");
        return FieldLive("a new game");
    }

    bool WaitUntilActive(const QString& window, int timeoutMs = 4000)
    {
        if (Wayland()) {
            QThread::msleep(800);
            return true;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (x.ActiveWindow() == window)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Brought to the front as the task bar does it.
    bool Activate(const QString& window)
    {
        if (Wayland())
            return true;
        x.Run("xdotool", {"windowactivate", "--sync", window});
        return WaitUntilActive(window);
    }

    // The play window's drawing area on the screen (where the frames, scaled in full screen, lie).
    QRect FieldOnScreen() const
    {
        if (Wayland())
            return QRect(QPoint(), x.Screenshot("root").size());
        const QRect inside = x.Geometry(play);
        if (inside.isEmpty())
            return {};
        return inside.adjusted(PanelBorder, MenuBarHeight + PanelBorder, -PanelBorder, -PanelBorder);
    }

    QImage FieldShot(const QString& saveAs = {}) const
    {
        const QRect field = FieldOnScreen();
        const QImage screen = x.Screenshot("root");
        if (field.isEmpty() || screen.isNull())
            return {};
        QImage shot = screen.copy(field);
        if (!saveAs.isEmpty())
            shot.save(ShotDir + "/" + saveAs);
        return shot;
    }

    static int Differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    static int YellowPixels(const QImage& shot)
    {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += Yellowish(shot.pixel(x, y));
        return n;
    }

    // A running game on the screen: the field shows the heads-up text and moves from one screenshot to
    // the next.
    ::testing::AssertionResult FieldLive(const std::string& when)
    {
        return WatchField(when + ": the play field on the screen is not the running game",
                          [](int changed, int yellow) { return changed > 40 && yellow > 30; });
    }

    // A game that stands still (paused) on the screen: the same picture twice, with its text.
    ::testing::AssertionResult FieldStill(const std::string& when)
    {
        return WatchField(when + ": the play field on the screen is not the game standing still",
                          [](int changed, int yellow) { return changed == 0 && yellow > 30; });
    }

    // Two screenshots of the field a quarter second apart, until `seen` accepts how many pixels changed
    // and how many are heads-up text; tried for five seconds, and the last picture kept when it never does.
    ::testing::AssertionResult WatchField(const std::string& failure, const std::function<bool(int, int)>& seen)
    {
        QElapsedTimer clock;
        clock.start();
        int changed = 0, yellow = 0;
        do {
            const QImage before = FieldShot();
            QThread::msleep(250);
            const QImage after = FieldShot();
            changed = Differing(before, after);
            yellow = YellowPixels(after);
            if (!after.isNull() && seen(changed, yellow))
                return ::testing::AssertionSuccess();
        } while (clock.elapsed() < 5000);
        const QString shot = QString::fromStdString(Name) + ".png";
        FieldShot(shot);
        return ::testing::AssertionFailure() << failure << " (" << changed << " pixels changed, " << yellow
                                             << " pixels of heads-up text); see "
                                             << (ShotDir + "/" + shot).toStdString();
    }

    void ClickIn(const QString& window, QPoint at) const { x.Click(window, at); }
    void ClickOnFrame(QPoint fromTopRight) const { ClickOnFrameOf(play, fromTopRight); }
    void ClickOnFrameOf(const QString& window, QPoint fromTopRight) const
    {
        const QRect inside = x.Geometry(window);
        const QPoint at = inside.topRight() + fromTopRight;
        x.Run("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        QThread::msleep(100);
        x.Run("xdotool", {"click", "1"});
    }

    // The play window hidden and shown again from the menu window; it comes back in front.
    ::testing::AssertionResult ShowAgainFromMenu()
    {
        if (Wayland()) {
            QThread::msleep(1000);
            return OpenPlayWindow();
        }
        QElapsedTimer clock;
        clock.start();
        // The window manager passes the close on; on a busy machine that takes a few seconds.
        while (!x.Windows(program.processId(), QRegularExpression(R"(Kelvari( \[.*\])?)")).isEmpty()
               && clock.elapsed() < 8000)
            QThread::msleep(100);
        if (!x.Windows(program.processId(), QRegularExpression(R"(Kelvari( \[.*\])?)")).isEmpty())
            return ::testing::AssertionFailure() << "the play window did not close";
        return OpenPlayWindow();
    }

    // Ends the program as the system asks it to and reads what it recorded: the input states of every
    // tick, in order.
    std::vector<uint64_t> EndAndReadTicks()
    {
        program.terminate();
        if (!program.waitForFinished(5000))
            return {};
        std::vector<uint64_t> ticks;
        QFile file(RecordingPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "tick")
                ticks.insert(ticks.end(), words.value(2).toInt(), words.value(1).toULongLong(nullptr, 16));
        }
        return ticks;
    }

    std::string Said() { return "\nthe program said:\n" + program.readAllStandardError().toStdString(); }

    XDriver x;
    QProcess program;
    QString menu, play;
    std::string Name;

private:
    QString display_;
    QString output_;
    QString wayland_;
    QString dir_;
};

// The last ticks played: none of them turned the ship left.
::testing::AssertionResult NoLeftInTheLastTicks(const std::vector<uint64_t>& ticks, size_t count)
{
    constexpr uint64_t Left = 1u << 2;
    if (ticks.size() < count)
        return ::testing::AssertionFailure() << "only " << ticks.size() << " ticks were recorded";
    for (size_t i = ticks.size() - count; i < ticks.size(); ++i)
        if (ticks[i] & Left)
            return ::testing::AssertionFailure() << "the ship still turned left " << (ticks.size() - i)
                                                 << " ticks before the end, long after the key was let go";
    return ::testing::AssertionSuccess();
}

// Holds H, does what a row does while it is held, lets go meanwhile, and checks the key is let go
// of in the game too.
void KeyLetGoInside(Session& s, const std::function<void()>& openSomething, const std::function<void()>& closeIt)
{
    s.x.KeyDown("h");
    QThread::msleep(1200);  // held past the start of the key's repeat
    openSomething();
    QThread::msleep(900);
    s.x.KeyUp("h");
    QThread::msleep(300);
    closeIt();
    ASSERT_TRUE(s.WaitUntilActive(s.play)) << "the play window did not get the focus back";
    ASSERT_TRUE(s.FieldLive("back in the game"));
    QThread::msleep(1000);
    EXPECT_TRUE(NoLeftInTheLastTicks(s.EndAndReadTicks(), 40));
}

// A window shown modally from the play window by `show`, closed by its close box: the play window has
// the focus again and its game runs on the screen.
void ShowAndCloseAWindow(Session& s, const std::function<void()>& show, const char* title, const std::string& what)
{
    show();
    const QString window = s.x.WaitForWindow(s.program.processId(), QRegularExpression(title), 4000);
    ASSERT_FALSE(window.isEmpty()) << "no window showed: " << what;
    QThread::msleep(400);
    s.ClickOnFrameOf(window, CloseBoxFromTopRight);
    ASSERT_TRUE(s.WaitUntilActive(s.play)) << what << " did not give the focus back";
    ASSERT_TRUE(s.FieldLive("after " + what));
}

// ---- game over ----

const QColor GameOverRed(255, 0, 0), FinalScoreGreen(0, 128, 0);
constexpr int GameOverPoints = 24;
const QPoint GameOverTextAt(200, 200), FinalScoreAt(200, 235);  // on the play field
const QSize FullScreenField(636, 457);                          // under the full screen's menu bar
const QPoint DoneButtonCentre(236 + 123 / 2, 271 + 35 / 2);     // in the high-score window

std::vector<int> Hundreds(int upTo)
{
    std::vector<int> numbers;
    for (int n = 0; n <= upTo; n += 100)
        numbers.push_back(n);
    return numbers;
}

// Where the play field's corner should lie on the screen: in the window at the drawing area's corner, in
// full screen in whole pixels centred in it.
QPoint ExpectedFieldCorner(const Session& s)
{
    const QRect field = s.FieldOnScreen();
    QPoint corner = field.topLeft();
    if (field.width() > FullScreenField.width() && field.height() > FullScreenField.height())
        corner += QPoint(field.width() - FullScreenField.width(), field.height() - FullScreenField.height()) / 2;
    return corner;
}

// Where the play field's corner lies on the screen: found by the "Game Over" text near where the field's
// picture shows it; empty when the text is not there.
std::optional<QPoint> FindGameOverField(const Session& s, const QImage& screen)
{
    const QPoint corner = ExpectedFieldCorner(s);
    const TextInk text = TextInk::PlayField("Game Over", GameOverPoints, GameOverRed);
    const QPoint expected = corner + GameOverTextAt - QPoint(TextInk::Margin, TextInk::Margin);
    const auto [at, mismatches] = text.BestPlace(screen, QRect(expected - QPoint(12, 12), QSize(25, 25)));
    if (mismatches > text.InkCount() / 10)
        return std::nullopt;
    return at - GameOverTextAt + QPoint(TextInk::Margin, TextInk::Margin);
}

// The final score the screen shows under "Game Over", read in the field whose corner is given.
std::optional<int> ReadFinalScore(const QImage& screen, QPoint field)
{
    return ReadPlayFieldNumber(screen, field + FinalScoreAt - QPoint(TextInk::Margin, TextInk::Margin), "Score:",
                               GameOverPoints, FinalScoreGreen, Hundreds(30000));
}

// Pixels of the game-over red: the text, in whatever size a full screen gives it.
int RedPixels(const QImage& shot)
{
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50;
        }
    return n;
}

// A table in the program's folder, as a player may edit it, that ends below zero: a game of 0 points earns
// a place. Every asteroid shot leaves the field emptier and the ships longer alive: games to the name box
// shoot none.
void WriteTableEndingBelowZero(const Session& s)
{
    QFile table(QFileInfo(s.RecordingPath()).dir().filePath("HiScores.txt"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(ComputerTableBytes(800));
}

// A game played to its end as a player in a hurry plays it: flying straight on and firing for the first
// `fireMs` (a couple of asteroids beat the default table's tenth place), then on without firing until the
// last ship is lost. Every asteroid shot leaves the field emptier and the ships longer alive. Returns the
// name box, or empty when none asked for a name within the time.
QString PlayToTheNameBox(Session& s, int fireMs)
{
    s.x.KeyDown("Up");
    if (fireMs > 0) {
        s.x.KeyDown("space");
        QThread::msleep(fireMs);
        s.x.KeyUp("space");
    }
    const QString box = s.x.WaitForTitle(s.program.processId(), "^New High Score$", 110000);
    s.x.KeyUp("Up");
    if (box.isEmpty())
        s.x.Screenshot("root", ShotDir + "/" + QString::fromStdString(s.Name) + "-no-name-box.png");
    return box;
}

// At the name box after a game: the box has the keys and the field shows "Game Over" and the score; the
// name typed goes into the table with that score, the high-score window shows and closes by its Done
// button, and the play window has the focus again and rests on the game-over picture.
void EnterTheName(Session& s, const QString& box, const QString& name, const std::string& where)
{
    ASSERT_FALSE(box.isEmpty()) << "no name box (" << where << ") within 110 s" << s.Said();
    ASSERT_TRUE(s.WaitUntilActive(box)) << "the name box does not have the keys (" << where << ")";
    QThread::msleep(300);
    const QImage screen = s.x.Screenshot("root", ShotDir + "/" + QString::fromStdString(s.Name) + "-name-box.png");
    const std::optional<QPoint> field = FindGameOverField(s, screen);
    ASSERT_TRUE(field) << "the play field does not show \"Game Over\" behind the name box (" << where << ")";
    const std::optional<int> score = ReadFinalScore(screen, *field);
    ASSERT_TRUE(score) << "no final score readable under \"Game Over\" (" << where << ")";

    s.x.Type(name);
    s.x.Keys("Return");
    const QString table = s.x.WaitForTitle(s.program.processId(), "^High Scores of Kelvari$", 5000);
    ASSERT_FALSE(table.isEmpty()) << "no high-score window after the name (" << where << ")";
    QThread::msleep(500);
    s.x.Screenshot("root", ShotDir + "/" + QString::fromStdString(s.Name) + "-table.png");
    s.ClickIn(table, DoneButtonCentre);
    ASSERT_TRUE(s.WaitUntilActive(s.play)) << "Done did not give the play window the focus back (" << where << ")";

    QFile file(QFileInfo(s.RecordingPath()).dir().filePath("HiScores.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split("\r\n");
    ASSERT_GE(lines.size(), 40);
    const int rank = lines.mid(0, 10).indexOf(name) + 1;
    ASSERT_GE(rank, 1) << "the name typed is not in HiScores.txt";
    EXPECT_EQ(lines[10 + rank - 1].toInt(), *score) << "the table's score is not the one shown at game over";
}

// The play window at rest after a game: the field stands still on the game-over picture.
::testing::AssertionResult GameOverShown(Session& s, const std::string& when)
{
    if (::testing::AssertionResult still = s.FieldStill(when); !still)
        return still;
    const QImage screen = s.x.Screenshot("root");
    if (!FindGameOverField(s, screen)) {
        const QString shot = QString::fromStdString(s.Name) + "-game-over.png";
        screen.save(ShotDir + "/" + shot);
        return ::testing::AssertionFailure() << when << ": the field does not show \"Game Over\"; see "
                                             << (ShotDir + "/" + shot).toStdString();
    }
    return ::testing::AssertionSuccess();
}

void SwitchFullScreen(Session& s)
{
    s.x.Keys("ctrl+f");
    QThread::msleep(600);
    s.x.Keys("Return");  // "Are you sure ...?": Yes
    QThread::msleep(800);
}

struct Path {
    const char* name;
    std::function<void(Session&)> walk;
    // Where the walk begins: a game running in the play window, the play window open before any game,
    // or nothing started yet.
    enum Begin { GameRunning, PlayWindowOpen, NothingStarted } begin = GameRunning;
    bool onWayland = false;  // walked in the Wayland session too (keys only: no window is found there)
    bool onQtOutput = true;  // walked with Qt's frame output too (a whole game is long: not every row)
};

void ToFullScreenAndBack(Session& s, const std::function<void()>& command, const char* state,
                         bool running)
{
    command();
    QThread::msleep(600);
    s.x.Keys("Return");  // "Are you sure ...?": Yes
    ASSERT_TRUE(s.WaitUntilActive(s.play)) << "full screen: the play window lost the focus";
    QThread::msleep(500);
    if (!s.Wayland()) {
        EXPECT_EQ(s.x.Geometry(s.play).size(), s.x.Screenshot("root").size()) << "not full screen";
    }
    // A paused game switched over stands still on the fresh surface, the game and its text on it.
    ASSERT_TRUE(running ? s.FieldLive(std::string("full screen, ") + state)
                        : s.FieldStill(std::string("full screen, ") + state));
    command();
    QThread::msleep(600);
    s.x.Keys("Return");
    ASSERT_TRUE(s.WaitUntilActive(s.play)) << "back in the window: the play window lost the focus";
    QThread::msleep(500);
    ASSERT_TRUE(running ? s.FieldLive(std::string("back in the window, ") + state)
                        : s.FieldStill(std::string("back in the window, ") + state));
}

const Path Paths[] = {
    {"CloseBoxDuringAGame",
     [](Session& s) {
         s.ClickOnFrame(CloseBoxFromTopRight);
         ASSERT_TRUE(s.ShowAgainFromMenu());
         ASSERT_TRUE(s.FieldLive("shown again after the close box"));
     }},
    {"CtrlWDuringAGame",
     [](Session& s) {
         s.x.Keys("ctrl+w");
         ASSERT_TRUE(s.ShowAgainFromMenu());
         ASSERT_TRUE(s.FieldLive("shown again after Ctrl+W"));
     },
     Path::GameRunning, true},
    {"FileCloseByMouseDuringAGame",
     [](Session& s) {
         s.ClickIn(s.play, FileMenuAt);
         QThread::msleep(400);
         s.x.Keys("c");
         ASSERT_TRUE(s.ShowAgainFromMenu());
         ASSERT_TRUE(s.FieldLive("shown again after File, Close"));
     }},
    {"ClosedBeforeAnyGameThenStarted",
     [](Session& s) {
         s.x.Keys("ctrl+w");
         ASSERT_TRUE(s.ShowAgainFromMenu());
         ASSERT_TRUE(s.StartGame());
     },
     Path::PlayWindowOpen, true},
    {"MinimisedAndRestored",
     [](Session& s) {
         s.x.Run("xdotool", {"windowminimize", "--sync", s.play});
         QThread::msleep(500);
         ASSERT_TRUE(s.Activate(s.play)) << "the play window was not restored";
         ASSERT_TRUE(s.FieldLive("restored"));
     }},
    {"CoveredAndUncovered",
     [](Session& s) {
         const QRect field = s.FieldOnScreen();
         QProcess cover;  // another program's window
         cover.setProcessEnvironment(s.program.processEnvironment());
         cover.start("xmessage", {"-geometry", QString("300x200+%1+%2").arg(field.x() + 100).arg(field.y() + 100),
                                  "a window over the game"});
         ASSERT_TRUE(cover.waitForStarted(3000));
         QThread::msleep(1200);
         cover.kill();
         cover.waitForFinished(2000);
         ASSERT_TRUE(s.Activate(s.play));
         ASSERT_TRUE(s.FieldLive("uncovered"));
     }},
    {"Moved",
     [](Session& s) {
         s.x.Run("xdotool", {"windowmove", "--sync", s.play, "40", "30"});
         QThread::msleep(500);
         ASSERT_TRUE(s.FieldLive("moved"));
     }},
    {"ResizedByDragging",
     [](Session& s) {
         const QRect inside = s.x.Geometry(s.play);
         const QPoint grip = inside.bottomRight() + QPoint(-3, 4);  // openbox's corner grip below the window
         const QPoint to = grip + QPoint(-120, -90);
         s.x.Run("xdotool", {"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y())});
         s.x.Run("xdotool", {"mousedown", "1"});
         for (int step = 1; step <= 4; ++step) {
             const QPoint at = grip + (to - grip) * step / 4;
             s.x.Run("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
             QThread::msleep(80);
         }
         s.x.Run("xdotool", {"mouseup", "1"});
         QThread::msleep(600);
         EXPECT_NE(s.x.Geometry(s.play).size(), inside.size()) << "the drag did not resize the window";
         ASSERT_TRUE(s.Activate(s.play));
         ASSERT_TRUE(s.FieldLive("resized"));
     }},
    {"MaximisedAndRestored",
     [](Session& s) {
         const QSize normal = s.x.Geometry(s.play).size();
         s.ClickOnFrame(MaximizeFromTopRight);
         QThread::msleep(800);
         EXPECT_NE(s.x.Geometry(s.play).size(), normal) << "not maximised";
         ASSERT_TRUE(s.FieldLive("maximised"));
         s.ClickOnFrame(MaximizeFromTopRight);
         QThread::msleep(800);
         EXPECT_EQ(s.x.Geometry(s.play).size(), normal) << "not restored";
         ASSERT_TRUE(s.FieldLive("restored"));
     }},
    {"FullScreenByCtrlFWhileRunning",
     [](Session& s) { ToFullScreenAndBack(s, [&] { s.x.Keys("ctrl+f"); }, "running", true); },
     Path::GameRunning, true},
    {"FullScreenFromTheOptionsMenuWhileRunning",
     [](Session& s) {
         ToFullScreenAndBack(s, [&] {
             s.ClickIn(s.play, OptionsMenuAt);
             QThread::msleep(400);
             s.x.Keys("f");
         }, "running", true);
     }},
    {"FullScreenWhilePaused",
     [](Session& s) {
         s.x.Keys("ctrl+p");
         ASSERT_TRUE(s.FieldStill("paused"));
         ToFullScreenAndBack(s, [&] { s.x.Keys("ctrl+f"); }, "paused", false);
         s.x.Keys("ctrl+p");
         ASSERT_TRUE(s.FieldLive("resumed"));
     },
     Path::GameRunning, true},
    {"MenuOpenedByMouseWithASteeringKeyHeld",
     [](Session& s) {
         KeyLetGoInside(s, [&] { s.ClickIn(s.play, OptionsMenuAt); }, [&] {
             s.x.Keys("Escape");
             QThread::msleep(200);
             s.x.Keys("Escape");
         });
     }},
    {"MenuOpenedByAltLetterWithASteeringKeyHeld",
     [](Session& s) {
         KeyLetGoInside(s, [&] { s.x.Keys("alt+o"); }, [&] {
             s.x.Keys("Escape");
             QThread::msleep(200);
             s.x.Keys("Escape");
         });
     },
     Path::GameRunning, true},
    {"FocusTakenByAnotherProgramWithASteeringKeyHeld",
     [](Session& s) {
         QProcess other;
         other.setProcessEnvironment(s.program.processEnvironment());
         KeyLetGoInside(s, [&] {
             other.start("xmessage", {"-geometry", "+10+10", "another program"});
             other.waitForStarted(3000);
             const QString window = s.x.WaitForWindow(other.processId(), QRegularExpression(".*"), 4000);
             if (!window.isEmpty())
                 s.Activate(window);
         }, [&] {
             s.Activate(s.play);
             other.kill();
             other.waitForFinished(2000);
         });
     }},
    {"HelpWindowFromThePlayWindow",
     [](Session& s) { ShowAndCloseAWindow(s, [&] { s.x.Keys("ctrl+h"); }, ".*Help.*", "the help window"); }},
    {"AboutWindowFromThePlayWindow",
     [](Session& s) {
         ShowAndCloseAWindow(s, [&] {
             s.ClickIn(s.play, HelpMenuAt);
             QThread::msleep(400);
             s.x.Keys("a");
         }, ".*About.*", "the about window");
     }},
    {"HighScoreWindowFromThePlayWindow",
     [](Session& s) {
         ShowAndCloseAWindow(s, [&] {
             s.ClickIn(s.play, HelpMenuAt);
             QThread::msleep(400);
             for (const char* key : {"Down", "Down", "Down", "Return"})  // the item without a letter
                 s.x.Keys(key);
         }, "High Scores.*", "the high-score window");
     }},
    // The name box at game over in a window the player made small (the field's game-over texts still in
    // it: a small field loses its ships sooner); at rest after the table, full screen in and out.
    {"GameOverInTheWindowThenFullScreenInAndOut",
     [](Session& s) {
         WriteTableEndingBelowZero(s);
         ASSERT_TRUE(s.Start());
         ASSERT_TRUE(s.OpenPlayWindow());
         s.x.Run("xdotool", {"windowsize", "--sync", s.play, "400", "300"});
         QThread::msleep(500);
         ASSERT_TRUE(s.Activate(s.play));
         ASSERT_TRUE(s.StartGame());
         EnterTheName(s, PlayToTheNameBox(s, 0), "Wendy Window", "in the window");
         if (::testing::Test::HasFatalFailure())
             return;
         ASSERT_TRUE(GameOverShown(s, "after the table"));
         SwitchFullScreen(s);
         EXPECT_EQ(s.x.Geometry(s.play).size(), s.x.Screenshot("root").size()) << "not full screen";
         ASSERT_TRUE(s.FieldStill("full screen at game over"));
         EXPECT_GT(RedPixels(s.FieldShot(QString::fromStdString(s.Name) + "-full-screen.png")), 500)
             << "full screen at game over: no \"Game Over\" on the screen";
         SwitchFullScreen(s);
         ASSERT_TRUE(GameOverShown(s, "back in the window at game over"));
     },
     Path::NothingStarted},
    // A whole game in full screen (in whole pixels, so the texts can be read): the name box over it.
    {"GameOverInFullScreen",
     [](Session& s) {
         WriteTableEndingBelowZero(s);
         ASSERT_TRUE(s.Start({"--record", "game.rec", "--full-screen=whole"}));
         ASSERT_TRUE(s.OpenPlayWindow());
         SwitchFullScreen(s);
         ASSERT_TRUE(s.WaitUntilActive(s.play));
         EXPECT_EQ(s.x.Geometry(s.play).size(), s.x.Screenshot("root").size()) << "not full screen";
         ASSERT_TRUE(s.StartGame());
         EnterTheName(s, PlayToTheNameBox(s, 0), "Fay Fullscreen", "in full screen");
         if (::testing::Test::HasFatalFailure())
             return;
         ASSERT_TRUE(GameOverShown(s, "full screen, after the table"));
     },
     Path::NothingStarted, false, false},
    // A game recorded while it went full screen and back, was resized and paused, replayed in the
    // window: it plays on the screen, to its end, and the program ends by itself; a recording that falls
    // out of step ends it with the reason.
    {"ReplayOfAGameThatWentFullScreenResizedAndPaused",
     [](Session& recorder) {
         ASSERT_TRUE(recorder.Start());
         ASSERT_TRUE(recorder.OpenPlayWindow());
         ASSERT_TRUE(recorder.StartGame());
         recorder.x.Keys("ctrl+f");
         QThread::msleep(600);
         recorder.x.Keys("Return");
         QThread::msleep(2000);
         recorder.x.Keys("ctrl+f");
         QThread::msleep(600);
         recorder.x.Keys("Return");
         QThread::msleep(1000);
         if (recorder.Wayland())
             recorder.x.Keys("super+Up");  // no size can be set from outside: maximised instead
         else
             recorder.x.Run("xdotool", {"windowsize", "--sync", recorder.play, "560", "420"});
         QThread::msleep(1500);
         recorder.x.Keys("ctrl+p");
         QThread::msleep(800);
         recorder.x.Keys("ctrl+p");
         QThread::msleep(1500);
         ASSERT_FALSE(recorder.EndAndReadTicks().empty()) << "nothing was recorded";
         QFile file(recorder.RecordingPath());
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         const QByteArray recording = file.readAll();
         EXPECT_TRUE(recording.contains("command fullscreen")) << "the game did not go full screen";

         struct Replay {
             const char* what;
             QByteArray bytes;
             int exitCode;
             const char* says;
         } replays[] = {
             {"the whole game", recording, 0, "frames="},
             {"a seed too many", QByteArray(recording).replace("\nstart\n", "\nstart\nseed 7\n"), 1,
              "out of step"},
         };
         for (const Replay& replay : replays) {
             SCOPED_TRACE(replay.what);
             const QString path = QFileInfo(recorder.RecordingPath()).dir().filePath("replay.rec");
             QFile out(path);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write(replay.bytes);
             out.close();
             Session player(recorder.Display(), recorder.Output(), QFileInfo(path).path(),
                            recorder.WaylandRuntime());
             player.program.start(Program, {"--replay", path});
             ASSERT_TRUE(player.program.waitForStarted(5000));
             if (replay.exitCode == 0) {
                 player.play = player.Wayland() ? QStringLiteral("root")
                                                : player.x.WaitForWindow(player.program.processId(),
                                                                         QRegularExpression(R"(Kelvari( \[.*\])?)"), 15000);
                 ASSERT_FALSE(player.play.isEmpty()) << "the replay showed no play window" << player.Said();
                 player.Name = recorder.Name + "-replay";
                 EXPECT_TRUE(player.FieldLive("the replay"));
             }
             ASSERT_TRUE(player.program.waitForFinished(40000)) << "the program did not end with the replay";
             EXPECT_EQ(player.program.exitCode(), replay.exitCode) << player.Said();
             const QString said = player.program.readAllStandardOutput() + player.program.readAllStandardError();
             EXPECT_TRUE(said.contains(replay.says)) << said.toStdString();
         }
     },
     Path::NothingStarted, true},
};

struct Row {
    const Path* path;
    const char* output;
};
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.path->name << " (" << row.output << ")";
}

class PlayerPaths : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        display_ = TestXServer::Display();
        if (display_.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;
        for (const char* tool : {"xdotool", "xwininfo", "import", "xmessage"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is needed";
        const QString problem = xserver_.Acquire(display_);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_TRUE(dir_.isValid());
        QDir().mkpath(ShotDir);
    }

    QString display_;
    TestXServer xserver_;
    QTemporaryDir dir_;
};

TEST_P(PlayerPaths, TheFieldOnTheScreenIsTheGame)
{
    WaylandDesk desk;
    QString display = display_, wayland;
    if (std::string(GetParam().output) == "wayland") {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        if (platforms.entryList({"libqwayland*"}).isEmpty())
            GTEST_SKIP() << "NOTICE: no Wayland rows: Qt's Wayland plugin is needed (apt-get install qt6-wayland)";
        const QString problem = desk.Start();
        if (problem.startsWith("weston is needed"))
            GTEST_SKIP() << "NOTICE: no Wayland rows: " << problem.toStdString();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        display = desk.Display();
        wayland = desk.Runtime();
    }
    Session s(display, GetParam().output, dir_.path(), wayland);
    s.Name = std::string("path-") + GetParam().path->name + "-" + GetParam().output;
    const Path& path = *GetParam().path;
    if (path.begin != Path::NothingStarted) {
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.OpenPlayWindow());
    }
    if (path.begin == Path::GameRunning) {
        ASSERT_TRUE(s.StartGame());
    }
    path.walk(s);
}

std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    for (const char* output : {"native", "qt", "wayland"})
        for (const Path& path : Paths)
            if ((std::string(output) != "wayland" || path.onWayland) && (std::string(output) != "qt" || path.onQtOutput))
                rows.push_back({&path, output});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Matrix, PlayerPaths, ::testing::ValuesIn(AllRows()), [](const auto& info) {
    return std::string(info.param.path->name) + "_" + info.param.output;
});

}  // namespace
