// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>

#include "game/PlayerSprite.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "support/TextTestSupport.h"

namespace {
const QColor Yellow(255, 255, 0);

class HudTest : public TextFixture {
protected:
    // A game in the middle of level 2 with the banner gone and no invincible ship.
    void MidGame(int score)
    {
        form->World->AsteroidsLeft = 7;
        form->World->Lives = 3;
        form->World->Level = 2;
        form->World->Score = score;
        form->World->LevelFrame = 238;
        form->World->Invincible = false;
    }
    QImage DrawnHud()
    {
        BlankSurface();
        form->DrawHud(form->World->Facts());
        return form->DXDraw->BackBuffer();
    }
    static QImage BlackOf(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }
};

// Where the first difference lies, for a readable failure.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("first difference at (%1, %2)").arg(x).arg(y);
    return "same";
}
}  // namespace

TEST_F(HudTest, SurfaceIsTheWindowedDrawingArea)
{
    EXPECT_EQ(form->DXDraw->BackBuffer().size(), QSize(636, 476));
}

TEST_F(HudTest, EveryLineWithItsTextPlaceSizeAndColour)
{
    CreateScores();
    struct Case {
        int score;
        std::vector<ExpectedText> hints;
    };
    const Case cases[] = {
        // Within the table: the entry above is the one to beat.
        {300, {{10, 60, 8, Yellow, "Rank:      9"}, {10, 84, 8, Yellow, "Next Score: 300"},
               {10, 96, 8, Yellow, "Best Score: 1000"}}},
        // Outside it: rank 0, and the tenth is the one to beat.
        {0, {{10, 60, 8, Yellow, "Rank:      0"}, {10, 84, 8, Yellow, "Next Score: 100"},
             {10, 96, 8, Yellow, "Best Score: 1000"}}},
        // The best score of all: nothing left to beat.
        {1100, {{10, 60, 8, Yellow, "Rank:      1"}}},
    };
    for (const Case& c : cases) {
        MidGame(c.score);
        std::vector<ExpectedText> lines = {
            {10, 12, 8, Yellow, "Asteroids Left: 7"},
            {10, 24, 8, Yellow, "Lifes: 3"},
            {10, 36, 8, Yellow, "Level: 2"},
            {10, 72, 8, Yellow, "Score:     " + QString::number(c.score)},
        };
        lines.insert(lines.end(), c.hints.begin(), c.hints.end());
        const QImage drawn = DrawnHud();
        const QImage expected = WithTexts(BlackOf(636, 476), lines);
        EXPECT_TRUE(drawn == expected) << c.score << ": " << FirstDifference(drawn, expected).toStdString();
    }
}

// The same checked by pixels alone: each line sits in its own band, left-aligned at x = 10, every pixel
// of its letters in full yellow.
TEST_F(HudTest, LinesStandInTheirBandsInFullYellow)
{
    CreateScores();
    MidGame(300);
    const QImage drawn = DrawnHud();
    for (int top : {12, 24, 36, 60, 72, 84, 96}) {
        const QRect band(0, top, 300, 12);
        const QRect bounds = ChangedBounds(drawn, band, 0);
        ASSERT_FALSE(bounds.isNull()) << top;
        EXPECT_GE(bounds.left(), 10) << top;
        EXPECT_LE(bounds.left(), 12) << top;
        EXPECT_EQ(BrightestIn(drawn, band), Yellow) << top;
        EXPECT_EQ(MixedPixels(drawn, BlackOf(636, 476), band, Yellow), 0) << top;
    }
    // The gap where the original left a line free, and the rows above the first line, stay empty.
    EXPECT_TRUE(ChangedBounds(drawn, QRect(0, 48, 636, 12), 0).isNull());
    EXPECT_TRUE(ChangedBounds(drawn, QRect(0, 0, 636, 12), 0).isNull());
    // Nothing beyond the left column while the banner is gone.
    EXPECT_TRUE(ChangedBounds(drawn, QRect(150, 0, 486, 476), 0).isNull());
}

TEST_F(HudTest, WithoutScoreTableOnlyTheScoreItselfIsShown)
{
    MidGame(300);
    const QImage drawn = DrawnHud();
    EXPECT_TRUE(ChangedBounds(drawn, QRect(0, 60, 300, 12), 0).isNull());
    EXPECT_FALSE(ChangedBounds(drawn, QRect(0, 72, 300, 12), 0).isNull());
    EXPECT_TRUE(ChangedBounds(drawn, QRect(0, 84, 300, 24), 0).isNull());
}

TEST_F(HudTest, BannerFadesAndItsLinesMoveApart)
{
    struct Case {
        int levelFrame, level, lives;
        QColor colour;
        QString line1, line2;
    };
    const Case cases[] = {
        {0, 0, 5, QColor(0, 1, 1), "0th Level", "5 Lifes Left"},  // the empty level that opens a game
        {1, 1, 5, QColor(254, 254, 0), "1st Level", "5 Lifes Left"},
        {119, 2, 2, QColor(128, 128, 0), "2nd Level", "2 Lifes Left"},
        {237, 13, 1, QColor(1, 1, 0), "13th Level", "1 Life Left"},
    };
    const QRect bannerArea(150, 0, 486, 476);  // right of the heads-up lines
    for (const Case& c : cases) {
        MidGame(0);
        form->World->LevelFrame = c.levelFrame;
        form->World->Level = c.level;
        form->World->Lives = c.lives;
        const QImage drawn = DrawnHud();
        const int line1Top = 238 - c.levelFrame - 24;
        const int line2Top = 238 + c.levelFrame;
        const QImage expected = WithTexts(BlackOf(636, 476), {{200, line1Top, 24, c.colour, c.line1},
                                                              {200, line2Top, 24, c.colour, c.line2}});
        EXPECT_TRUE(drawn.copy(bannerArea) == expected.copy(bannerArea))
            << c.levelFrame << ": " << FirstDifference(drawn.copy(bannerArea), expected.copy(bannerArea)).toStdString();
        EXPECT_EQ(BrightestIn(drawn, QRect(200, line1Top, 436, 32)), c.colour) << c.levelFrame;
        if (line2Top + 32 <= 476) {  // by the end the second line has moved off the bottom edge
            EXPECT_EQ(BrightestIn(drawn, QRect(200, line2Top, 436, 32)), c.colour) << c.levelFrame;
        }
    }
}

TEST_F(HudTest, BannerEndsHalfTheSurfaceHeightAfterItsStart)
{
    MidGame(0);
    for (int frame : {238, 239, 400}) {
        form->World->LevelFrame = frame;
        EXPECT_TRUE(ChangedBounds(DrawnHud(), QRect(150, 0, 486, 476), 0).isNull()) << frame;
    }
}

TEST_F(HudTest, InvincibilityNoticeFadesOutOverTheShipsInvincibleTime)
{
    struct Case {
        int time;
        QColor colour;
    };
    const Case cases[] = {{16, QColor(254, 254, 0)}, {1875, QColor(128, 128, 0)}, {3735, QColor(1, 1, 0)}};
    const QRect top(0, 0, 636, 12);  // above the first heads-up line
    for (const Case& c : cases) {
        MidGame(0);
        form->World->Invincible = true;
        form->World->InvincibleTime = c.time;
        const QImage drawn = DrawnHud();
        const QImage expected = WithTexts(BlackOf(636, 476), {{10, 0, 8, c.colour, "<- Invincible ->"}});
        EXPECT_TRUE(drawn.copy(top) == expected.copy(top)) << c.time;
        // Whole pixels: the letters reach the fade colour itself.
        EXPECT_EQ(BrightestIn(drawn, top), c.colour) << c.time;
    }
    MidGame(0);
    form->World->InvincibleTime = 16;
    form->World->Invincible = false;
    EXPECT_TRUE(ChangedBounds(DrawnHud(), top, 0).isNull());
}

TEST_F(HudTest, FrameRateIsDrawnOnlyWhileShowFpsIsChecked)
{
    const QRect corner(0, 0, 120, 12);
    for (bool checked : {true, false}) {
        form->ShowFPSMenuItem->setChecked(checked);
        form->World->GameState = gsStopped;
        BlankSurface();
        form->DXTimerTimer(0);  // a tick of the stopped state: the last picture, the counter over it
        const QImage shown = form->DXDraw->FrontBuffer();
        if (checked) {
            const QString text = "FPS: " + QString::number(form->DXTimer->TickRate());
            const QImage expected = WithTexts(BlackOf(636, 476), {{0, 0, 8, QColor(255, 255, 255), text}});
            EXPECT_TRUE(shown.copy(corner) == expected.copy(corner));
            EXPECT_EQ(BrightestIn(shown, corner), QColor(255, 255, 255));
        } else {
            EXPECT_TRUE(ChangedBounds(shown, shown.rect(), 0).isNull());
        }
    }
}

TEST_F(HudTest, FrameRateCounterShowsTheMeasuredTickRate)
{
    // Ticks of the real timer for a little over a second give a measured rate other than 0.
    form->ShowFPSMenuItem->setChecked(true);
    form->StartMenuItemClick();
    form->DXTimer->ActiveOnly = false;  // no window of the test is in front
    form->DXTimer->SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (form->DXTimer->TickRate() == 0 && clock.elapsed() < 3000)
        form->DXTimer->IdleStep();
    ASSERT_GT(form->DXTimer->TickRate(), 0);
    form->DXTimerTimer(0);
    const QString text = "FPS: " + QString::number(form->DXTimer->TickRate());
    // Drawn last, over the play frame: white text over any picture is at least as bright as the same
    // text over black, pixel by pixel, unless something was drawn over it.
    const QImage shown = form->DXDraw->FrontBuffer();
    const QImage alone = WithTexts(BlackOf(636, 476), {{0, 0, 8, QColor(255, 255, 255), text}});
    int lit = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 120; ++x) {
            const QColor over = shown.pixelColor(x, y), bare = alone.pixelColor(x, y);
            lit += bare.red() > 128;
            EXPECT_GE(std::min({over.red(), over.green(), over.blue()}), bare.red() - 1) << x << "," << y;
        }
    EXPECT_GT(lit, 20) << text.toStdString();
}

TEST_F(HudTest, PlayedFramesShowTheBannerOverTheBackdrop)
{
    CreateScores();
    form->StartMenuItemClick();
    PlayFrames(1);  // the empty level 0, drawn with LevelFrame 0
    EXPECT_TRUE(HoldsColour(form->DXDraw->BackBuffer(), QRect(200, 214, 200, 32), QColor(0, 1, 1)));
    PlayFrames(1);  // the first frame of level 1
    const QImage& frame = form->DXDraw->BackBuffer();
    EXPECT_TRUE(HoldsColour(frame, QRect(200, 213, 200, 32), QColor(254, 254, 0)));
    EXPECT_TRUE(HoldsColour(frame, QRect(200, 239, 250, 32), QColor(254, 254, 0)));
    EXPECT_FALSE(HoldsColour(frame, QRect(200, 200, 250, 12), QColor(254, 254, 0)));
}
