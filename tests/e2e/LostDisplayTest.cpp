// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A display that goes away (a crashed or closed session) after a player's name entered the table: the
// program ends with 1 and says why, and the entry is in HiScores.txt all the same. The real program plays
// a real game to its end (GameToTheNameBox.h) on an X server of the test's own, which the test then kills.
// Every wait is bounded: the test fails, it never hangs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "GameToTheNameBox.h"
#include "PrivateXServer.h"
#include "XDriver.h"

namespace {

const QString Program = QStringLiteral(KELVARI_EXE);
const QString PlayerName = QStringLiteral("Ann Lostdisplay");

QStringList TableLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split("\r\n");
}

TEST(LostDisplay, TheNameEnteredBeforeTheDisplayWentIsInTheFile)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is needed";
    PrivateXServer server;
    const QString problem = server.Start();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    const XDriver x(server.Display());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(PrepareAQuickGameOver(dir.path()));
    QProcess program;
    program.setProcessEnvironment(QuickGameEnvironment(server.Display(), dir.path()));
    program.setWorkingDirectory(dir.path());
    program.start(Program, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    const qint64 pid = program.processId();
    const auto said = [&program] { return "\nthe program said:\n" + program.readAllStandardError().toStdString(); };

    // ---- a game played to its end: the name box asks for a name ----
    QString notCome;
    const QString nameBox = PlayToTheNameBox(x, pid, &notCome);
    ASSERT_FALSE(nameBox.isEmpty()) << notCome.toStdString() << said();
    x.Run("xdotool", {"windowactivate", "--sync", nameBox});
    QThread::msleep(300);
    x.Type(PlayerName);
    x.Keys("Return");
    // The name is in the table once the high-score window shows it.
    ASSERT_FALSE(x.WaitForTitle(pid, "^High Scores of Kelvari$", 10000).isEmpty())
        << "no high-score window after the name" << said();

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
