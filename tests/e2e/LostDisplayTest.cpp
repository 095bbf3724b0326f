// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A display that goes away (a crashed or closed session) after a player's name entered the table: the
// program ends with 1 and says why, and the entry is in HiScores.txt all the same. The real program plays
// a real game to its end on an X server of the test's own, which the test then kills. The play window is
// kept small (the size the player last gave it, from the settings file), where the ships are lost soon,
// and no asteroid is shot (each one shot leaves the ships longer alive): the table in the folder, as a
// player may edit it, ends below zero, so the game's 0 points earn a place.
// Every wait is bounded: the test fails, it never hangs.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "PrivateXServer.h"
#include "XDriver.h"
#include "support/ScoreFileBytes.h"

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
    ASSERT_TRUE(QDir(dir.path()).mkpath("config/kelvari"));
    {
        QFile settings(dir.filePath("config/kelvari/kelvari.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[PlayWindow]\nSize=200x160\n");
    }
    {
        QFile table(dir.filePath("HiScores.txt"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(ComputerTableBytes(800));
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", server.Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(Program, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    const qint64 pid = program.processId();
    const auto said = [&program] { return "\nthe program said:\n" + program.readAllStandardError().toStdString(); };

    // ---- a game in the play window, opened from the menu window by Ctrl+G and started by Ctrl+S ----
    const QString menu = x.WaitForTitle(pid, "^Menu For Kelvari$", 20000);
    ASSERT_FALSE(menu.isEmpty()) << "no menu window" << said();
    QThread::msleep(300);
    x.Run("xdotool", {"windowactivate", "--sync", menu});
    x.Keys("ctrl+g");
    const QString play = x.WaitForTitle(pid, R"(^Kelvari( \[.*\])?$)", 10000);
    ASSERT_FALSE(play.isEmpty()) << "Ctrl+G showed no play window" << said();
    QThread::msleep(300);
    x.Keys("ctrl+s");

    // ---- fly on until the last ship is lost: the name box asks for a name ----
    x.KeyDown("Up");
    const QString nameBox = x.WaitForTitle(pid, "^New High Score$", 150000);
    x.KeyUp("Up");
    ASSERT_FALSE(nameBox.isEmpty()) << "no name box within 150 s" << said();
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
