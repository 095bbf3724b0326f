// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "game/Recording.h"
#include "game/Replay.h"
#include "support/SmallDisk.h"

namespace {
// Checks the text format of game recordings from both sides: what the parser and the file reader
// refuse and how they say so, and what the writer puts into a file. A recording has a header line,
// the field's size, one event per line and an end line; equal ticks in a row share one line with a
// count. Refusals arrive as TRecordingError, whose message the tests search for a telling part.
// Further tests replay a parsed recording without a display, and fill a small disk to see how the
// writer reports a failed write.
struct RefusedCase {
    const char* what;
    const char* text;
    const char* says;  // part of the message
};

class RefusedRecording : public ::testing::TestWithParam<RefusedCase> {};
}  // namespace

// Only a part of the message is compared, so the wording around it may change. Accepting the text
// fails the test, and so does an exception of another type.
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
    RefusedCase{"text after the end", "kelvari-recording 1\nfield 636 476\nend\ntick 0 1\n", "after the end line"},
    RefusedCase{"other rules", "kelvari-recording 1 rules 2\nfield 636 476\nend\n", "rules version 2; this build plays by version 1"},
    RefusedCase{"another format", "kelvari-recording 2\nfield 636 476\nend\n", "recording format '2'"},
    RefusedCase{"more days than a recording holds",
                "kelvari-recording 1\nfield 636 476\ntick 0 1073741823\nend\n", "line 3: the recording holds more than 100000000 frames"},
    RefusedCase{"more days, line by line", "kelvari-recording 1\nfield 636 476\ntick 0 60000000\ntick 1 60000000\nend\n",
                "line 4: the recording holds more than"}));

// A damaged line is quoted in a few printable characters, whatever it holds.
TEST(Recording, ARefusedLineIsQuotedShortAndPrintable)
{
    const auto withLine = [](const QByteArray& line) {
        return "kelvari-recording 1\nfield 636 476\n" + line + "\nend\n";
    };
    // The text with the NUL byte is given its length, 11, because a QByteArray made from a plain
    // string would end at the NUL. Its four unprintable bytes each come back as a question mark,
    // and the printable rest of the line is kept.
    struct Case {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"a number of 4000 digits", withLine("tick 0 " + QByteArray(4000, '7')),
         "'7777777777777777777777777777777777777777...' is not a number"},
        {"a NUL byte in the line", withLine(QByteArray("jump\0\x01\xff\x1b[2J", 11)), "'jump????[2J' is not an event"},
        {"a line too long to read", withLine(QByteArray(5000, 'x')), "line 3: the line is longer than 4096 bytes"},
        // Per cent signs are the line's own text, not places for the message's numbers.
        {"a count of per cent signs", withLine("tick 0 %2%1"), "line 3: '%2%1' is not a number from 1 to 1073741824"},
        {"a seed of per cent signs", withLine("seed %1"), "line 3: '%1' is not a seed"},
        {"a format of per cent signs", "kelvari-recording %2\nfield 636 476\nend\n",
         "recording format '%2', which this build does not read (it reads format 1)"},
    };
    for (const Case& c : cases) {
        try {
            ParseRecording(c.text);
            // Unlike FAIL, this does not leave the test, so the remaining cases are still tried.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TRecordingError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
            // The limit holds for the whole message, so even a line of thousands of bytes gives a
            // short one.
            EXPECT_LT(message.size(), 120u) << c.what;
            // Read as unsigned, a byte from 0x80 up stays above 0x7F and is caught; a plain char
            // may be signed and would print as a negative number.
            for (unsigned char ch : message)
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.what << ": byte " << int(ch) << " in " << message;
        }
    }
}

// Only a regular file is read as a recording: a device or a FIFO is refused at once, without waiting
// for a writer or reading an endless stream.
TEST(Recording, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.rec");
    // The FIFO has no writer, and an ordinary blocking open for reading would wait for one, so a
    // reader that opened it that way would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The temporary directory itself is the last entry, so a directory is refused with the same
    // message as the devices and the FIFO.
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo, dir.path()}) {
        try {
            TRecordingReader reader(path);
            ADD_FAILURE() << path.toStdString() << ": opened";
        } catch (const TRecordingError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
        }
    }
}

TEST(Recording, ALargerFileThanARecordingCanBeIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    QFile big(dir.filePath("big.rec"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte above the limit is the smallest size that must be refused.
    ASSERT_TRUE(big.resize(RecordingLimits::MaxFileBytes + 1));  // sparse: no disk space taken
    big.close();
    try {
        // The refusal has to come from the constructor; nothing is read from the reader here.
        TRecordingReader reader(big.fileName());
        FAIL() << "opened";
    } catch (const TRecordingError& error) {
        EXPECT_NE(std::string(error.what()).find("too large to be a recording"), std::string::npos) << error.what();
    }
}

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
        // Three ticks with no input become one event with count 3. The tick with other inputs
        // after them starts a run of its own.
        for (int i = 0; i < 3; ++i)
            writer.Tick({});
        writer.Tick(fire);
        // A change of field ends the run: the ticks before and after it have the same inputs but
        // stay two events, which keeps the change at its place in the game.
        writer.Field(640, 480);
        writer.Tick(fire);
        writer.Restart(false);
        // A line break inside the name would end the event's line in the file, so it is written as
        // a space.
        writer.Name(QStringLiteral(" Zoë\nsecond line "));
        writer.Command(QStringLiteral("pause"));
    }  // the writer finishes the file as it goes
    const TRecording r = LoadRecording(path);
    using K = TRecordEvent;
    ASSERT_EQ(r.events.size(), 10u);
    const K::Kind kinds[] = {K::Field, K::Start, K::Seed, K::Tick, K::Tick, K::Field, K::Tick, K::Restart, K::Name, K::Command};
    for (size_t i = 0; i < r.events.size(); ++i)
        EXPECT_EQ(r.events[i].kind, kinds[i]) << i;
    // The seed is above 2147483647, so it would not survive being read as a signed 32-bit number.
    EXPECT_EQ(r.events[2].seed, 4000000000u);
    EXPECT_EQ(r.events[3].count, 3);
    EXPECT_EQ(r.events[3].inputs, 0u);
    // Each input state is the bit at the position of its enum value.
    EXPECT_EQ(InputStatesFromBits(r.events[4].inputs), (InputStatesFromBits((1u << InputButton1) | (1u << InputLeft))));
    EXPECT_TRUE(InputStatesFromBits(r.events[4].inputs).Contains(InputButton1));
    EXPECT_EQ(r.events[5].width, 640);
    EXPECT_FALSE(r.events[7].yes);
    EXPECT_EQ(r.events[8].text, QStringLiteral(" Zoë second line "));  // one line, spaces kept
    EXPECT_EQ(r.events[9].text, "pause");
    // Counts are added up, not events: 3 + 1 + 1.
    EXPECT_EQ(r.TickCount(), 5);
}

// The writer's own spelling of a tick and every other spelling the number reading accepts give the same
// inputs and count; one just outside the limits is refused as before.
TEST(Recording, TickLinesReadTheSameHoweverTheNumbersAreSpelt)
{
    // Inputs are read as hexadecimal and counts as decimal, so 11 means 0x11 while 3 means three.
    // Nine f digits are 36 set bits. A 0x before the inputs, a plus before the count and a
    // carriage return at the end of the line are accepted as well.
    const struct {
        QByteArray line;
        uint64_t inputs;
        int count;
    } cases[] = {
        {"tick 11 3", 0x11, 3},
        {"tick fffffffff 100000000", 0xfffffffffULL, 100000000},  // all 36 states, every frame a recording holds
        {"tick ABC 7", 0xabc, 7},
        {"tick 0000000000000001 0000000009", 1, 9},        // leading zeros, up to 16 and 10 digits
        {"tick 00000000000000001 00000000009", 1, 9},      // and past them
        {"tick 0x1f +2", 0x1f, 2},
        {"tick 5 1\r", 5, 1},
    };
    for (const auto& c : cases) {
        const TRecording r = ParseRecording("kelvari-recording 1\nfield 636 476\n" + c.line + "\nend\n");
        // The field line is an event too, so the tick is the second one.
        ASSERT_EQ(r.events.size(), 2u) << c.line.constData();
        EXPECT_EQ(r.events[1].kind, TRecordEvent::Tick) << c.line.constData();
        EXPECT_EQ(r.events[1].inputs, c.inputs) << c.line.constData();
        EXPECT_EQ(r.events[1].count, c.count) << c.line.constData();
    }
    // Each line is wrong in one way: inputs of 2^36, a count one above 2^30, a count of 0, a count
    // too large for 32 bits, a digit that is not hexadecimal, a doubled space and a space at the
    // end.
    for (const char* line : {"tick 1000000000 1", "tick 1 1073741825", "tick 1 0", "tick 1 99999999999", "tick g 1",
                             "tick 1  1", "tick 1 1 "}) {
        EXPECT_THROW(ParseRecording(QByteArray("kelvari-recording 1\nfield 636 476\n") + line + "\nend\n"),
                     TRecordingError)
            << line;
    }
}

TEST(Recording, AllInputStatesSurviveTheRoundTrip)
{
    TDXInputStates all;
    for (int i = 0; i < InputStateCount; ++i)
        all.Include(static_cast<TDXInputState>(i));
    EXPECT_EQ(InputStatesFromBits(InputBits(all)), all);
    // The shift is done in 64 bits because there are more than 32 states. The result has every bit
    // below InputStateCount set and none above.
    EXPECT_EQ(InputBits(all), (uint64_t{1} << InputStateCount) - 1);
}

// The four stopped ticks replay without trouble. The start then finds no seed, so the error names
// the 4 frames already played and not the tick that follows.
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

// Frames are counted even while no game runs, and the level, score and lives stay at 0.
TEST(Recording, StoppedTicksAloneLeaveTheGameStopped)
{
    const TRecording r = ParseRecording("kelvari-recording 1\nfield 636 476\ntick 0 7\nend\n");
    EXPECT_EQ(ReplayHeadless(r).FinalLine(), "frames=7 level=0 score=0 lives=0 state=gsStopped");
}

// The disk fills up during play: the recording's failure is reported when a write fails, once, with the
// file and the system's reason, long before the game ends.
TEST(Recording, AWriteThatFailsIsReportedWhenItFailsNamingTheFile)
{
    TSmallDisk disk(4);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString path = disk.FilePath(QStringLiteral("game.rec"));
    // Declared outside the block so that it outlives the writer, which could still call OnFailure
    // while it finishes.
    QStringList failures;
    int seeds = 0;
    {
        TRecordingWriter writer(path);
        // The callback can be set only once the writer exists, so it covers failures during play;
        // a recording that cannot begin makes the constructor throw instead.
        writer.OnFailure = [&](const QString& message) { failures << message; };
        writer.Field(636, 476);
        writer.Start();
        // The loop ends with the first reported failure. The seeds differ and reach at most
        // 4000004999, which still fits in 32 bits.
        for (; seeds < 5000 && failures.isEmpty(); ++seeds)
            writer.Seed(4000000000u + seeds);
        EXPECT_TRUE(writer.Failed());
        // A writer that gathered much output before writing it would notice the full disk much
        // later than this.
        EXPECT_LT(seeds, 1000) << "the failure was found only late";
    }  // finishing writes nothing more and says nothing more
    // Counted after the writer is gone, so a second report made while finishing would show here.
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].contains(path)) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains("No space left on device")) << failures[0].toStdString();
}

TEST(Recording, ARecordingThatCannotBeginIsRefusedAtOnce)
{
    TSmallDisk disk(4);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    // The disk is filled before the writer is made, so its very first write has nowhere to go.
    disk.Fill();
    const QString path = disk.FilePath(QStringLiteral("game.rec"));
    try {
        TRecordingWriter writer(path);
        FAIL() << "the writer began on a full disk";
    } catch (const TRecordingError& error) {
        // The exception carries the same two facts as the callback's message: the file and the
        // system's reason.
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    }
}
