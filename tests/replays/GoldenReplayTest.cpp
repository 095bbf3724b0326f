// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games recorded by a scripted player (tools/replaymaker) and replayed with the world alone. Each
// replay must give, checkpoint by checkpoint, the digest written when it was recorded: a change to any rule
// shows here, with the frames where the first difference appeared.
#include <gtest/gtest.h>

#include <QFile>

#include "game/Replay.h"
#include "game/WorldDigest.h"

namespace {
struct GoldenCase {
    const char* name;
    const char* typed;  // the name typed at the end, or null
};

class GoldenReplay : public ::testing::TestWithParam<GoldenCase> {
protected:
    static QString PathOf(const char* name, const char* suffix)
    {
        return QStringLiteral(KELVARI_REPLAY_DIR "/%1.%2").arg(QString::fromLatin1(name), QString::fromLatin1(suffix));
    }
    static QStringList ExpectedDigest(const char* name)
    {
        QFile file(PathOf(name, "digest"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};
}  // namespace

TEST_P(GoldenReplay, GivesTheRecordedDigestFrameByFrame)
{
    const GoldenCase& c = GetParam();
    const QStringList expected = ExpectedDigest(c.name);
    ASSERT_GT(expected.size(), 100) << "no digest for " << c.name;

    TReplayResult result;
    const QStringList actual = DigestOfReplay(LoadRecording(PathOf(c.name, "rec")), &result);

    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] == actual[i])
            continue;
        const long long to = (i + 1) * TWorldDigest::Interval;
        FAIL() << c.name << ": the replay first differs in frames " << to - TWorldDigest::Interval + 1 << ".." << to
               << "\n  expected: " << qPrintable(expected[i]) << "\n  replayed: " << qPrintable(actual[i]);
    }
    ASSERT_EQ(actual.size(), expected.size()) << c.name << ": the replay's length differs; it ends with "
                                              << qPrintable(actual.last());

    // Each recording is a whole game over several levels.
    EXPECT_EQ(result.State, gsStopped);
    EXPECT_GE(result.Level, 3);
    EXPECT_EQ(result.Lives, 1);
    if (c.typed)
        EXPECT_EQ(result.Name.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.typed));
    else
        EXPECT_FALSE(result.Name.has_value());
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenReplay,
                         ::testing::Values(GoldenCase{"missiles-clear-level", nullptr},
                                           GoldenCase{"ship-explodes-again", nullptr},
                                           GoldenCase{"name-entry", "Ada Lovelace"}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::erase(n, '-');
                             return n;
                         });
