// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's record and replay options, run as a player runs them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "support/SmallDisk.h"

namespace {
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the program without a display (the game alone needs none), or on the given Qt platform.
ProgramRun Kelvari(const QStringList& arguments, const QString& platform = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    QTemporaryDir home;  // where the windows' program keeps its high-score table
    if (!platform.isEmpty()) {
        p.setWorkingDirectory(home.path());
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("SDL_AUDIODRIVER", "dummy");
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELVARI_EXE), arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "kelvari " << arguments.join(' ').toStdString() << " did not end within 30 s";
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QString Golden = QStringLiteral(KELVARI_REPLAY_DIR "/name-entry.rec");

QByteArray GoldenBytes()
{
    QFile golden(Golden);
    return golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
}

// The golden game's beginning, cut after its first ticks and ended there: a whole recording of a few
// seconds, with the line `insert` put after its first tick line when one is given.
QByteArray GoldenBeginning(int ticks, const QByteArray& insert = {})
{
    QByteArray cut;
    int seen = 0;
    for (const QByteArray& line : GoldenBytes().split('\n')) {
        if (line.startsWith("end"))
            break;
        cut += line + '\n';
        if (line.startsWith("tick ")) {
            if (seen == 0 && !insert.isEmpty())
                cut += insert + '\n';
            seen += line.split(' ').value(2).toInt();
            if (seen >= ticks)
                break;
        }
    }
    return cut + "end\n";
}

QString Written(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("game.rec");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}
}  // namespace

TEST(ReplayProgram, HeadlessReplayPrintsTheFinalLineWithoutADisplay)
{
    QFile digest(QStringLiteral(KELVARI_REPLAY_DIR "/name-entry.digest"));
    ASSERT_TRUE(digest.open(QIODevice::ReadOnly));
    const QString last = QString::fromUtf8(digest.readAll()).trimmed().section(QLatin1Char('\n'), -1);
    ASSERT_TRUE(last.startsWith("final frames="));

    const ProgramRun run = Kelvari({"--replay", Golden, "--headless"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), last.mid(6));
}

TEST(ReplayProgram, RefusesWhatIsNotAWholeRecordingWithAReason)
{
    QTemporaryDir dir;
    QFile golden(Golden);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray whole = golden.readAll();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"cut in the middle", whole.left(whole.size() / 2), "cut short"},
        {"cut before its end line", whole.left(whole.size() - 4), "no end line"},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "not a Kelvari recording"},
        {"empty", QByteArray(), "not a Kelvari recording"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("bad.rec");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const ProgramRun run = Kelvari({"--replay", path, "--headless"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
    }
    const ProgramRun missing = Kelvari({"--replay", dir.filePath("none.rec"), "--headless"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("cannot read")) << missing.err.toStdString();
}

TEST(ReplayProgram, WrongOptionsAreNamed)
{
    struct Case {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--headless"}, "--headless goes with --replay FILE"},
        {{"--replay"}, "--replay needs a file name"},
        {{"--record", "a.rec", "--replay", "b.rec"}, "cannot be used together"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Kelvari(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    }
    const ProgramRun help = Kelvari({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--replay FILE"));
    EXPECT_TRUE(help.out.contains("256 MiB")) << "the help states the limits of a recording";
}

// Devices, FIFOs and folders are refused at once, naming the file: none of them waits for a writer or
// reads on for ever.
TEST(ReplayProgram, OnlyARegularFileIsReplayed)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.rec");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo, dir.path()}) {
        const ProgramRun run = Kelvari({"--replay", path, "--headless"});
        EXPECT_EQ(run.exitCode, 1) << path.toStdString();
        EXPECT_TRUE(run.err.contains(path + ": cannot read it: not a regular file")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// A few lines that would each keep a replay busy for many seconds are refused as more play than a
// recording holds, before they are played.
TEST(ReplayProgram, ARecordingOfMoreDaysThanAllowedIsRefused)
{
    QTemporaryDir dir;
    QFile rec(dir.filePath("long.rec"));
    ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
    rec.write("kelvari-recording 1\nfield 636 476\n");
    for (int i = 0; i < 40; ++i)
        rec.write("tick 0 1073741823\n");
    rec.write("end\n");
    rec.close();
    const ProgramRun run = Kelvari({"--replay", rec.fileName(), "--headless"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("line 3: the recording holds more than 100000000 frames")) << run.err.toStdString();
}

// A recording that cannot be written ends the program with 1 and says why, naming the file.
TEST(ReplayProgram, RecordingToAFullDiskFailsWithTheReason)
{
    TSmallDisk disk(4);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    disk.Fill();
    const QString path = disk.FilePath(QStringLiteral("game.rec"));
    // No window is opened: the recording is begun before any.
    const ProgramRun run = Kelvari({"--record", path}, QStringLiteral("offscreen"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("cannot write the recording " + path + ": No space left on device"))
        << run.err.toStdString();
}

// In the play window a replay plays to its end and the program ends by itself: exit 0 with the same final
// line as the replay without a window, or exit 1 with the reason once it falls out of step.
TEST(ReplayProgram, AReplayInTheWindowEndsTheProgram)
{
    QTemporaryDir dir;
    const QString whole = Written(dir, GoldenBeginning(240));
    const ProgramRun headless = Kelvari({"--replay", whole, "--headless"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err.toStdString();
    const ProgramRun windowed = Kelvari({"--replay", whole}, "offscreen");
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err.toStdString();
    EXPECT_EQ(windowed.out.trimmed(), headless.out.trimmed());

    const QString surplusSeed = Written(dir, GoldenBeginning(240, "seed 7"));
    const ProgramRun outOfStep = Kelvari({"--replay", surplusSeed}, "offscreen");
    EXPECT_EQ(outOfStep.exitCode, 1);
    EXPECT_TRUE(outOfStep.err.contains("out of step after 1 frames")) << outOfStep.err.toStdString();
    EXPECT_TRUE(outOfStep.out.isEmpty()) << outOfStep.out.toStdString();
}
