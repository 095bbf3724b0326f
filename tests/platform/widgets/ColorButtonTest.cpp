// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "platform/widgets/ColorButton.h"
#include "platform/widgets/FormFont.h"
#include "support/TestEnvironment.h"

namespace {
// A button on a window of its own, large enough to press inside and release outside.
class ColorButtonTest : public ::testing::Test {
protected:
    // Each test gets a new fixture, so clicks starts at 0. The recorded errors are not part of the
    // fixture and are cleared here, or a message from an earlier test could be counted.
    void SetUp() override
    {
        window.resize(300, 120);
        // The window is the parent and deletes the button, so the fixture must not.
        button = new TColor95Button("Done", &window);
        button->setFont(FormFont(15, true));
        button->setGeometry(20, 20, 123, 35);
        button->OnClick = [this] { ++clicks; };
        window.show();
        ProcessEvents(10);
        RecordedErrors().clear();
    }

    QColor PixelAt(QPoint p) { return button->grab().toImage().pixelColor(p); }
    QPoint FacePoint() const { return {8, button->height() / 2}; }  // clear of the caption and the outline
    // 40 pixels right of the button, at x = 183 in the 300 pixel wide window: off the button but
    // still over its window.
    QPoint Outside() const { return {button->width() + 40, button->height() / 2}; }

    // Sends the enter or leave event straight to the button, so the hover state does not wait for
    // the real pointer to move.
    void Hover(bool in)
    {
        if (in) {
            QEnterEvent enter(FacePoint(), button->mapTo(&window, FacePoint()), button->mapToGlobal(FacePoint()));
            QCoreApplication::sendEvent(button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
    }

    QWidget window;
    TColor95Button* button = nullptr;
    int clicks = 0;
};
}  // namespace

TEST_F(ColorButtonTest, PressAndReleaseInsideIsOneClick)
{
    QTest::mousePress(button, Qt::LeftButton, {}, FacePoint());
    EXPECT_EQ(clicks, 0);  // nothing happens on the press itself
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColorButtonTest, ReleaseOutsideCancels)
{
    QTest::mousePress(button, Qt::LeftButton, {}, FacePoint());
    QTest::mouseMove(button, Outside());
    QTest::mouseRelease(button, Qt::LeftButton, {}, Outside());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());
}

TEST_F(ColorButtonTest, OnlyTheLeftMouseButtonClicksAndKeysNever)
{
    QTest::mouseClick(button, Qt::RightButton, {}, FacePoint());
    EXPECT_EQ(clicks, 0);
    // Neither a click nor Tab gives it the focus, so Space and Enter never reach it.
    QTest::mouseClick(button, Qt::LeftButton, {}, FacePoint());
    EXPECT_FALSE(button->hasFocus());
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), button);
    QTest::keyClick(&window, Qt::Key_Space);
    // The one click is the left click above; the right click and the keys added none.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColorButtonTest, HoverLightensTheFace24Levels)
{
    const QColor rest = PixelAt(FacePoint());
    EXPECT_EQ(rest, QColor(128, 128, 128));
    Hover(true);
    EXPECT_TRUE(button->Hovered());
    EXPECT_EQ(PixelAt(FacePoint()), QColor(152, 152, 152));
    Hover(false);
    // Leaving brings back the exact resting colour, so the lightening must not be added to the
    // stored one, or each hover would brighten the face further.
    EXPECT_EQ(PixelAt(FacePoint()), rest);

    // Near white the face stops at 255 instead of wrapping round.
    button->SetColor(QColor(250, 240, 0));
    Hover(true);
    // Each channel is limited by itself: 250 + 24 and 240 + 24 both stop at 255, while 0 becomes
    // 24.
    EXPECT_EQ(PixelAt(FacePoint()), QColor(255, 255, 24));
}

TEST_F(ColorButtonTest, OutlineIsLightAboveAndDarkBelowReversedWhileHeldDown)
{
    // The middle of each edge, well away from the clipped corners.
    const QPoint top(button->width() / 2, 0), bottom(button->width() / 2, button->height() - 1);
    const QPoint left(0, button->height() / 2), right(button->width() - 1, button->height() / 2);
    // Lightness runs from 0 to 255. The resting face is exactly 128 and passes neither comparison,
    // so an outline that is not drawn fails.
    auto lightness = [this](QPoint p) { return PixelAt(p).lightness(); };

    EXPECT_GT(lightness(top), 128);
    EXPECT_GT(lightness(left), 128);
    EXPECT_LT(lightness(bottom), 128);
    EXPECT_LT(lightness(right), 128);

    QTest::mousePress(button, Qt::LeftButton, {}, FacePoint());
    ASSERT_TRUE(button->isDown());
    EXPECT_LT(lightness(top), 128);
    EXPECT_LT(lightness(left), 128);
    EXPECT_GT(lightness(bottom), 128);
    EXPECT_GT(lightness(right), 128);
    QTest::mouseRelease(button, Qt::LeftButton, {}, FacePoint());
}

TEST_F(ColorButtonTest, CornersAreClippedAndTheCaptionIsBlack)
{
    window.setStyleSheet("background: rgb(0, 0, 255)");
    ProcessEvents(10);
    // Grabs the window over the button's area and not the button alone, so that whatever lies
    // behind the corners is in the picture.
    const QImage shot = window.grab(button->geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 255));  // the window shows through the corner
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(0, 0, 255));

    int black = 0;
    // Scans one row through the caption, 63 columns around the button's middle at x = 61. A single
    // pure black pixel is enough, as the edges of letters may be blended with the face.
    for (int x = 30; x < 93; ++x)
        black += shot.pixelColor(x, shot.height() / 2) == QColor(Qt::black);
    EXPECT_GT(black, 0);
}

TEST_F(ColorButtonTest, AnErrorInTheClickIsReportedAndTheButtonStaysUsable)
{
    button->OnClick = [this] {
        // Counted before the throw, so the total shows that the handler ran both times, even
        // though neither run finished.
        ++clicks;
        throw std::runtime_error("Cannot create file HiScores.txt");
    };
    QTest::mouseClick(button, Qt::LeftButton, {}, FacePoint());
    QTest::mouseClick(button, Qt::LeftButton, {}, FacePoint());
    EXPECT_EQ(clicks, 2);
    // One entry for each click, with the program's name put before the exception's text and a full
    // stop after it.
    EXPECT_EQ(RecordedErrors(), QStringList(2, "Kelvari: Cannot create file HiScores.txt."));
}
