// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which tiles each of a surface's buffers must be given before it is shown, and which are damaged: a
// buffer gets everything changed since it was last shown, in whole tiles clipped to the picture, and no
// tile twice.
#include <gtest/gtest.h>

#include <QRegion>
#include <array>
#include <functional>
#include <vector>

#include "platform/video/BufferDamage.h"

namespace {
// A 40 x 36 picture: tiles of 16 make three columns (the last 8 wide) and three rows (the last 4 high).
const QSize Picture(40, 36);
const QRect Whole(QPoint(0, 0), Picture);
const QRect TopLeftTile(0, 0, 16, 16), MiddleTile(16, 16, 16, 16), BottomRightTile(32, 32, 8, 4);

struct Case {
    const char* name;
    std::function<void(TBufferDamage&)> steps;  // after Reset for three buffers
    std::array<QRegion, 3> lacking;             // what each buffer must be given
    QRegion fresh;                              // what the next commit damages
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

void ShowAll(TBufferDamage& d)
{
    for (int buffer = 0; buffer < 3; ++buffer)
        d.Committed(buffer);
}

// The rectangles given, which must not overlap.
::testing::AssertionResult Covers(const std::vector<QRect>& rects, const QRegion& expected)
{
    QRegion got;
    for (const QRect& r : rects) {
        if (got.intersects(r))
            return ::testing::AssertionFailure() << "a tile is given twice";
        got += r;
    }
    if (got != expected)
        return ::testing::AssertionFailure() << "given " << got.boundingRect().x() << "," << got.boundingRect().y()
                                             << " " << got.boundingRect().width() << "x"
                                             << got.boundingRect().height() << " in " << got.rectCount()
                                             << " rectangles, not what was expected";
    return ::testing::AssertionSuccess();
}

class BufferDamageTable : public ::testing::TestWithParam<Case> {};

TEST_P(BufferDamageTable, EachBufferGetsWhatChangedSinceItWasShown)
{
    TBufferDamage damage;
    damage.Reset(Picture, 3);
    GetParam().steps(damage);
    for (int buffer = 0; buffer < 3; ++buffer) {
        std::vector<QRect> rects;
        damage.ForEachLacking(buffer, [&](const QRect& r) { rects.push_back(r); });
        EXPECT_TRUE(Covers(rects, GetParam().lacking[size_t(buffer)])) << "buffer " << buffer;
    }
    std::vector<QRect> fresh;
    damage.ForEachNew([&](const QRect& r) { fresh.push_back(r); });
    EXPECT_TRUE(Covers(fresh, GetParam().fresh)) << "damaged";
    EXPECT_EQ(damage.AnyNew(), !GetParam().fresh.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BufferDamageTable,
    ::testing::Values(
        Case{"NewBuffersLackTheWholePicture", [](TBufferDamage&) {}, {Whole, Whole, Whole}, Whole},
        Case{"ACommitBringsOnlyItsBufferUpToDate", [](TBufferDamage& d) { d.Committed(1); }, {Whole, {}, Whole}, {}},
        Case{"AChangeGoesToEveryBuffer",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(5, 5, 2, 2));
             },
             {TopLeftTile, TopLeftTile, TopLeftTile}, TopLeftTile},
        Case{"ABufferGetsTheChangesOfEveryCommitSinceItWasShown",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(5, 5, 2, 2));
                 d.Committed(0);
                 d.Changed(QRect(20, 20, 2, 2));
                 d.Committed(1);
             },
             {MiddleTile, {}, QRegion(TopLeftTile) + MiddleTile}, {}},
        Case{"ChangesWaitingForAFreeBufferAddUp",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(5, 5, 2, 2));
                 d.Changed(QRect(35, 33, 1, 1));
             },
             {QRegion(TopLeftTile) + BottomRightTile, QRegion(TopLeftTile) + BottomRightTile,
              QRegion(TopLeftTile) + BottomRightTile},
             QRegion(TopLeftTile) + BottomRightTile},
        Case{"AChangeAcrossTileEdgesTakesEveryTileItTouches",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(14, 14, 4, 4));
             },
             {QRect(0, 0, 32, 32), QRect(0, 0, 32, 32), QRect(0, 0, 32, 32)}, QRect(0, 0, 32, 32)},
        Case{"ChangesAreClippedToThePicture",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(30, 30, 100, 100));
                 d.Changed(QRect(-50, -50, 10, 10));
             },
             {QRect(16, 16, 24, 20), QRect(16, 16, 24, 20), QRect(16, 16, 24, 20)}, QRect(16, 16, 24, 20)},
        Case{"RowsOfUnevenRunsStayApart",
             [](TBufferDamage& d) {
                 ShowAll(d);
                 d.Changed(QRect(0, 0, 40, 1));    // the whole first row
                 d.Changed(QRect(20, 20, 1, 1));   // the middle tile
                 d.Changed(QRect(0, 33, 1, 1));    // the bottom-left tile
                 d.Changed(QRect(33, 33, 1, 1));   // the bottom-right tile
                 d.Committed(2);
             },
             {QRegion(0, 0, 40, 16) + MiddleTile + QRect(0, 32, 16, 4) + BottomRightTile,
              QRegion(0, 0, 40, 16) + MiddleTile + QRect(0, 32, 16, 4) + BottomRightTile, {}},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage goes in few requests: a column changed from top to bottom is one rectangle, not one a row.
TEST(BufferDamage, AColumnOfChangedTilesIsOneRectangle)
{
    TBufferDamage damage;
    damage.Reset(Picture, 2);
    damage.Committed(0);
    damage.Changed(QRect(16, 0, 10, 36));
    damage.Changed(QRect(0, 16, 1, 1));  // a tile beside it, in the middle row only
    std::vector<QRect> fresh;
    damage.ForEachNew([&](const QRect& r) { fresh.push_back(r); });
    EXPECT_EQ(fresh, (std::vector<QRect>{QRect(16, 0, 16, 16), QRect(0, 16, 32, 16), QRect(16, 32, 16, 4)}))
        << "runs of the same columns on consecutive rows are joined; runs that differ are not";
    damage.Reset(Picture, 2);
    damage.Committed(0);
    damage.Changed(QRect(16, 0, 10, 36));
    fresh.clear();
    damage.ForEachNew([&](const QRect& r) { fresh.push_back(r); });
    EXPECT_EQ(fresh, std::vector<QRect>{QRect(16, 0, 16, 36)});
}
}  // namespace
