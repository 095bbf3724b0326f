// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A display that goes away (a crashed or closed session) after a player's name entered the table: the
// program ends with 1 and says why, and the entry is in HiScores.txt all the same. The real program plays
// a real game to its end (GameToTheNameBox.h) on an X server of the test's own, which the test then kills.
// Every wait is bounded: the test fails, it never hangs.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "GameToTheNameBox.h"

namespace {

const QString PlayerName = QStringLiteral("Ann Lostdisplay");

QStringList TableLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split("\r\n");
}

class LostDisplay : public GameAtTheNameBox {};

TEST_F(LostDisplay, TheNameEnteredBeforeTheDisplayWentIsInTheFile)
{
    // ---- a game played to its end: the name box asks for a name ----
    NameBoxShown();
    if (HasFatalFailure() || IsSkipped())
        return;
    x->Type(PlayerName);
    x->Keys("Return");
    // The name is in the table once the high-score window shows it.
    ASSERT_FALSE(x->WaitForTitle(pid, "^High Scores of Kelvari$", 10000).isEmpty())
        << "no high-score window after the name" << Said();

    // ---- the display goes away ----
    server.Crash();
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end when its display went away";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const std::string stderrText = program.readAllStandardError().toStdString();
    EXPECT_NE(stderrText.find("The X11 connection broke"), std::string::npos) << stderrText;

    // ---- the entry is in the file ----
    const QStringList lines = TableLines(dir.filePath("HiScores.txt"));
    ASSERT_GE(lines.size(), 40) << "HiScores.txt is not a whole table";
    const int rank = lines.mid(0, 10).indexOf(PlayerName) + 1;
    ASSERT_GE(rank, 1) << "the name entered before the display went is not in HiScores.txt:\n"
                       << lines.join('\n').toStdString();
    EXPECT_EQ(rank, 10) << "0 points, below all but the last";
}

}  // namespace
