// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/widgets/Background.h"

namespace {
// Grabs a background widget as an image and compares chosen pixels with the gradient or tiled
// picture it was given, then checks that it keeps to its window's size and lies under the other
// controls. Each test lays the background over its window with StretchOverParent before looking.
// Only the last test shows the window, since grabbing renders a hidden widget too.
QImage Grab(QWidget* w) { return w->grab().toImage(); }

// Builds a new picture on each call, so one can be overwritten while another serves as the
// reference. No two of its pixels share a colour.
QImage Tile()
{
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixelColor(x, y, QColor(x * 30, y * 40, 200));
    return tile;
}
}  // namespace

TEST(Background, GradientRunsInBandsFromTopThroughMiddleToBottom)
{
    QWidget window;
    window.resize(592, 313);
    auto* background = new TBackground(&window);
    background->SetGradient(Qt::black, QColor(128, 128, 128), QColor(192, 192, 192), 3);
    background->StretchOverParent();
    const QImage shot = Grab(background);

    EXPECT_EQ(shot.pixelColor(10, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(10, 312), QColor(192, 192, 192));
    const QColor middle = shot.pixelColor(10, 156);
    EXPECT_NEAR(middle.red(), 128, 2);
    EXPECT_EQ(middle.red(), middle.blue());

    // Each band is three rows of one colour, the colour growing lighter band after band, edge to edge.
    int previous = -1;
    // The 313 rows make 104 full bands and one row over; the loop stops before that last row, 312,
    // which is checked above.
    for (int y = 0; y + 2 < shot.height(); y += 3) {
        const QColor band = shot.pixelColor(0, y);
        EXPECT_EQ(shot.pixelColor(591, y + 1), band) << "row " << y + 1;
        EXPECT_EQ(shot.pixelColor(300, y + 2), band) << "row " << y + 2;
        EXPECT_GE(band.red(), previous) << "row " << y;
        previous = band.red();
    }
}

TEST(Background, PictureIsTiledFromTheTopLeftAndKeptAsItsOwnCopy)
{
    QWidget window;
    window.resize(40, 23);
    auto* background = new TBackground(&window);
    QImage tile = Tile();
    background->SetPicture(tile);
    background->StretchOverParent();
    tile.fill(Qt::red);  // the caller's picture changing later does not reach the background

    const QImage shot = Grab(background);
    const QImage expected = Tile();
    // Takes in both sides of the first tile's corner, (6, 4) and (7, 5), and the window's last
    // pixel, which falls in a tile cut off at (4, 2).
    for (const QPoint p : {QPoint(0, 0), QPoint(6, 4), QPoint(7, 5), QPoint(13, 9), QPoint(39, 22), QPoint(22, 11)})
        EXPECT_EQ(shot.pixelColor(p), expected.pixelColor(p.x() % 7, p.y() % 5)) << p.x() << "," << p.y();
}

TEST(Background, StretchedBackgroundFollowsItsWindowAndLiesBelowTheControls)
{
    QWidget window;
    window.resize(100, 80);
    // Made before the background, so by order of creation it would lie underneath; the last check
    // needs the background to have been moved below it.
    auto* label = new QWidget(&window);
    auto* background = new TBackground(&window);
    background->StretchOverParent();
    EXPECT_EQ(background->geometry(), QRect(0, 0, 100, 80));
    window.show();
    window.resize(150, 90);
    EXPECT_EQ(background->geometry(), QRect(0, 0, 150, 90));
    EXPECT_LT(window.children().indexOf(background), window.children().indexOf(label));  // painted first
}
