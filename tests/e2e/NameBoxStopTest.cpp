// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A polite stop while the name box is open after a game (a logout, `kill`, a closed terminal): the box
// closes, the name typed so far enters the table with the game's score, and the program ends within
// seconds. From the moment the score earned its place the entry's save is due, so not even signals in
// quick succession (the third of which ends the program at once) cut it off. The real program plays a real
// game to its end (GameToTheNameBox.h) on an X server of the test's own.
// Every wait is bounded: the test fails, it never hangs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <ostream>
#include <vector>

#include "GameToTheNameBox.h"

namespace {

QStringList TableNames(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split("\r\n").mid(0, 10);
}

// The state letter of a process ('T' while it is held stopped), 0 when it is gone.
char ProcessState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = stat.readAll();
    const qsizetype end = bytes.lastIndexOf(") ");
    return end < 0 || end + 2 >= bytes.size() ? 0 : bytes[end + 2];
}

struct StopCase {
    const char* What;
    const char* Typed;
    // Sent while the program is held stopped (SIGSTOP), so all are taken before it can act on the first:
    // as on a machine too busy to run the program between them.
    std::vector<int> Signals;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.What; }

class NameBoxStop : public GameAtTheNameBox, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NameBoxStop, TheTypedNameEntersTheTableAndTheProgramEnds)
{
    NameBoxShown();
    if (HasFatalFailure() || IsSkipped())
        return;
    x->Type(QString::fromUtf8(GetParam().Typed));
    QThread::msleep(500);  // the keys reach the box; no Return: the box is still open

    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    QElapsedTimer stopping;
    stopping.start();
    while (ProcessState(pid) != 'T' && stopping.elapsed() < 3000)
        QThread::msleep(5);
    ASSERT_EQ(ProcessState(pid), 'T') << "the program was not held stopped";
    for (const int number : GetParam().Signals)
        ::kill(static_cast<pid_t>(pid), number);
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    ASSERT_TRUE(program.waitForFinished(5000)) << "the name box held the polite stop up" << Said();
    if (GetParam().Signals.size() == 1) {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << Said();
        EXPECT_EQ(program.exitCode(), 0) << Said();
    } else {
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "the third signal ends the program once the entry is written";
    }
    const QStringList names = TableNames(dir.filePath("HiScores.txt"));
    ASSERT_EQ(names.size(), 10) << "HiScores.txt is not a whole table";
    EXPECT_EQ(names.value(9).toStdString(), GetParam().Typed)
        << "the game's entry (0 points, the tenth place) is not there with the typed name:\n"
        << names.join('\n').toStdString() << Said();
}

INSTANTIATE_TEST_SUITE_P(Stops, NameBoxStop,
                         ::testing::Values(StopCase{"OneSigterm", "Ann Stopped", {SIGTERM}},
                                           StopCase{"ThreeSignalsAtOnce", "Bo Hungup", {SIGTERM, SIGINT, SIGHUP}}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.What); });

}  // namespace
