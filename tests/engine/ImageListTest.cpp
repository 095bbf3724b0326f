// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/files/BuiltInPicture.h"
#include "platform/app/Exceptions.h"
#include "engine/ImageList.h"
#include "engine/Sprites.h"

namespace {
constexpr uint32_t Key = 0xFFFFFF;

// A 5 x 2 grid of 2 x 2 cells; cell k is filled with colour k+1, and its top-left pixel is the key.
std::unique_ptr<TPictureCollectionItem> GridSheet()
{
    auto sheet = std::make_unique<TPictureCollectionItem>();
    sheet->Name = "Grid";
    sheet->Picture = QImage(10, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) {
            const int cell = (y / 2) * 5 + x / 2;
            const bool corner = x % 2 == 0 && y % 2 == 0;
            sheet->Picture.setPixel(x, y, corner ? Key : static_cast<uint32_t>(cell + 1));
        }
    sheet->PatternWidth = 2;
    sheet->PatternHeight = 2;
    sheet->Transparent = true;
    sheet->TransparentColor = Key;
    sheet->Prepare(TrueColorFormat);
    return sheet;
}

struct Target {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(16, 0xFF000000);
    PixelSurface surface{pixels.data(), 4, 4, 4};
    uint32_t At(int x, int y) const { return pixels[y * 4 + x] & 0xFFFFFF; }
};
}  // namespace

TEST(ImageList, CellsAreNumberedRowByRowAndTheKeyColourIsSkipped)
{
    auto sheet = GridSheet();
    EXPECT_EQ(sheet->CellCount(), 10);
    Target t;
    sheet->DrawCell(t.surface, 5, 1, 1);  // first cell of the second row
    EXPECT_EQ(t.At(1, 1), 0u);            // key pixel left out
    EXPECT_EQ(t.At(2, 1), 6u);
    EXPECT_EQ(t.At(1, 2), 6u);
    EXPECT_EQ(t.At(2, 2), 6u);

    sheet->Transparent = false;
    sheet->DrawCell(t.surface, 9, 1, 1);
    EXPECT_EQ(t.At(1, 1), Key);  // drawn without the key
    EXPECT_EQ(t.At(2, 2), 10u);
}

TEST(ImageList, OutOfRangeCellsDrawNothingAndDrawingIsClipped)
{
    auto sheet = GridSheet();
    sheet->Transparent = false;
    Target t;
    sheet->DrawCell(t.surface, -1, 0, 0);
    sheet->DrawCell(t.surface, 10, 0, 0);
    for (uint32_t p : t.pixels)
        EXPECT_EQ(p & 0xFFFFFF, 0u);
    sheet->DrawCell(t.surface, 3, 3, -1);  // only the bottom-left pixel lands
    EXPECT_EQ(t.At(3, 0), 4u);
    sheet->DrawCell(t.surface, 3, -5, 0);  // wholly off
}

TEST(ImageList, FindSheetIgnoresCaseAndNamesTheMissingSheet)
{
    TDXImageList list;
    list.Add(GridSheet());
    EXPECT_EQ(list.FindSheet("gRID")->Name, "Grid");
    try {
        list.FindSheet("Missile");
        FAIL() << "no error raised";
    } catch (const EPictureCollectionError& e) {
        EXPECT_STREQ(e.what(), "Image 'Missile' not found");
    }
}

TEST(ImageList, HighColourKeepsTheKeyButMayMergeNearbyColours)
{
    // On a 16-bit surface a colour within one step of the key converts to the key and is skipped too.
    EXPECT_EQ(HighColorFormat(0xFFFFFF), HighColorFormat(0xFEFEFE));
    EXPECT_NE(HighColorFormat(0xFFFFFF), HighColorFormat(0xF0F0F0));
    EXPECT_EQ(HighColorFormat(0x000000), 0xFF000000u);
}

TEST(BackgroundSprite, TiledCellCoversTheSurfaceAlignedToItsPositionWholeOrInParts)
{
    // A 3 x 3 cell of eight colours and one key pixel, which lets the surface show through.
    auto sheet = std::make_unique<TPictureCollectionItem>();
    sheet->Picture = QImage(3, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            sheet->Picture.setPixel(x, y, x == 1 && y == 1 ? 0x000000u : 0x100000u * (x + 1) + 0x10u * (y + 1));
    sheet->Transparent = true;
    sheet->TransparentColor = 0x000000;
    sheet->Prepare(TrueColorFormat);
    auto expected = [&](int x, int y, int left, int top) {
        const int cx = ((x - left) % 3 + 3) % 3, cy = ((y - top) % 3 + 3) % 3;
        return cx == 1 && cy == 1 ? 0xEEu : sheet->Picture.pixel(cx, cy) & 0xFFFFFFu;
    };

    class Canvas : public TSpriteCanvas {
    public:
        std::vector<uint32_t> px = std::vector<uint32_t>(64, 0xEE);
        bool CanDraw() const override { return true; }
        PixelSurface Pixels() override { return {px.data(), 8, 8, 8}; }
        int SurfaceWidth() const override { return 8; }
        int SurfaceHeight() const override { return 8; }
    };
    const struct {
        double X, Y;
    } places[] = {{1, 2}, {0, 0}, {-4, 5}, {7.9, -8}, {-1, -1}, {3, 7}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.X << "," << place.Y);
        Canvas canvas;
        TSpriteEngine engine(&canvas);
        auto* stars = new TBackgroundSprite(&engine);
        stars->Sheet = sheet.get();
        stars->SetCellMap(1, 1);
        stars->Tiled = true;
        stars->X = place.X;
        stars->Y = place.Y;
        EXPECT_FALSE(stars->Collidable);
        engine.DrawAll();
        const int left = static_cast<int>(place.X), top = static_cast<int>(place.Y);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(canvas.px[y * 8 + x] & 0xFFFFFF, expected(x, y, left, top)) << x << "," << y;

        // A part of the surface, seen as a surface of its own, gets the same pixels and nothing around it.
        Canvas parted;
        const PixelSurface part{parted.px.data() + 2 * 8 + 3, 4, 5, 8};
        stars->DrawPart(part, 3, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 3 && x < 7 && y >= 2 && y < 7;
                ASSERT_EQ(parted.px[y * 8 + x] & 0xFFFFFF, inside ? expected(x, y, left, top) : 0xEEu) << x << "," << y;
            }
    }
}

TEST(ImageList, WideCellsKeepTheTargetExactlyWhereTheKeyIsWhateverTheRunsOfKeyPixels)
{
    // 23 pixels a row, so whole groups of four and a rest; key pixels alone, in runs, and whole groups.
    auto sheet = std::make_unique<TPictureCollectionItem>();
    sheet->Picture = QImage(23, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 23; ++x) {
            const bool key = (y == 0 && x % 3 == 0) || (y == 1 && x >= 4 && x < 12) || (y == 2 && x % 7 < 2);
            sheet->Picture.setPixel(x, y, key ? Key : 0x010000u * (x + 1) + y);
        }
    sheet->TransparentColor = Key;
    sheet->Prepare(TrueColorFormat);
    for (int left : {-5, 0, 3, 10}) {
        SCOPED_TRACE(left);
        std::vector<uint32_t> pixels(30 * 3);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0101);
        const std::vector<uint32_t> before = pixels;
        sheet->DrawCell({pixels.data(), 30, 3, 30}, 0, left, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 30; ++x) {
                const int sx = x - left;
                const bool inside = sx >= 0 && sx < 23;
                const uint32_t sheetPixel = inside ? sheet->Picture.pixel(sx, y) & 0xFFFFFF : Key;
                const uint32_t expected = sheetPixel == Key ? before[y * 30 + x] : (0xFF000000u | sheetPixel);
                ASSERT_EQ(pixels[y * 30 + x], expected) << x << "," << y;
            }
    }
}

// A sheet read from a built-in picture lets the picture go once its drawing copy is made, and reads it
// again to make another: it draws exactly as a sheet that keeps its picture.
TEST(ImageList, ASheetReadFromTheProgramLetsItsPictureGoAndDrawsTheSame)
{
    const QString source = QStringLiteral(":/assets/Fighter.bmp");
    const QImage original = ReadBuiltInPicture(source);
    ASSERT_FALSE(original.isNull());
    auto sheetOf = [&](const QString& from) {
        auto sheet = std::make_unique<TPictureCollectionItem>();
        sheet->Picture = original;
        sheet->Source = from;
        sheet->PatternWidth = 32;
        sheet->PatternHeight = 32;
        sheet->TransparentColor = 0x000000;
        return sheet;
    };
    const auto kept = sheetOf(QString()), letGo = sheetOf(source);
    const int cells = kept->CellCount();
    ASSERT_GT(cells, 1);
    auto drawn = [](const TPictureCollectionItem& sheet, int cell) {
        std::vector<uint32_t> pixels(40 * 40, 0xFF123456u);
        sheet.DrawCell(PixelSurface{pixels.data(), 40, 40, 40}, cell, 5, 3);
        return pixels;
    };
    for (const auto format : {TrueColorFormat, HighColorFormat, TrueColorFormat}) {
        kept->Prepare(format);
        letGo->Prepare(format);
        EXPECT_FALSE(kept->Picture.isNull()) << "made in place: kept";
        EXPECT_TRUE(letGo->Picture.isNull()) << "read from the program: let go";
        EXPECT_EQ(letGo->CellCount(), cells);
        EXPECT_EQ(letGo->CellWidth(), 32);
        EXPECT_EQ(letGo->Original(), original) << "read again as it was";
        for (int cell = 0; cell < cells; ++cell)
            ASSERT_EQ(drawn(*letGo, cell), drawn(*kept, cell)) << "cell " << cell;
    }
}

// Drawn over a known colour, a cell gives what filling with that colour and drawing it would, whatever
// the target held: copied whole where the key is that colour, keyed over it elsewhere.
TEST(ImageList, ACellDrawnOverAKnownColourIsTheCellOnThatColour)
{
    const auto sheet = GridSheet();
    for (const uint32_t under : {TrueColorFormat(Key), TrueColorFormat(0x000000), TrueColorFormat(0x00FF00)}) {
        SCOPED_TRACE(testing::Message() << std::hex << under);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{-1, 3}}) {
            Target expected, drawn;
            std::fill(expected.pixels.begin(), expected.pixels.end(), 0xFF777777u);  // whatever was there
            drawn.pixels = expected.pixels;
            for (int row = std::max(0, y); row < std::min(4, y + 2); ++row)
                for (int col = std::max(0, x); col < std::min(4, x + 2); ++col)
                    expected.pixels[row * 4 + col] = under;
            sheet->DrawCell(expected.surface, 6, x, y);
            sheet->DrawCellOver(drawn.surface, 6, x, y, under);
            EXPECT_EQ(drawn.pixels, expected.pixels) << "at " << x << "," << y;
        }
    }
}
