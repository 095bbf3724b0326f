// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the surface keeps of where it was written: whole tiles, clipped to the surface, for showing and
// for putting the backdrop back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/video/FrameDamage.h"

void PrintTo(const TFrameDamage::Rect& r, std::ostream* os)
{
    *os << "{" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << "}";
}

namespace {
using Rect = TFrameDamage::Rect;

std::vector<Rect> ToShow(const TFrameDamage& damage)
{
    std::vector<Rect> runs;
    damage.ForEachToShow([&](const Rect& r) { runs.push_back(r); });
    return runs;
}
std::vector<Rect> OverBackdrop(const TFrameDamage& damage)
{
    std::vector<Rect> runs;
    damage.ForEachOverBackdrop([&](const Rect& r) { runs.push_back(r); });
    return runs;
}

// A 40 x 20 surface: tiles of 16 make three columns (the last 8 wide) and two rows (the last 4 high).
TFrameDamage ShownSurface()
{
    TFrameDamage damage;
    damage.Reset(40, 20);
    damage.Shown();
    return damage;
}
}  // namespace

TEST(FrameDamageTest, AWriteMarksTheTilesItTouchesClippedToTheSurface)
{
    const struct {
        const char* What;
        Rect Written;
        std::vector<Rect> Runs;
    } cases[] = {
        {"inside one tile", {2, 2, 5, 5}, {{0, 0, 16, 16}}},
        {"across a tile edge", {15, 0, 17, 1}, {{0, 0, 32, 16}}},
        {"into the short last column and row", {30, 10, 40, 20}, {{16, 0, 40, 16}, {16, 16, 40, 20}}},
        {"past every edge", {-50, -50, 500, 500}, {{0, 0, 40, 16}, {0, 16, 40, 20}}},
        {"ending on a tile edge", {0, 0, 16, 16}, {{0, 0, 16, 16}}},
        {"left of the surface", {-20, 0, 0, 10}, {}},
        {"below the surface", {0, 20, 10, 30}, {}},
        {"empty", {5, 5, 5, 9}, {}},
    };
    for (const auto& c : cases) {
        TFrameDamage damage = ShownSurface();
        damage.Wrote(c.Written.Left, c.Written.Top, c.Written.Right, c.Written.Bottom);
        EXPECT_FALSE(damage.ShowAll()) << c.What;
        EXPECT_EQ(ToShow(damage), c.Runs) << c.What;
    }
}

TEST(FrameDamageTest, ShowingForgetsWhatWasShownAndAFreshSurfaceIsShownWhole)
{
    TFrameDamage damage;
    damage.Reset(40, 20);
    EXPECT_TRUE(damage.ShowAll());
    damage.Shown();
    EXPECT_FALSE(damage.ShowAll());
    damage.Wrote(0, 0, 1, 1);
    damage.Shown();
    EXPECT_TRUE(ToShow(damage).empty());
    damage.WroteAll();
    EXPECT_TRUE(damage.ShowAll());
}

TEST(FrameDamageTest, TheBackdropIsKeptUntilSomethingCoversItOrAnotherIsLaid)
{
    int mine = 0, other = 0;
    TFrameDamage damage = ShownSurface();
    EXPECT_FALSE(damage.BackdropKept(&mine)) << "nothing laid yet";
    damage.BackdropLaid(&mine);
    EXPECT_TRUE(damage.BackdropKept(&mine));
    EXPECT_FALSE(damage.BackdropKept(&other));

    damage.Wrote(20, 2, 21, 3);
    EXPECT_EQ(OverBackdrop(damage), (std::vector<Rect>{{16, 0, 32, 16}}));
    damage.Shown();
    EXPECT_EQ(OverBackdrop(damage), (std::vector<Rect>{{16, 0, 32, 16}})) << "showing does not put it back";
    damage.BackdropRestored();
    EXPECT_TRUE(OverBackdrop(damage).empty());
    EXPECT_EQ(ToShow(damage), (std::vector<Rect>{{16, 0, 32, 16}})) << "what was put back must be shown";
    EXPECT_TRUE(damage.BackdropKept(&mine));

    damage.Wrote(-5, -5, 45, 25);  // every tile covered: each is still put back on its own
    EXPECT_TRUE(damage.BackdropKept(&mine));
    EXPECT_EQ(OverBackdrop(damage), (std::vector<Rect>{{0, 0, 40, 16}, {0, 16, 40, 20}}));

    damage.BackdropLaid(&mine);
    damage.WroteAll();  // a fill, or the picture handed out to draw on freely
    EXPECT_FALSE(damage.BackdropKept(&mine));
    damage.BackdropLaid(&mine);
    damage.Reset(40, 20);
    EXPECT_FALSE(damage.BackdropKept(&mine)) << "a surface made afresh";
}
