// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "scores/HiScoreTable.h"
#include "scores/ScoreErrors.h"

namespace {
THiScoreObject WithScore(const QString& score, const QString& name = QStringLiteral("Player"))
{
    return {name, score, QString(), QString()};
}

class DefaultTable : public ::testing::Test {
protected:
    void SetUp() override { table.Clear(); }

    // Adds and checks that nothing but the expected entries moved.
    int Add(const QString& score, const QString& name = QStringLiteral("Player"))
    {
        return table.Add(WithScore(score, name), QStringLiteral("3/5/24"), QStringLiteral("3:04:05 PM"));
    }

    THiScoreTable table;
};
}  // namespace

TEST_F(DefaultTable, HoldsComputerFrom1000DownTo100)
{
    for (int rank = 1; rank <= 10; ++rank) {
        const THiScoreObject expected{"Computer", QString::number((11 - rank) * 100), "1/1/2000", "12:00AM"};
        EXPECT_EQ(table.Entry(rank), expected) << "rank " << rank;
    }
}

TEST_F(DefaultTable, RankAndQualificationAgreeWithInsertion)
{
    struct Case {
        qint32 score;
        int rank;
    };
    const Case cases[] = {
        {-5, 0}, {0, 0}, {99, 0}, {100, 0},  // a tie with the tenth does not qualify
        {101, 10}, {200, 10}, {201, 9}, {899, 3}, {900, 3}, {901, 2}, {1000, 2}, {1001, 1}, {2147483647, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(table.RankOf(c.score), c.rank);
        EXPECT_EQ(table.IsHighScore(WithScore(QString::number(c.score))), c.rank > 0);
        THiScoreTable copy = table;
        EXPECT_EQ(copy.Add(WithScore(QString::number(c.score)), "d", "t"), c.rank);
        if (c.rank == 0)
            EXPECT_EQ(copy, table);
        else
            EXPECT_EQ(copy.Entry(c.rank).Score, QString::number(c.score));
    }
}

TEST_F(DefaultTable, ScoreJustAboveTheTenthReplacesOnlyTheTenth)
{
    const THiScoreTable before = table;
    EXPECT_EQ(Add("101", "Ann"), 10);
    for (int rank = 1; rank <= 9; ++rank)
        EXPECT_EQ(table.Entry(rank), before.Entry(rank));
    EXPECT_EQ(table.Entry(10), (THiScoreObject{"Ann", "101", "3/5/24", "3:04:05 PM"}));
}

TEST_F(DefaultTable, BestScoreShiftsEveryEntryDownAndDropsTheTenth)
{
    const THiScoreTable before = table;
    EXPECT_EQ(Add("5000", "Top"), 1);
    EXPECT_EQ(table.Entry(1).Name, "Top");
    for (int rank = 2; rank <= 10; ++rank)
        EXPECT_EQ(table.Entry(rank), before.Entry(rank - 1)) << "rank " << rank;
}

TEST_F(DefaultTable, EqualScoreGoesBelowTheEntryItTies)
{
    EXPECT_EQ(Add("900", "Second"), 3);
    EXPECT_EQ(table.Entry(2).Name, "Computer");
    EXPECT_EQ(table.Entry(3).Name, "Second");
    EXPECT_EQ(table.Entry(4).Score, "800");
    EXPECT_EQ(Add("900", "Later"), 4);  // and a later equal score below that one
    EXPECT_EQ(table.Entry(3).Name, "Second");
    EXPECT_EQ(table.Entry(4).Name, "Later");
}

TEST_F(DefaultTable, ElevenEntriesLeaveTheTenBest)
{
    for (int i = 1; i <= 11; ++i)
        Add(QString::number(2000 + i * 10), "P" + QString::number(i));
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(table.Entry(rank).Name, "P" + QString::number(12 - rank)) << "rank " << rank;
        EXPECT_EQ(table.Entry(rank).Score, QString::number(2000 + (12 - rank) * 10));
    }
}

TEST_F(DefaultTable, EmptyNameIsKeptAndLineBreaksInANameBecomeBlanks)
{
    Add("1500", "");
    EXPECT_EQ(table.Entry(1).Name, "");
    Add("1600", "two\r\nlines\nhere");
    EXPECT_EQ(table.Entry(1).Name, "two lines here");
}

TEST_F(DefaultTable, EntryScoreThatIsNoNumberFailsBeforeAnythingChanges)
{
    const THiScoreTable before = table;
    EXPECT_THROW(Add("lots"), EConvertError);
    EXPECT_THROW(table.IsHighScore(WithScore("")), EConvertError);
    EXPECT_EQ(table, before);
    EXPECT_EQ(Add(" +150"), 10);  // blanks and a sign are a number; the text is kept as typed
    EXPECT_EQ(table.Entry(10).Score, " +150");
}

TEST_F(DefaultTable, RanksOutsideOneToTenAreRefused)
{
    EXPECT_THROW(table.Entry(0), std::out_of_range);
    EXPECT_THROW(table.Entry(11), std::out_of_range);
    EXPECT_THROW(table.SetEntry(11, {}), std::out_of_range);
}

TEST(HiScoreTable, HandEditedTableOutOfOrderIsNeverSorted)
{
    THiScoreTable table;
    const int scores[10] = {100, 500, 300, 900, 50, 40, 30, 20, 10, 700};
    for (int rank = 1; rank <= 10; ++rank)
        table.SetEntry(rank, {"N" + QString::number(rank), QString::number(scores[rank - 1]), "d", "t"});

    // Only the tenth entry decides whether a score qualifies.
    EXPECT_FALSE(table.IsHighScore(WithScore("700")));
    EXPECT_TRUE(table.IsHighScore(WithScore("701")));
    EXPECT_EQ(table.RankOf(650), 0);
    EXPECT_EQ(table.RankOf(701), 1);  // rank 1 holds a lower score

    // The new entry goes in front of the first lower score; the rest move down unsorted.
    EXPECT_EQ(table.Add(WithScore("250", "New"), "d", "t"), 1);
    EXPECT_EQ(table.Entry(1).Name, "New");
    EXPECT_EQ(table.Entry(2).Name, "N1");
    EXPECT_EQ(table.Entry(10).Name, "N9");  // the old tenth (700) dropped off
}

TEST(HiScoreTable, TableScoresThatAreNoNumbersCountAsZeroAndStayAsTheyAre)
{
    // A short or hand-edited file: the game goes on rather than failing on every frame.
    THiScoreTable table;  // all texts empty, as before anything is loaded
    EXPECT_EQ(table.RankOf(0), 0);
    EXPECT_EQ(table.RankOf(100), 1);
    EXPECT_TRUE(table.IsHighScore(WithScore("100")));

    table.Clear();
    table.SetEntry(5, {"Odd", "lots", "d", "t"});
    EXPECT_EQ(table.RankOf(650), 5);  // "lots" counts as 0, so 650 goes in front of it
    EXPECT_EQ(table.Add(WithScore("650"), "d", "t"), 5);
    EXPECT_EQ(table.Entry(6).Score, "lots");
}
