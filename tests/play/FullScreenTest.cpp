// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Switching between windowed and full-screen display: the question and the pause around it, the drawing
// area in both modes, what survives a switch, closing from full screen, and a display that cannot switch.
#include <gtest/gtest.h>

#include <QFrame>
#include <QMenuBar>
#include <QScreen>

#include "CommandsFixture.h"
#include "game/AsteroidSprite.h"
#include "game/PlayerSprite.h"
#include "platform/widgets/BorderStyle.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "engine/ImageList.h"
#include "platform/video/ScaledDisplay.h"

namespace {
// Takes the window into and out of full-screen display through its menu item and checks the form,
// its drawing surface, the timer and the game world on either side. The same call,
// ChooseFullScreen(true), both enters and leaves, so what it does depends on the mode the window
// is in when it runs. Callbacks installed by the tests answer the question and supply the list of
// display modes. Tests that need a running game show the form first, then start the game, and only
// then switch.
class FullScreen : public CommandsFixture {
protected:
    // What a 640 x 480 screen leaves for drawing under the menu bar and inside the panel's frame.
    QSize FullScreenArea() const { return {640 - 4, 480 - 4 - form->menuBar()->height()}; }
};

// One answer given from windowed mode and the mode it must end in. Name becomes part of the
// generated test's name, so it must be unique and hold only letters, digits and underscores.
struct QuestionCase {
    const char* Name;
    bool Answer;
    bool EndsFullScreen;
};

// WithParamInterface adds GetParam() to a fixture that is already a test class, so the
// parameterised test keeps all the helpers of FullScreen.
class FullScreenQuestion : public FullScreen, public ::testing::WithParamInterface<QuestionCase> {};
}  // namespace

TEST_P(FullScreenQuestion, PausesTheGameWhileAskingAndResumesItWhateverTheAnswer)
{
    ShowForm();
    form->StartMenuItemClick();
    ASSERT_TRUE(form->DXTimer->Enabled());
    QString asked;
    // Both start at the opposite of what is expected, so the checks below fail if the question is
    // never asked.
    bool pausedWhileAsking = false, timerWhileAsking = true;
    const bool answer = GetParam().Answer;
    // The pause exists only while the question is open and is undone before trigger() returns, so
    // it has to be sampled in here. The lambda holds references to locals of this test and must
    // not be called after the test ends.
    SetConfirmAnswerer([&](const QString& question) {
        asked = question;
        pausedWhileAsking = form->PauseMenuItem->isChecked();
        timerWhileAsking = form->DXTimer->Enabled();
        return answer;
    });
    form->FullScreenMenuItem->trigger();
    ProcessEvents(30);

    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to change you screen mode?"));
    EXPECT_TRUE(pausedWhileAsking);
    EXPECT_FALSE(timerWhileAsking);
    EXPECT_FALSE(form->PauseMenuItem->isChecked());
    EXPECT_TRUE(form->DXTimer->Enabled());
    // The check mark must agree with the window's real mode: after "No" both stay off, although
    // the item was triggered.
    EXPECT_EQ(form->FullScreenMenuItem->isChecked(), GetParam().EndsFullScreen);
    EXPECT_EQ(form->isFullScreen(), GetParam().EndsFullScreen);
    EXPECT_TRUE(form->DXDraw->SurfaceReady());
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
}

// The last argument names each case by its answer, giving tests that end in /Yes and /No instead
// of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Answers, FullScreenQuestion,
                         ::testing::Values(QuestionCase{"Yes", true, true}, QuestionCase{"No", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The resume after the question may only undo the pause made for the question. A pause the player
// chose beforehand has to outlast it, even when the switch succeeds.
TEST_F(FullScreen, AnAlreadyPausedGameStaysPausedAfterTheQuestion)
{
    ShowForm();
    form->StartMenuItemClick();
    form->PauseMenuItem->trigger();
    ChooseFullScreen(true);
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_TRUE(form->isFullScreen());
}

TEST_F(FullScreen, DrawingAreaIsThatOfA640By480ScreenShownScaledToTheWholeScreen)
{
    ShowForm();
    // In a window the menu bar takes nothing from the drawing area, which is 640 x 480 less 4 for
    // the frame. In full screen the bar must fit into the 480 as well: a bar 22 high would leave
    // 636 x 454.
    EXPECT_EQ(form->DXDraw->size(), QSize(636, 476));
    EXPECT_EQ(form->DXDraw->SurfaceWidth(), 636);
    EXPECT_EQ(form->DXDraw->SurfaceHeight(), 476);

    ChooseFullScreen(true);
    const QSize screen = form->screen()->size();
    ASSERT_EQ(form->size(), screen) << "the window covers the screen";
    // Widget and surface keep the size of the small screen although the window covers the real
    // one; the enlargement happens only when the picture is shown.
    EXPECT_EQ(form->DXDraw->size(), FullScreenArea());
    EXPECT_EQ(form->DXDraw->SurfaceWidth(), FullScreenArea().width());
    EXPECT_EQ(form->DXDraw->SurfaceHeight(), FullScreenArea().height());
    EXPECT_EQ(form->DXDraw->DisplayMode(), (TDisplayMode{640, 480, 16}));
    EXPECT_EQ(BorderStyleOf(form.get()), bsNone);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->DXDraw->cursor().shape(), Qt::BlankCursor);

    // A frame of one colour fills the panel's middle, scaled, with black bars where proportions differ.
    form->DXDraw->FillBackBuffer(0xFF0000);
    // The fill changes only the back buffer, so the frame has to be presented before the panel is
    // grabbed.
    form->DXDraw->PresentFrame();
    ProcessEvents(30);
    const QImage shown = form->GamePanel->grab().toImage();
    // The whole panel is the screen: its sunken frame, drawn light at the right and bottom, does not show.
    const QRect inside = form->GamePanel->rect();
    // QRect::right() and bottom() are the last column and row inside the rectangle, so these
    // points test the outer two pixels, where the frame would lie. Red or black may be there,
    // depending on the screen's proportions.
    for (const QPoint edge : {QPoint(inside.right(), inside.center().y()), QPoint(inside.center().x(), inside.bottom()),
                              QPoint(inside.right() - 1, 10), QPoint(10, inside.bottom() - 1)})
        EXPECT_TRUE(shown.pixelColor(edge) == QColor(Qt::black) || shown.pixelColor(edge) == QColor(Qt::red))
            << "the panel's frame at " << edge.x() << "," << edge.y();
    // The expected place is calculated because it depends on the screen the test runs on. On 1280
    // x 800, for example, an area of 636 x 454 is limited by the height and leaves bars at the
    // left and right.
    const QRect picture = TScreenPlacement::For(FullScreenArea(), inside.size()).Shown.translated(inside.topLeft());
    ASSERT_GT(picture.width(), FullScreenArea().width()) << "scaled up, not shown at its own size";
    EXPECT_EQ(shown.pixelColor(picture.center()), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(picture.topLeft() + QPoint(1, 1)), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(picture.bottomRight() - QPoint(1, 1)), QColor(Qt::red));
    // Bars appear only on the axis with room to spare, so each is checked only if the placement
    // leaves one; with equal proportions neither check runs.
    if (picture.top() > inside.top()) {
        EXPECT_EQ(shown.pixelColor(inside.center().x(), inside.top()), QColor(Qt::black));
    }
    if (picture.left() > inside.left()) {
        EXPECT_EQ(shown.pixelColor(inside.left(), inside.center().y()), QColor(Qt::black));
    }

    // Leaving has to undo each change made on entering: size, surface, border style, window flag
    // and cursor.
    ChooseFullScreen(true);
    ProcessEvents(30);
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_EQ(form->DXDraw->size(), QSize(636, 476));
    EXPECT_EQ(form->DXDraw->SurfaceWidth(), 636);
    EXPECT_EQ(form->DXDraw->SurfaceHeight(), 476);
    EXPECT_EQ(BorderStyleOf(form.get()), bsSingle);
    EXPECT_FALSE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->DXDraw->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FullScreen, ColoursAreThoseOfA16BitDisplayOnlyInFullScreen)
{
    ShowForm();
    // Red 0x12 and blue 0x57 have bits set among their lowest three, which five bits cannot keep;
    // green 0x34 fits into six.
    const uint32_t odd = 0x123457;  // not representable in 5-6-5 bits
    form->DXDraw->FillBackBuffer(odd);
    // The mask removes the alpha byte that QImage::pixel() returns above the colour.
    EXPECT_EQ(form->DXDraw->BackBuffer().pixel(5, 5) & 0xFFFFFF, odd);
    ChooseFullScreen(true);
    form->DXDraw->FillBackBuffer(odd);
    EXPECT_EQ(form->DXDraw->BackBuffer().pixel(5, 5) & 0xFFFFFF, HighColorFormat(odd) & 0xFFFFFF);
    // Without this the check before it would prove nothing, since a colour that survives the
    // conversion looks the same on both displays.
    EXPECT_NE(HighColorFormat(odd) & 0xFFFFFF, odd);
    ChooseFullScreen(true);
    form->DXDraw->FillBackBuffer(odd);
    EXPECT_EQ(form->DXDraw->BackBuffer().pixel(5, 5) & 0xFFFFFF, odd);
}

TEST_F(FullScreen, TheGameAndItsSpritesSurviveSwitchingBothWays)
{
    ShowForm();
    form->StartMenuItemClick();
    PlayFrames(40);
    // No frame is played between this snapshot and the comparisons, so any difference comes from
    // the switch itself.
    const int level = form->World->Level, score = form->World->Score, lives = form->World->Lives, left = form->World->AsteroidsLeft;
    const int sprites = form->World->SpriteEngine.Engine.Count();
    ASSERT_EQ(CountOf<TAsteroidSprite>(), 5);

    // The first pass enters full screen and the second returns to the window; the state must be
    // intact after each.
    for (int i = 0; i < 2; ++i) {
        ChooseFullScreen(true);
        EXPECT_EQ(form->World->GameState, gsPlaying);
        EXPECT_EQ(form->World->Level, level);
        EXPECT_EQ(form->World->Score, score);
        EXPECT_EQ(form->World->Lives, lives);
        EXPECT_EQ(form->World->AsteroidsLeft, left);
        EXPECT_EQ(form->World->SpriteEngine.Engine.Count(), sprites);
        EXPECT_EQ(form->World->BGSpriteEngine.Engine.Count(), 2);
    }
    // The sheets were prepared again for the new surface: the next frame draws the backdrop and ship.
    PlayFrames(1);
    const QImage& frame = form->DXDraw->BackBuffer();
    int lit = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4)
            lit += (frame.pixel(x, y) & 0xFFFFFF) != 0;
    // Every fourth pixel both ways gives 159 x 119 samples on the 636 x 476 surface. A surface
    // left black would count 0.
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
}

TEST_F(FullScreen, LeavingPutsTheWindowBackWhereItWas)
{
    ShowForm();
    form->move(37, 29);
    ProcessEvents(30);
    const QRect before = form->geometry();
    ChooseFullScreen(true);
    // If full screen had not changed the geometry, finding it unchanged at the end would say
    // nothing about restoring it.
    ASSERT_NE(form->geometry(), before);
    ChooseFullScreen(true);
    ProcessEvents(30);
    EXPECT_EQ(form->geometry(), before);
}

TEST_F(FullScreen, CloseReturnsToWindowedModeBeforeHiding)
{
    ShowForm();
    form->StartMenuItemClick();
    ChooseFullScreen(true);
    ASSERT_TRUE(form->isFullScreen());
    form->ExitMemuItem->trigger();
    EXPECT_FALSE(form->FullScreenMenuItem->isChecked());
    EXPECT_FALSE(form->DXDraw->FullScreen);
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->DXTimer->Enabled());
    // Closing hides the window and stops the timer, but neither ends the game nor releases the
    // surface.
    EXPECT_EQ(form->World->GameState, gsPlaying);
    EXPECT_TRUE(form->DXDraw->Initialized());
}

TEST_F(FullScreen, ADisplayThatCannotSwitchReportsItAndLeavesTheGamePausedUntilWindowedAgain)
{
    ShowForm();
    form->StartMenuItemClick();
    // With an empty list no mode can match 640 x 480 at 16 bits, so the switch fails after the
    // question was answered with yes.
    SetDisplayModeLister([](const QScreen*) { return std::vector<TDisplayMode>{}; });
    ChooseFullScreen(true);

    // Comparing the whole list also proves that the failure is reported just once.
    EXPECT_EQ(RecordedErrors(), QStringList{"Kelvari: Display mode cannot be changed (640x480 16bit)."});
    EXPECT_TRUE(form->FullScreenMenuItem->isChecked());
    EXPECT_EQ(BorderStyleOf(form.get()), bsNone);
    EXPECT_TRUE(form->PauseMenuItem->isChecked()) << "the resuming pause step does not run";
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_FALSE(form->DXDraw->Initialized());
    EXPECT_FALSE(form->DXDraw->SurfaceReady());
    // The menu item and the border already say full screen, but the window itself never got there.
    // The failure leaves this mixed state until the player switches back.
    EXPECT_FALSE(form->isFullScreen());
    const long presented = form->DXDraw->PresentCount();
    // The timer is off, so the tick is called directly to show that the handler itself draws
    // nothing without a surface.
    form->DXTimerTimer(1);
    EXPECT_EQ(form->DXDraw->PresentCount(), presented) << "nothing is drawn";

    // Emptied so that the next check sees only errors from the way back.
    RecordedErrors().clear();
    ChooseFullScreen(true);  // back to windowed mode
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
    EXPECT_FALSE(form->FullScreenMenuItem->isChecked());
    EXPECT_TRUE(form->DXDraw->SurfaceReady());
    EXPECT_EQ(BorderStyleOf(form.get()), bsSingle);
    // The way back finds the game already paused and keeps it so; the player has to resume it.
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_EQ(form->DXDraw->size(), QSize(636, 476));
    form->PauseMenuItem->trigger();
    EXPECT_TRUE(form->DXTimer->Enabled());
}
