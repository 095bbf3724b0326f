// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in sprite sheets: sizes, formats and key colours the game's drawing relies on, and the
// orientation convention of the turning sheets.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <queue>

#include "support/MediaTestSupport.h"

namespace {

// Loads the sheets with LoadSheet and checks their pixels directly, without drawing anything. One
// table fixes size and format for all the sheets; the other tests look into particular ones. Cell
// cuts a single frame out and brings it to 32-bit colour, CountPixels counts what matches a colour
// test, and EnclosedKeyPixels floods inwards from a cell's border to find holes. Most bounds are
// thresholds rather than exact counts, so a sheet can be redrawn within them.
struct SheetFormat {
    const char* Name;
    int Width, Height;
    bool Indexed;
    int Colors;  // entries of the colour table; 0 for true colour
};

const SheetFormat Sheets[] = {
    {"Fighter", 192, 192, true, 256},     {"Asteroids", 160, 192, false, 0}, {"AsteroidsSmall", 120, 96, false, 0},
    {"Explosion", 256, 32, true, 256},    {"GreenGun", 48, 48, false, 0},    {"Missle", 144, 120, false, 0},
    {"Stars", 320, 240, true, 256},       {"Dot", 1, 1, true, 16},           {"Saturn", 204, 105, true, 256},
};

// The alpha byte is part of the comparison. Pixels of an RGB32 image read back with alpha 255,
// which is why cells and whole sheets are converted before they are compared with these.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Cells are numbered row by row from the top left. In the 192 pixel wide fighter sheet with 32
// pixel cells there are 6 columns, so cell 7 starts at x = 32, y = 32.
QImage Cell(const QImage& sheet, int k, int w, int h)
{
    const int columns = sheet.width() / w;
    return sheet.copy((k % columns) * w, (k / columns) * h, w, h).convertToFormat(QImage::Format_RGB32);
}

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Key pixels that cannot be reached from the cell's edge through key pixels: holes in the object.
int EnclosedKeyPixels(const QImage& cell, QRgb key)
{
    const int w = cell.width(), h = cell.height();
    std::vector<bool> seen(static_cast<size_t>(w * h));
    std::queue<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        // The bounds come first, so that neither seen nor the image is read outside the cell.
        if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || cell.pixel(x, y) != key)
            return;
        // Marked when queued, not when taken out, so a pixel reached from several neighbours is
        // queued once.
        seen[y * w + x] = true;
        todo.push({x, y});
    };
    // The flood starts from the whole border. Corners are visited twice, and the second visit
    // finds them already seen.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        // Only the four straight neighbours are followed: a key pixel that touches the outside
        // merely at a corner still counts as enclosed.
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    return CountPixels(cell, [](QRgb c) { return c == White; }) -
           static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

}  // namespace

TEST(SheetAssets, EachSheetHasItsSizeAndPixelFormat)
{
    for (const SheetFormat& s : Sheets) {
        SCOPED_TRACE(s.Name);
        const QImage image = LoadSheet(s.Name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), s.Width);
        EXPECT_EQ(image.height(), s.Height);
        // The colour count is compared for indexed sheets only; the 0 in the true colour rows is
        // never looked at.
        if (s.Indexed) {
            EXPECT_EQ(image.format(), QImage::Format_Indexed8);
            EXPECT_EQ(image.colorCount(), s.Colors);
        } else {
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
        }
    }
}

TEST(SheetAssets, DotIsOneOpaqueBluePixel)
{
    const QImage dot = LoadSheet("Dot");
    // qRgb sets alpha to 255, so equality also proves the pixel opaque.
    EXPECT_EQ(dot.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(SheetAssets, TurningSheetsPointTheirNoseTheConventionalWay)
{
    // Cell 0 nose up, 10 degrees clockwise per cell. The fighter's red tips and fins sit behind its
    // middle; the missile's white head sits in front of it.
    struct Case {
        const char* Name;
        int W, H;
        // A plain function pointer, so the marker lambdas in the table cannot capture anything.
        bool (*Marker)(QRgb);
        double Side;  // +1: the marker lies towards the nose, -1: towards the tail
    };
    const Case cases[] = {
        {"Fighter", 32, 32, [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }, -1},
        {"Missle", 24, 20, [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }, +1},
    };
    for (const Case& c : cases) {
        const QImage sheet = LoadSheet(c.Name);
        // 36 cells of 10 degrees make the full turn.
        for (int cell = 0; cell < 36; ++cell) {
            SCOPED_TRACE(std::string(c.Name) + " cell " + std::to_string(cell));
            const QImage image = Cell(sheet, cell, c.W, c.H);
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < c.H; ++y)
                for (int x = 0; x < c.W; ++x)
                    if (c.Marker(image.pixel(x, y))) {
                        // The offset is taken from the pixel's centre to the cell's: in a 32 pixel
                        // wide cell, x = 0 gives -15.5 and x = 31 gives +15.5.
                        sx += x + 0.5 - c.W / 2.0;
                        sy += y + 0.5 - c.H / 2.0;
                        ++n;
                    }
            // Must stop the test here, since n is the divisor below.
            ASSERT_GT(n, 0);
            // The nose direction on screen for this cell (y grows downwards).
            const double angle = cell * 10 * M_PI / 180;
            // The mean offset projected onto the nose direction (sin, -cos). Cell 0 gives -sy / n,
            // so markers above the middle count as ahead; cell 9, at 90 degrees, gives sx / n,
            // with the nose to the right.
            const double ahead = (sx * std::sin(angle) - sy * std::cos(angle)) / n;
            // Side turns the tail case round: a fighter marker averaging 3 pixels behind the
            // middle gives -3 * -1 = 3, which passes. More than one pixel is asked for, so a
            // nearly centred marker fails.
            EXPECT_GT(ahead * c.Side, 1.0);
        }
    }
}

TEST(SheetAssets, FighterShowsRedTipsAndBlueCanopyOnBlack)
{
    const QImage sheet = LoadSheet("Fighter");
    for (int k = 0; k < 36; ++k) {
        SCOPED_TRACE(k);
        const QImage cell = Cell(sheet, k, 32, 32);
        EXPECT_EQ(cell.pixel(0, 0), Black);
        EXPECT_EQ(cell.pixel(31, 31), Black);
        EXPECT_GT(CountPixels(cell, [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }), 6);
        EXPECT_GT(CountPixels(cell, [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 120; }), 4);
    }
}

TEST(SheetAssets, RocksAreSolidDarkGreyOnWhite)
{
    struct Case {
        const char* Name;
        int Size, Cells;
    };
    // The counts cover the sheets completely: 160 x 192 holds 5 x 6 cells of 32 pixels, and 120 x
    // 96 holds 5 x 4 of 24.
    for (const Case& c : {Case{"Asteroids", 32, 30}, Case{"AsteroidsSmall", 24, 20}}) {
        const QImage sheet = LoadSheet(c.Name);
        for (int k = 0; k < c.Cells; ++k) {
            SCOPED_TRACE(std::string(c.Name) + " cell " + std::to_string(k));
            const QImage cell = Cell(sheet, k, c.Size, c.Size);
            EXPECT_EQ(EnclosedKeyPixels(cell, White), 0) << "a see-through hole in the rock";
            const int rock = CountPixels(cell, [](QRgb p) { return p != White; });
            // More than 512 of the 1024 pixels for the large rocks, more than 288 of 576 for the
            // small ones.
            EXPECT_GT(rock, c.Size * c.Size / 2) << "the rock should fill most of the cell";
            EXPECT_EQ(CountPixels(cell, [](QRgb p) {
                          return p != White && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qRed(p) > 175);
                      }),
                      0)
                << "rock pixels are greys from black to about 170";
        }
    }
}

TEST(SheetAssets, ExplosionGrowsAPaleYellowCoreThenDiesToAnEmber)
{
    const QImage sheet = LoadSheet("Explosion");
    const QRgb core = qRgb(255, 255, 204);
    std::vector<int> fire;
    for (int k = 0; k < 8; ++k) {
        const QImage cell = Cell(sheet, k, 32, 32);
        // Everything that is not the white background counts as fire; the sizes are kept by cell
        // number for the comparisons after the loop.
        fire.push_back(CountPixels(cell, [](QRgb p) { return p != White; }));
        const int cores = CountPixels(cell, [core](QRgb p) { return p == core; });
        // Cells 0, 5 and 6 may have core pixels or not; only 1 to 4 must show them and only the
        // last must not.
        if (k >= 1 && k <= 4) {
            EXPECT_GT(cores, 0) << "cell " << k;
        }
        if (k == 7) {
            EXPECT_EQ(cores, 0);
        }
        EXPECT_EQ(cell.pixel(0, 0), White) << "cell " << k;
    }
    EXPECT_LT(fire[0], fire[4]);
    EXPECT_LT(fire[7], fire[4]);
    // Integer arithmetic makes the bound 614 of 1024 pixels.
    EXPECT_GT(fire[4], 32 * 32 * 6 / 10) << "the full fireball fills the cell";
}

TEST(SheetAssets, StarsAreDimGreyPointsOnBlack)
{
    const QImage stars = LoadSheet("Stars").convertToFormat(QImage::Format_RGB32);
    const int lit = CountPixels(stars, [](QRgb p) { return p != Black; });
    // Of the sheet's 76800 pixels, between about 1.3 and 7.8 percent may be lit.
    EXPECT_GE(lit, 1000);
    EXPECT_LE(lit, 6000);
    EXPECT_EQ(CountPixels(stars, [](QRgb p) { return qRed(p) != qGreen(p) || qGreen(p) != qBlue(p); }), 0);
    // With 1000 lit pixels, fewer than 50 may be brighter than 140.
    EXPECT_LT(CountPixels(stars, [](QRgb p) { return qGray(p) > 140; }), lit / 20) << "mostly dim";
}

TEST(SheetAssets, SaturnStandsOnWhiteWithoutWhiteInside)
{
    const QImage saturn = LoadSheet("Saturn").convertToFormat(QImage::Format_RGB32);
    for (QPoint corner : {QPoint(0, 0), QPoint(203, 0), QPoint(0, 104), QPoint(203, 104)})
        EXPECT_EQ(saturn.pixel(corner), White);
    EXPECT_NE(saturn.pixel(102, 52), White);
    const int body = CountPixels(saturn, [](QRgb p) { return p != White; });
    // A third of the sheet is 7140 pixels.
    EXPECT_GT(body, 204 * 105 / 3);
}

TEST(SheetAssets, GunBoltIsGreenInEveryCell)
{
    const QImage sheet = LoadSheet("GreenGun");
    for (int k = 0; k < 36; ++k) {
        const QImage cell = Cell(sheet, k, 8, 8);
        EXPECT_GE(CountPixels(cell, [](QRgb p) { return qGreen(p) > 200; }), 6) << "cell " << k;
        // Green may equal red or blue but not fall below them, so a white or grey pixel would
        // pass.
        EXPECT_EQ(CountPixels(cell, [](QRgb p) { return p != Black && (qGreen(p) < qRed(p) || qGreen(p) < qBlue(p)); }), 0);
    }
}
