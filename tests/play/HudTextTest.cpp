// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "play/HudText.h"
#include "scores/HiScoreTable.h"

TEST(OrdinalTextTest, SuffixFollowsTheUnitsDigitExceptInTheTeens)
{
    const std::pair<int, const char*> cases[] = {
        {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {14, "14th"},   {21, "21st"},   {22, "22nd"},
        {23, "23rd"},   {100, "100th"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"},
        {1002, "1002nd"}, {2013, "2013th"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(OrdinalText(n), QString(text)) << n;
}

TEST(PluralSuffixTest, OnlyNoneAndOneTakeNoS)
{
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, ""}, {2, "s"}, {5, "s"}, {11, "s"}, {-1, "s"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(PluralSuffix(n), QString(text)) << n;
}

TEST(FadeColorTest, BannerStepsOfTheWindowedSurface)
{
    // h = 238 on the 476-pixel surface; the fraction is (h - LevelFrame) / h.
    struct Case {
        int levelFrame;
        QColor colour;
    };
    const Case cases[] = {
        {0, QColor(0, 1, 1)},        // a whole fraction carries into green and blue: nearly black
        {1, QColor(254, 254, 0)},    // the first frame of a level start or a new ship
        {119, QColor(128, 128, 0)},  // half way
        {237, QColor(1, 1, 0)},      // the last frame drawn
        {238, QColor(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FadeColor(238 - c.levelFrame, 238), c.colour) << c.levelFrame;
}

TEST(FadeColorTest, StaysWithinBlackAndTheWholeFraction)
{
    EXPECT_EQ(FadeColor(-5, 238), QColor(0, 0, 0));
    EXPECT_EQ(FadeColor(300, 238), QColor(0, 1, 1));
    EXPECT_EQ(FadeColor(1, 0), QColor(0, 0, 0));  // no duration: nothing to fade
    // A large duration must not overflow on the way to the step.
    EXPECT_EQ(FadeColor(1 << 30, 1 << 30), QColor(0, 1, 1));
    EXPECT_EQ(FadeColor((1 << 30) - 1, 1 << 30), QColor(255, 255, 0));
}

namespace {
THiScoreTable Default()
{
    THiScoreTable table;
    table.Clear();
    return table;
}
}  // namespace

TEST(ScoreHintsTest, RankNextAndBestOnTheDefaultTable)
{
    struct Case {
        int score;
        int rank;
        bool showNext;
        const char* next;
        const char* best;
    };
    const Case cases[] = {
        {0, 0, true, "100", "1000"},      // outside the table: the tenth is the one to beat
        {100, 0, true, "100", "1000"},    // a tie with the tenth does not enter
        {101, 10, true, "200", "1000"},
        {900, 3, true, "900", "1000"},    // an equal score ranks below the entry it ties with
        {901, 2, true, "1000", "1000"},
        {1000, 2, true, "1000", "1000"},
        {1001, 1, false, "", ""},         // the best: nothing left to beat
    };
    for (const Case& c : cases) {
        const THudScoreHints hints = ScoreHints(Default(), c.score);
        EXPECT_EQ(hints.Rank, c.rank) << c.score;
        EXPECT_EQ(hints.ShowNext, c.showNext) << c.score;
        EXPECT_EQ(hints.NextScore, QString(c.next)) << c.score;
        EXPECT_EQ(hints.BestScore, QString(c.best)) << c.score;
    }
}

TEST(ScoreHintsTest, ScoresAreShownAsTheyStandInTheTable)
{
    THiScoreTable table = Default();
    table.SetEntry(1, {"Ann", "+05000", "", ""});
    table.SetEntry(10, {"Bob", " 150", "", ""});
    const THudScoreHints hints = ScoreHints(table, 0);
    EXPECT_EQ(hints.Rank, 0);
    EXPECT_EQ(hints.NextScore, QString(" 150"));
    EXPECT_EQ(hints.BestScore, QString("+05000"));
}
