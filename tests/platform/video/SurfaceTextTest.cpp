// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include "platform/video/SurfaceText.h"
#include "support/TextTestSupport.h"

TEST(SurfaceTextTest, PointsBecomePixelsAtNinetySixPerInch)
{
    const std::pair<int, int> cases[] = {{8, 11}, {10, 13}, {12, 16}, {24, 32}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(PointsToPixels(points), pixels) << points;
        EXPECT_EQ(SurfaceFont(points).pixelSize(), pixels) << points;
    }
}

TEST(SurfaceTextTest, FaceIsTheBuiltInSansFace)
{
    EXPECT_EQ(SurfaceFont(8).family(), QString("Liberation Sans"));
    EXPECT_FALSE(SurfaceFont(8).bold());
}

// The glyphs lie right of and below the text's top-left corner, and their height follows the size.
TEST(SurfaceTextTest, TextHangsFromItsTopLeftCornerAtItsSize)
{
    struct Case {
        int points;
        int minCapHeight, maxCapHeight;
    };
    const Case cases[] = {{8, 7, 9}, {24, 21, 25}};
    for (const Case& c : cases) {
        QImage picture(300, 120, QImage::Format_RGB32);
        picture.fill(Qt::black);
        TSurfaceText(picture).TextOut(0, 0, QString());  // an empty text draws nothing
        ASSERT_TRUE(ChangedBounds(picture, picture.rect(), 0).isNull());
        {
            TSurfaceText canvas(picture);
            canvas.SetSize(c.points);
            canvas.SetColor(QColor(255, 255, 0));
            canvas.TextOut(40, 30, "HELL");  // capitals only: no descenders, flat tops
        }
        const QRect bounds = ChangedBounds(picture, picture.rect(), 0);
        ASSERT_FALSE(bounds.isNull()) << c.points;
        EXPECT_GE(bounds.left(), 40) << c.points;
        EXPECT_LE(bounds.left(), 40 + c.points / 4 + 1) << c.points;  // H's stem starts at the corner
        EXPECT_GE(bounds.top(), 30) << c.points;
        // The cell's top holds the internal leading above the capitals, a few pixels at most.
        EXPECT_LE(bounds.top(), 30 + PointsToPixels(c.points) / 3) << c.points;
        EXPECT_GE(bounds.height(), c.minCapHeight) << c.points;
        EXPECT_LE(bounds.height(), c.maxCapHeight) << c.points;
    }
}

TEST(SurfaceTextTest, GlyphsTakeTheColourAndLeaveTheBackgroundAlone)
{
    QImage picture(400, 100, QImage::Format_RGB32);
    const QRgb blue = qRgb(0, 0, 200);
    picture.fill(blue);
    {
        TSurfaceText canvas(picture);
        canvas.SetSize(24);
        canvas.SetColor(QColor(255, 0, 0));
        canvas.TextOut(10, 10, "Game Over");
    }
    const QRect bounds = ChangedBounds(picture, picture.rect(), blue);
    ASSERT_FALSE(bounds.isNull());
    // Whole pixels: every pixel the text touches takes its colour exactly, none is mixed with the blue.
    int inColour = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == (blue & 0xFFFFFF) || p == 0xFF0000) << x << "," << y << " " << std::hex << p;
            inColour += p == 0xFF0000;
        }
    EXPECT_GT(inColour, 200);
    // Between and inside the letters the picture shows through: no box is filled behind the text.
    int untouched = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            untouched += picture.pixel(x, y) == blue;
    EXPECT_GT(untouched, bounds.width() * bounds.height() / 3);
}

// The small heads-up size too: its strokes are one whole pixel wide and in the full colour, where
// antialiasing would spread them over two pixels in a dimmer shade.
TEST(SurfaceTextTest, SmallTextIsDrawnInWholePixelsOfItsColour)
{
    QImage picture(200, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        TSurfaceText canvas(picture);
        canvas.SetSize(8);
        canvas.SetColor(QColor(255, 255, 0));
        canvas.TextOut(0, 0, "Lifes: 5");
    }
    int yellow = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == 0xFFFF00) << x << "," << y << " " << std::hex << p;
            yellow += p == 0xFFFF00;
        }
    EXPECT_GT(yellow, 40);
    // Halfway up the L its stem is a single pixel of full yellow.
    const QRect letter = ChangedBounds(picture, QRect(0, 0, 5, 20), 0);
    ASSERT_GE(letter.height(), 7);
    const int middle = letter.top() + letter.height() / 2;
    EXPECT_TRUE(ChangedBounds(picture, QRect(0, middle, 5, 1), 0).width() == 1);
}

TEST(SurfaceTextTest, SurfaceWithoutBufferTakesNoText)
{
    QImage none;
    TSurfaceText canvas(none);
    canvas.SetSize(24);
    canvas.TextOut(0, 0, "Game Over");
    EXPECT_TRUE(none.isNull());
}
