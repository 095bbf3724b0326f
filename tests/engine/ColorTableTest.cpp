// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared 256-colour table built from the indexed sheets.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <tuple>

#include "support/MediaTestSupport.h"
#include "engine/ColorTable.h"

namespace {

// Order matters here: sheets are offered in this order, and the last test takes the front one as
// the sheet whose colours fill the table, so Fighter has to stay first.
const char* const Catalogue[] = {"Fighter", "Asteroids", "AsteroidsSmall", "Explosion", "GreenGun",
                                 "Missle",  "Stars",     "Dot",            "Saturn"};

TPaletteEntry Entry(QRgb c)
{
    // Blue goes in first and red third, the reverse of qRgb's arguments; swapping the two would
    // still compile.
    return {static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qRed(c)), 0};
}

QImage Indexed(const QList<QRgb>& colours)
{
    // All four pixels use index 0, so whatever else a test finds in the table came from the
    // picture's colour table and not from its pixels.
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable(colours);
    image.fill(0);
    return image;
}

void ExpectFixedColours(const TColorTable& table)
{
    // Each row is index, red, green, blue. The fixed colours sit at both ends, 0-7 and 248-255,
    // which leaves the 240 entries 8-247 for the sheets.
    const std::tuple<int, int, int, int> fixed[] = {
        {0, 0, 0, 0},       {1, 128, 0, 0},     {2, 0, 128, 0},     {3, 128, 128, 0},   {4, 0, 0, 128},
        {5, 128, 0, 128},   {6, 0, 128, 128},   {7, 192, 192, 192}, {248, 128, 128, 128}, {249, 255, 0, 0},
        {250, 0, 255, 0},   {251, 255, 255, 0}, {252, 0, 0, 255},   {253, 255, 0, 255}, {254, 0, 255, 255},
        {255, 255, 255, 255}};
    for (auto [index, r, g, b] : fixed) {
        SCOPED_TRACE(index);
        EXPECT_EQ(table[index].Red, r);
        EXPECT_EQ(table[index].Green, g);
        EXPECT_EQ(table[index].Blue, b);
        EXPECT_EQ(table[index].Reserved, 0);
    }
}

}  // namespace

TEST(ColorTable, EmptyCatalogueGivesTheFixedColoursAndZeroes)
{
    const TColorTable table = BuildColorTable(std::vector<QImage>{});
    ExpectFixedColours(table);
    for (int i = 8; i < 248; ++i)
        EXPECT_EQ(table[i], TPaletteEntry{}) << i;
}

TEST(ColorTable, NewColoursTakeTheLowestFreeEntriesInOfferOrder)
{
    const QRgb a = qRgb(10, 20, 30), b = qRgb(40, 50, 60), c = qRgb(70, 80, 90);
    const std::vector<QImage> pictures = {
        Indexed({qRgb(255, 0, 0), a, b}),           // red is fixed; the short table pads with black
        QImage(2, 2, QImage::Format_RGB32),         // true colour offers nothing
        Indexed({b, c, a}),                         // already used colours are ignored
    };
    // Red takes up no entry, so a lands at 8 and b at 9; of the third picture only c is new and
    // goes to 10. Entry 11 staying zero shows that neither the repeats nor the padding used one.
    const TColorTable table = BuildColorTable(pictures);
    ExpectFixedColours(table);
    EXPECT_EQ(table[8], Entry(a));
    EXPECT_EQ(table[9], Entry(b));
    EXPECT_EQ(table[10], Entry(c));
    EXPECT_EQ(table[11], TPaletteEntry{});
}

TEST(ColorTable, ColoursBeyondAFullTableAreDroppedAndLaterPicturesIgnored)
{
    QList<QRgb> many;
    for (int i = 0; i < 256; ++i)
        many.push_back(qRgb(i, 1, 2));  // none of these is a fixed colour
    const QImage later = Indexed({qRgb(9, 9, 9)});
    const TColorTable table = BuildColorTable({Indexed(many), later});
    // Red runs from 0 to 239 over these entries; the last 16 colours, red 240 to 255, find no
    // room.
    for (int i = 8; i < 248; ++i)
        EXPECT_EQ(table[i], Entry(many[i - 8])) << i;
    ExpectFixedColours(table);
    for (const TPaletteEntry& e : table)
        EXPECT_FALSE(e.Red == 9 && e.Green == 9 && e.Blue == 9);
}

TEST(ColorTable, FighterTableRepeatsEightFixedColoursAndBrings248New)
{
    const QImage fighter = LoadSheet("Fighter");
    const TColorTable fixedOnly = BuildColorTable(std::vector<QImage>{});
    std::set<std::tuple<int, int, int>> fixed, seen;
    for (int i = 0; i < 256; ++i)
        if (IsFixedIndex(i))
            fixed.insert({fixedOnly[i].Red, fixedOnly[i].Green, fixedOnly[i].Blue});
    // A new colour met twice would count in neither sum, so 8 and 248 together account for all 256
    // entries of an indexed sheet.
    int repeats = 0, fresh = 0;
    for (QRgb c : fighter.colorTable()) {
        const std::tuple<int, int, int> rgb{qRed(c), qGreen(c), qBlue(c)};
        if (fixed.count(rgb))
            ++repeats;
        else if (seen.insert(rgb).second)
            ++fresh;
    }
    EXPECT_EQ(repeats, 8);
    EXPECT_EQ(fresh, 248);
}

TEST(ColorTable, GameSheetsFillTheTableWhileTheFighterIsOffered)
{
    std::vector<QImage> pictures;
    for (const char* name : Catalogue)
        pictures.push_back(LoadSheet(name));
    ASSERT_FALSE(pictures.front().isNull());
    const TColorTable table = BuildColorTable(pictures);
    ExpectFixedColours(table);

    // Entries 8-247 are the fighter's first 240 new colours, in its table order.
    const TColorTable fixedOnly = BuildColorTable(std::vector<QImage>{});
    // Repeats are not filtered out here; the indices below match only because the fighter's new
    // colours all differ, as the test above checks.
    std::vector<TPaletteEntry> fresh;
    for (QRgb c : pictures.front().colorTable()) {
        const TPaletteEntry e = Entry(c);
        if (std::find(fixedOnly.begin(), fixedOnly.end(), e) == fixedOnly.end())
            fresh.push_back(e);
    }
    for (int i = 8; i < 248; ++i)
        EXPECT_EQ(table[i], fresh[i - 8]) << i;
    // The fighter brings 248 new colours for 240 places, so it fills the table alone.
    EXPECT_EQ(table, BuildColorTable({pictures.front()})) << "later sheets must add nothing";
}
