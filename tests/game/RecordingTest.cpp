// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "game/Recording.h"
#include "game/Replay.h"

namespace {
struct RefusedCase {
    const char* what;
    const char* text;
    const char* says;  // part of the message
};

class RefusedRecording : public ::testing::TestWithParam<RefusedCase> {};
}  // namespace

TEST_P(RefusedRecording, IsRefusedWithItsReason)
{
    const RefusedCase& c = GetParam();
    try {
        ParseRecording(QByteArray(c.text));
        FAIL() << c.what << ": accepted";
    } catch (const TRecordingError& error) {
        EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.what << ": " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedRecording, ::testing::Values(
    RefusedCase{"empty", "", "not a Kelvari recording"},
    RefusedCase{"another file", "P6\n640 480\n", "not a Kelvari recording"},
    RefusedCase{"no end line", "kelvari-recording 1\nfield 636 476\ntick 0 5\n", "cut short: it has no end line"},
    RefusedCase{"last line cut", "kelvari-recording 1\nfield 636 476\ntick 0 5\nti", "cut short: its last line"},
    RefusedCase{"unknown line", "kelvari-recording 1\nfield 636 476\njump 3\nend\n", "line 3: 'jump 3' is not an event"},
    RefusedCase{"inputs beyond the 36 states", "kelvari-recording 1\nfield 636 476\ntick 1000000000 1\nend\n", "not input states"},
    RefusedCase{"count of 0", "kelvari-recording 1\nfield 636 476\ntick 1 0\nend\n", "line 3: '0' is not a number"},
    RefusedCase{"negative seed", "kelvari-recording 1\nfield 636 476\nseed -4\nend\n", "is not a seed"},
    RefusedCase{"seed too large", "kelvari-recording 1\nfield 636 476\nseed 4294967296\nend\n", "is not a seed"},
    RefusedCase{"tiny field", "kelvari-recording 1\nfield 2 476\nend\n", "not a number from 3"},
    RefusedCase{"no field first", "kelvari-recording 1\nstart\nend\n", "does not begin with the size"},
    RefusedCase{"text after the end", "kelvari-recording 1\nfield 636 476\nend\ntick 0 1\n", "after the end line"}));

TEST(Recording, WrittenEventsReadBackInOrderWithTicksInRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("game.rec");
    {
        TRecordingWriter writer(path);
        writer.Field(636, 476);
        writer.Field(636, 476);  // unchanged: not written again
        writer.Start();
        writer.Seed(4000000000u);
        TDXInputStates fire;
        fire.Include(InputButton1);
        fire.Include(InputLeft);
        for (int i = 0; i < 3; ++i)
            writer.Tick({});
        writer.Tick(fire);
        writer.Field(640, 480);
        writer.Tick(fire);
        writer.Restart(false);
        writer.Name(QStringLiteral(" Zoë\nsecond line "));
        writer.Command(QStringLiteral("pause"));
    }  // the writer finishes the file as it goes
    const TRecording r = LoadRecording(path);
    using K = TRecordEvent;
    ASSERT_EQ(r.events.size(), 10u);
    const K::Kind kinds[] = {K::Field, K::Start, K::Seed, K::Tick, K::Tick, K::Field, K::Tick, K::Restart, K::Name, K::Command};
    for (size_t i = 0; i < r.events.size(); ++i)
        EXPECT_EQ(r.events[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.events[2].seed, 4000000000u);
    EXPECT_EQ(r.events[3].count, 3);
    EXPECT_EQ(r.events[3].inputs, 0u);
    EXPECT_EQ(InputStatesFromBits(r.events[4].inputs), (InputStatesFromBits((1u << InputButton1) | (1u << InputLeft))));
    EXPECT_TRUE(InputStatesFromBits(r.events[4].inputs).Contains(InputButton1));
    EXPECT_EQ(r.events[5].width, 640);
    EXPECT_FALSE(r.events[7].yes);
    EXPECT_EQ(r.events[8].text, QStringLiteral(" Zoë second line "));  // one line, spaces kept
    EXPECT_EQ(r.events[9].text, "pause");
    EXPECT_EQ(r.TickCount(), 5);
}

TEST(Recording, AllInputStatesSurviveTheRoundTrip)
{
    TDXInputStates all;
    for (int i = 0; i < InputStateCount; ++i)
        all.Include(static_cast<TDXInputState>(i));
    EXPECT_EQ(InputStatesFromBits(InputBits(all)), all);
    EXPECT_EQ(InputBits(all), (uint64_t{1} << InputStateCount) - 1);
}

TEST(Recording, ReplayOutOfStepWithItsSeedsStopsWithTheFrame)
{
    // A game started without the seed its first ship needs.
    const TRecording r = ParseRecording("kelvari-recording 1\nfield 636 476\ntick 0 4\nstart\ntick 0 1\nend\n");
    try {
        ReplayHeadless(r);
        FAIL() << "replayed";
    } catch (const TRecordingError& error) {
        EXPECT_NE(std::string(error.what()).find("out of step after 4 frames"), std::string::npos) << error.what();
    }
}

TEST(Recording, StoppedTicksAloneLeaveTheGameStopped)
{
    const TRecording r = ParseRecording("kelvari-recording 1\nfield 636 476\ntick 0 7\nend\n");
    EXPECT_EQ(ReplayHeadless(r).FinalLine(), "frames=7 level=0 score=0 lives=0 state=gsStopped");
}
