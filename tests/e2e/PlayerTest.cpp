// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played as a player plays it. The real program runs under the test X server (Xvfb with
// openbox) in an empty folder; it is driven only by the keyboard and the mouse (xdotool) and read only
// from outside: window titles, screenshots, and the high-score file. Each step waits a few seconds at
// most for what it expects to see, and the test fails at the first step that does not happen.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "ScreenText.h"
#include "XDriver.h"
#include "platform/widgets/FormFont.h"
#include "support/ScoreFileBytes.h"
#include "support/TestXServer.h"

namespace {

const QString Program = QStringLiteral(KELVARI_EXE);
const QString ScreenshotDir = QStringLiteral(KELVARI_SCREENSHOT_DIR);
const QString PlayerName = QStringLiteral("Zed Tester");

// The play field's texts, as the game draws them.
const QColor HudYellow(255, 255, 0);
const QColor GameOverRed(255, 0, 0);
const QColor GameOverGreen(0, 128, 0);
constexpr int HudPoints = 8;
constexpr int GameOverPoints = 24;

// Where the windows' buttons are, as they are laid out (window-inside coordinates).
constexpr int MenuPanelHeight = 301;  // the menu window's panel below its menu bar
constexpr int MenuPanelBorder = 2;
const QPoint PlayButtonCentre(MenuPanelBorder + 108 + 174 / 2, MenuPanelBorder + 187 + 36 / 2);
const QPoint ExitButtonCentre(MenuPanelBorder + 133 + 123 / 2, MenuPanelBorder + 261 + 31 / 2);
const QPoint DoneButtonCentre(236 + 123 / 2, 271 + 35 / 2);

std::vector<int> Hundreds(int upTo)
{
    std::vector<int> numbers;
    for (int n = 0; n <= upTo; n += 100)
        numbers.push_back(n);
    return numbers;
}

QStringList DefaultTableLines()
{
    return QString::fromLatin1(DefaultTableBytes()).split("\r\n", Qt::SkipEmptyParts);
}

class PlayerGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString display = TestXServer::Display();
        if (display.isEmpty())
            GTEST_SKIP() << TestXServer::NoDisplay;
        for (const char* tool : {"xdotool", "xwininfo", "import"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is needed";
        ASSERT_TRUE(dir_.isValid());
        const QString problem = xserver_.Acquire(display);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        x_ = std::make_unique<XDriver>(display);
        QDir().mkpath(ScreenshotDir);
    }

    void TearDown() override
    {
        if (x_)
            for (const char* key : {"space", "Up", "Left"})
                x_->KeyUp(key);
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    void Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", TestXServer::Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("SDL_AUDIODRIVER", "dummy");
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(dir_.path());
        program_.start(Program, {});
        ASSERT_TRUE(program_.waitForStarted(5000));
    }

    qint64 Pid() const { return program_.processId(); }
    QString Shot(const QString& name) const { return ScreenshotDir + "/" + name; }
    QString TablePath() const { return dir_.filePath("HiScores.txt"); }
    std::string Said() { return "\nthe program said:\n" + program_.readAllStandardError().toStdString(); }

    QStringList TableLines() const
    {
        QFile file(TablePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromLocal8Bit(file.readAll());
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }

    // Waits until the window holds the keyboard focus.
    bool WaitUntilActive(const QString& window, int timeoutMs = 3000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (x_->ActiveWindow() == window)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // The corner of the play field inside the play window's screenshot, found by the heads-up line
    // "Lifes: 5" that a new game shows; empty when the line is not there.
    std::optional<QPoint> FindPlayField(const QImage& shot) const
    {
        const TextInk lifes = TextInk::PlayField("Lifes: 5", HudPoints, HudYellow);
        const auto [corner, mismatches] = lifes.BestPlace(shot, QRect(0, 0, 60, 90));
        if (mismatches > lifes.InkCount() / 10)
            return std::nullopt;
        return corner - QPoint(10 - TextInk::Margin, 24 - TextInk::Margin);
    }

    // A number of the heads-up display, read at its line's place on the play field.
    std::optional<int> ReadHud(const QImage& shot, QPoint field, int line, const QString& prefix,
                               const std::vector<int>& candidates) const
    {
        const QPoint at = field + QPoint(10 - TextInk::Margin, line - TextInk::Margin);
        return ReadPlayFieldNumber(shot, at, prefix, HudPoints, HudYellow, candidates);
    }

    QTemporaryDir dir_;
    TestXServer xserver_;
    std::unique_ptr<XDriver> x_;
    QProcess program_;
};

TEST_F(PlayerGame, FromAnEmptyFolderToTheNameInTheTable)
{
    // ---- start in an empty folder: the menu window, and the default table written ----
    Start();
    const QString menu = x_->WaitForWindow(Pid(), QRegularExpression("Menu For Kelvari"), 15000);
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared" << Said();
    // The menu window shows as soon as it is made; the table follows with the high-score window.
    ASSERT_TRUE(WaitForFile(TablePath(), 5000)) << "no HiScores.txt was created";
    ASSERT_EQ(TableLines(), DefaultTableLines()) << "HiScores.txt was not created with the default table";
    QThread::msleep(500);
    x_->Screenshot(menu, Shot("menu.png"));

    // ---- the "Play" button, clicked with the mouse, opens the play window ----
    const int menuBarHeight = x_->Geometry(menu).height() - MenuPanelHeight;
    x_->Click(menu, PlayButtonCentre + QPoint(0, menuBarHeight));
    const QRegularExpression playTitle(R"(Kelvari( \[.*\])?)");
    const QString play = x_->WaitForWindow(Pid(), playTitle, 5000);
    ASSERT_FALSE(play.isEmpty()) << "the Play button did not open the play window" << Said();

    // A click on the play field gives it the focus; Ctrl+S starts a game.
    QThread::msleep(300);
    x_->Click(play, {500, 400});
    ASSERT_TRUE(WaitUntilActive(play)) << "the play window did not take the focus";
    QThread::msleep(300);
    x_->Keys("ctrl+s");

    // ---- the game starts at level 1 with five ships and no points ----
    std::optional<QPoint> field;
    std::optional<int> level, startScore;
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    while (!(field && level == 1 && startScore == 0) && clock.elapsed() < 5000) {
        shot = x_->Screenshot(play);
        field = FindPlayField(shot);
        if (field) {
            level = ReadHud(shot, *field, 36, "Level: ", {0, 1, 2, 3});
            startScore = ReadHud(shot, *field, 72, "Score:     ", Hundreds(1000));
        }
    }
    ASSERT_TRUE(field) << "no game started: the heads-up display never showed \"Lifes: 5\"";
    EXPECT_EQ(level, 1);
    EXPECT_EQ(startScore, 0);
    QThread::msleep(1000);
    x_->Screenshot(play, Shot("level.png"));

    // ---- fly, turn and fire until asteroids are destroyed, reading the score off the screen ----
    // A name is asked only for a score above the table's tenth, 100: at least two asteroids.
    const std::vector<int> scores = Hundreds(30000);
    int score = 0;
    for (const char* key : {"Up", "Left", "space"})
        x_->KeyDown(key);
    clock.restart();
    while (clock.elapsed() < 45000 && score < 1500) {
        shot = x_->Screenshot(play);
        if (const std::optional<int> read = ReadHud(shot, *field, 72, "Score:     ", scores); read && *read > score) {
            if (score == 0)
                shot.save(Shot("first-asteroid.png"));
            score = *read;
        }
        QThread::msleep(200);
    }
    ASSERT_GE(score, 200) << "fewer than two asteroids destroyed in 45 s, as far as the screen shows";

    // ---- stop firing and fly on until all five ships are lost: the name box asks for a name ----
    x_->KeyUp("space");
    const QString nameBox = x_->WaitForWindow(Pid(), QRegularExpression("New High Score"), 150000);
    for (const char* key : {"Up", "Left"})
        x_->KeyUp(key);
    ASSERT_FALSE(nameBox.isEmpty()) << "no game over (name box) within 150 s" << Said();
    ASSERT_TRUE(WaitUntilActive(nameBox)) << "the name box does not hold the focus";
    QThread::msleep(300);
    x_->Screenshot(nameBox, Shot("name-box.png"));
    x_->Type(PlayerName);
    x_->Keys("Return");

    // ---- the high-score window shows the name ----
    const QString table = x_->WaitForWindow(Pid(), QRegularExpression("High Scores of Kelvari"), 5000);
    ASSERT_FALSE(table.isEmpty()) << "the high-score window did not open after the name" << Said();
    QThread::msleep(500);
    shot = x_->Screenshot(table, Shot("high-scores.png"));
    const QColor columnGrey(128, 128, 128);
    const TextInk computer = TextInk::Window("Computer", FormFont(15), Qt::black, columnGrey);
    const TextInk name = TextInk::Window(PlayerName, FormFont(15), Qt::black, columnGrey);
    const QRect whole(QPoint(0, 0), shot.size());
    ASSERT_LE(computer.BestPlace(shot, whole).second, computer.InkCount() / 10)
        << "the names column cannot be read (\"Computer\" not found)";
    // On the column's plain grey the name is drawn exactly as here: a letter off is already too much.
    EXPECT_LE(name.BestPlace(shot, whole).second, name.InkCount() / 40)
        << "the high-score window does not show the name typed";

    x_->Click(table, DoneButtonCentre);
    clock.restart();
    while (!x_->Windows(Pid(), QRegularExpression("High Scores of Kelvari")).isEmpty() && clock.elapsed() < 5000)
        QThread::msleep(100);
    ASSERT_TRUE(x_->Windows(Pid(), QRegularExpression("High Scores of Kelvari")).isEmpty())
        << "Done did not close the high-score window";

    // ---- the play window rests on the game-over frame with the final score ----
    x_->Click(play, {600, 450});
    ASSERT_TRUE(WaitUntilActive(play));
    QThread::msleep(500);
    shot = x_->Screenshot(play, Shot("game-over.png"));
    const std::optional<int> finalScore = ReadPlayFieldNumber(
        shot, *field + QPoint(200 - TextInk::Margin, 235 - TextInk::Margin), "Score:", GameOverPoints,
        GameOverGreen, scores);
    const TextInk gameOver = TextInk::PlayField("Game Over", GameOverPoints, GameOverRed);
    EXPECT_LE(gameOver.Mismatches(shot, *field + QPoint(200 - TextInk::Margin, 200 - TextInk::Margin)),
              gameOver.InkCount() / 10)
        << "the play window does not show \"Game Over\"";
    ASSERT_TRUE(finalScore) << "the game-over frame shows no readable score";
    EXPECT_GE(*finalScore, score) << "the final score is below a score read during the game";

    // ---- exit from the menu window ----
    // The play window covers it: brought forward through the window manager, as the task bar does.
    x_->Run("xdotool", {"windowactivate", "--sync", menu});
    if (!WaitUntilActive(menu, 1500)) {
        x_->Run("xdotool", {"windowraise", menu});
        x_->Run("xdotool", {"windowfocus", "--sync", menu});
    }
    ASSERT_TRUE(WaitUntilActive(menu)) << "the menu window could not be brought forward";
    QThread::msleep(300);
    x_->Click(menu, ExitButtonCentre + QPoint(0, menuBarHeight));
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program" << Said();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);

    // ---- the file holds the name with the final score, in its place ----
    const QStringList lines = TableLines();
    ASSERT_EQ(lines.size(), 40);
    const int rank = lines.mid(0, 10).indexOf(PlayerName) + 1;
    ASSERT_GE(rank, 1) << "the name is not in HiScores.txt";
    EXPECT_EQ(lines[10 + rank - 1], QString::number(*finalScore));
    for (int above = 1; above < rank; ++above)
        EXPECT_GE(lines[10 + above - 1].toInt(), *finalScore) << "rank " << above;
    for (int below = rank + 1; below <= 10; ++below)
        EXPECT_LT(lines[10 + below - 1].toInt(), *finalScore) << "rank " << below;
}

}  // namespace
