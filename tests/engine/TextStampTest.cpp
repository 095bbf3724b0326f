// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A line laid out once and stamped must give exactly what the text canvas draws afresh, at any place and
// in any colour, over any picture, cut off at the edges like the canvas cuts it.
#include <gtest/gtest.h>

#include "platform/video/SurfaceText.h"
#include "engine/TextStamp.h"

namespace {
QImage Speckled(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)  // no two neighbours alike, so any stray or missing pixel shows
            image.setPixel(x, y, (x * 31 + y * 17) % 11 == 0 ? qRgb(250, 250, 250) : qRgb(x % 7 * 30, y % 5 * 40, 9));
    return image;
}

PixelSurface SurfaceOf(QImage& image)
{
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}
}  // namespace

TEST(TextStamp, StampsExactlyWhatTheCanvasDrawsAnywhereInAnyColour)
{
    struct Case {
        int points;
        QString text;
        int x, y;
        QColor colour;
    };
    const Case cases[] = {
        {8, "Asteroids Left: 42", 10, 12, QColor(255, 255, 0)},
        {8, "<- Invincible ->", 10, 0, QColor(1, 1, 0)},
        {8, "jgpqy Wj", 0, 3, QColor(255, 255, 255)},        // glyphs reaching left of and below their cell
        {24, "13th Level", 20, 120, QColor(0, 1, 1)},        // the nearly black first banner colour
        {24, "5 Lifes Left", 30, 180, QColor(128, 128, 0)},   // cut off at the bottom edge
        {24, "1st Level", -7, -9, QColor(254, 254, 0)},       // cut off at the top and left edges
        {8, "Score:     123456789", 110, 100, QColor(0, 128, 0)},  // cut off at the right edge
    };
    for (const Case& c : cases) {
        const QImage below = Speckled(200, 200);
        QImage drawn = below;
        {
            TSurfaceText canvas(drawn);
            canvas.SetSize(c.points);
            canvas.SetColor(c.colour);
            canvas.TextOut(c.x, c.y, c.text);
        }
        ASSERT_FALSE(drawn == below) << c.text.toStdString();

        TTextStamp stamp;
        stamp.Render(c.points, c.text);
        QImage stamped = below;
        stamp.Draw(SurfaceOf(stamped), c.x, c.y, c.colour.rgb());
        EXPECT_TRUE(stamped == drawn) << c.text.toStdString() << " at " << c.x << ", " << c.y;
    }
}

TEST(TextStamp, KeptTextIsLaidOutAgainOnlyForANewKeyOrSize)
{
    TKeptText<int> line;
    int layouts = 0;
    QImage image = Speckled(200, 60);
    const PixelSurface surface = SurfaceOf(image);
    const auto draw = [&](int points, int value) {
        line.Draw(surface, 5, 5, points, qRgb(255, 255, 0), value, [&] {
            ++layouts;
            return "Lifes: " + QString::number(value);
        });
    };
    draw(8, 3);
    draw(8, 3);
    EXPECT_EQ(layouts, 1);
    draw(8, 2);
    EXPECT_EQ(layouts, 2);
    draw(24, 2);
    EXPECT_EQ(layouts, 3);

    // What it shows is the text of the last key, drawn as the canvas draws it.
    QImage fresh = Speckled(200, 60);
    QImage expected = fresh;
    {
        TSurfaceText canvas(expected);
        canvas.SetSize(24);
        canvas.SetColor(QColor(255, 255, 0));
        canvas.TextOut(5, 5, "Lifes: 2");
    }
    line.Draw(SurfaceOf(fresh), 5, 5, 24, qRgb(255, 255, 0), 2, [] { return QString("wrong"); });
    EXPECT_TRUE(fresh == expected);
}

TEST(TextStamp, EmptyTextAndASurfaceWithoutPixelsTakeNothing)
{
    TTextStamp stamp;
    stamp.Render(8, QString());
    EXPECT_EQ(stamp.PixelCount(), 0);
    stamp.Render(8, "Level: 1");
    EXPECT_GT(stamp.PixelCount(), 20);
    stamp.Draw(PixelSurface{}, 10, 10, qRgb(255, 0, 0));  // a surface not set up: nothing to write to
}
