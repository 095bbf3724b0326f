// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument sets, what is refused, where the per-user data folder is, and
// the real program answering --help, --version and bad lines without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "shell/CommandLine.h"

namespace {

// One command line and its outcome. When fails is true the expected options are not looked at, so
// those rows leave them empty.
struct ParseCase {
    std::vector<std::string> arguments;
    CommandLine expected;
    bool fails;
};

// Builds an expected result from a default CommandLine and lets the function change the fields
// that matter. The rest keep their defaults, so a row also checks that its arguments set nothing
// else. A lambda passed here must capture nothing, or it would not convert to the plain function
// pointer.
CommandLine With(void (*set)(CommandLine&))
{
    CommandLine options;
    set(options);
    return options;
}

TEST(CommandLine, EachArgumentSetsItsFieldAndBadLinesAreRefused)
{
    // Both spellings of an option with a file name are covered, "--record game.rec" and
    // "--record=game.rec". A missing or empty name is refused, as is a value given to an option
    // that takes none, such as "--help=1". Recording and replaying exclude each other.
    const ParseCase cases[] = {
        {{}, {}, false},
        {{"--help"}, With([](CommandLine& o) { o.help = true; }), false},
        {{"-h"}, With([](CommandLine& o) { o.help = true; }), false},
        {{"--version"}, With([](CommandLine& o) { o.version = true; }), false},
        {{"--user-data"}, With([](CommandLine& o) { o.userData = true; }), false},
        {{"--headless"}, With([](CommandLine& o) { o.headless = true; }), false},
        {{"--record", "game.rec"}, With([](CommandLine& o) { o.recordFile = "game.rec"; }), false},
        {{"--record=game.rec"}, With([](CommandLine& o) { o.recordFile = "game.rec"; }), false},
        {{"--replay", "a b.rec", "--headless"},
         With([](CommandLine& o) { o.replayFile = "a b.rec"; o.headless = true; }), false},
        {{"--user-data", "--replay=x"}, With([](CommandLine& o) { o.userData = true; o.replayFile = "x"; }), false},
        // A file name may itself start with a dash: it follows its option.
        {{"--record", "--odd"}, With([](CommandLine& o) { o.recordFile = "--odd"; }), false},
        {{"--full-screen=whole"}, With([](CommandLine& o) { o.fullScreenFit = "whole"; }), false},
        {{"--full-screen=fill"}, With([](CommandLine& o) { o.fullScreenFit = "fill"; }), false},
        {{"--fullscreen"}, {}, true},
        {{"--full-screen=stretch"}, {}, true},
        {{"--full-screen"}, {}, true},
        {{"--user-data", "-x"}, {}, true},
        {{"--help=1"}, {}, true},
        {{"HiScores.txt"}, {}, true},
        {{"--record"}, {}, true},
        {{"--replay="}, {}, true},
        {{"--record", "a", "--replay", "b"}, {}, true},
    };
    for (const ParseCase& c : cases) {
        // The arguments are joined for the trace, since the loop goes on after a failed check and
        // the message must tell which row it belongs to.
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        SCOPED_TRACE("arguments: " + line);
        const CommandLine options = ParseCommandLine(c.arguments);
        // A refused line needs a message without any line break, and nothing is asked of its other
        // fields.
        if (c.fails) {
            EXPECT_FALSE(options.error.empty());
            EXPECT_EQ(options.error.find('\n'), std::string::npos) << "one line";
            continue;
        }
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.help, c.expected.help);
        EXPECT_EQ(options.version, c.expected.version);
        EXPECT_EQ(options.userData, c.expected.userData);
        EXPECT_EQ(options.headless, c.expected.headless);
        EXPECT_EQ(options.recordFile, c.expected.recordFile);
        EXPECT_EQ(options.replayFile, c.expected.replayFile);
        EXPECT_EQ(options.fullScreenFit, c.expected.fullScreenFit);
    }
}

TEST(CommandLine, TheErrorNamesTheUnknownOption)
{
    // Looks for the mistyped option inside the message instead of comparing it whole, so the
    // wording around it can change freely.
    EXPECT_NE(ParseCommandLine({"--user-data", "--fulscreen"}).error.find("--fulscreen"), std::string::npos);
}

TEST(CommandLine, ArgcArgvSkipsTheProgramName)
{
    // Writable arrays are used because argv holds char pointers without const, which string
    // literals cannot supply. The closing nullptr follows the form main receives.
    char name[] = "kelvari", option[] = "--user-data";
    char* argv[] = {name, option, nullptr};
    EXPECT_TRUE(ParseCommandLine(2, argv).userData);
    // The count decides, not the array: with a count of 1 the option still stored in argv[1] is
    // not read. The program name must be skipped too, as a stray word would be reported as an
    // error.
    EXPECT_EQ(ParseCommandLine(1, argv).error, "");
}

TEST(CommandLine, UserDataFolderFollowsTheXdgRule)
{
    // The two environment values as getenv would give them, nullptr meaning unset, and the folder
    // that must follow.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // An absolute XDG_DATA_HOME wins even without a home. Otherwise the home folder is used with
    // .local/share, and when that is unset or empty as well the result is an empty path.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/kelvari"},
        {nullptr, "/home/me", "/home/me/.local/share/kelvari"},
        {"", "/home/me", "/home/me/.local/share/kelvari"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {"data", "/home/me", "/home/me/.local/share/kelvari"},
        {"/data/me", nullptr, "/data/me/kelvari"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // Unset values are replaced by a word because appending a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.expected);
    }
}

// ---- the real program ----

const QString Program = QStringLiteral(KELVARI_EXE);

// What one finished run left behind. The exit code stays -1 when the program had to be killed,
// which matches none of the expected codes.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the program in `folder` with no display at all, and waits for it to end.
ProgramRun RunWithoutDisplay(const QStringList& arguments, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: if the test's own environment chose a platform such as offscreen,
    // the program would inherit it and could start without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(Program, arguments);
    ProgramRun run;
    // Ten seconds are allowed. The wait also returns false when the program could not be started,
    // so that case is reported here as well.
    if (!program.waitForFinished(10000)) {
        program.kill();
        // Waits for the killed process to end, so the QProcess is not destroyed while it still
        // runs.
        program.waitForFinished(2000);
        ADD_FAILURE() << "the program did not stop";
        return run;
    }
    // An exit code has a meaning only after a normal end, not after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST(CommandLineProgram, AnswersWithoutADisplayAndWithoutTouchingTheTable)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;  // a text the standard output must hold (empty: it must be empty)
        QString err;  // likewise for the standard error
    };
    // Answers end with code 0 and write to standard output; bad lines end with 2 and write to
    // standard error. Help is given even when another valid option comes before it.
    const Case cases[] = {
        {{"--help"}, 0, "--user-data", ""},
        {{"--user-data", "-h"}, 0, "Usage: kelvari", ""},
        {{"--version"}, 0, "kelvari 1.0", ""},
        {{"--frobnicate"}, 2, "", "unknown option '--frobnicate'"},
        {{"--record"}, 2, "", "--record needs a file name"},
        {{"stray"}, 2, "", "unexpected argument 'stray'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // A fresh folder for each row, so a file left by one run cannot be blamed on the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const ProgramRun run = RunWithoutDisplay(c.arguments, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.out.isEmpty())
            EXPECT_EQ(run.out, "");
        else
            EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        if (c.err.isEmpty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
            // Exactly one line break means a single, terminated line: a message without its final
            // break would count 0, one of two lines would count 2.
            EXPECT_EQ(run.err.count('\n'), 1) << "one line: " << run.err.toStdString();
        }
        // The run used this folder as its working directory, so a table made there would show that
        // the program had gone past answering.
        EXPECT_FALSE(QFile::exists(dir.filePath("HiScores.txt")));
    }
}

// Started as the launcher starts it, the program makes the data folder and keeps the table there.
TEST(CommandLineProgram, UserDataKeepsTheTableInTheDataFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The working directory is kept apart from the data folder, so a table written to the wrong
    // one can be told from the right one.
    QDir(dir.path()).mkdir("cwd");
    // Neither xdg nor kelvari exists yet, so the program has to make both levels.
    const QString dataFolder = dir.filePath("xdg/kelvari");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform and the dummy sound driver let the full program start on a machine
    // without a screen or sound device.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.filePath("cwd"));
    program.start(Program, {"--user-data"});
    ASSERT_TRUE(program.waitForStarted(5000));

    // The table is created at start-up, when it is missing.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(dataFolder + "/HiScores.txt") && clock.elapsed() < 10000 &&
           program.state() == QProcess::Running)
        QThread::msleep(50);
    // The result is stored and the program ended before anything is asserted, since a failing
    // ASSERT leaves the test at once.
    const bool created = QFile::exists(dataFolder + "/HiScores.txt");
    program.kill();
    program.waitForFinished(5000);
    ASSERT_TRUE(created) << "no table in " << dataFolder.toStdString() << "\n"
                         << program.readAllStandardError().toStdString();
    // No read right for group or others may remain: mode 0700 passes, 0755 does not.
    EXPECT_EQ(QFileInfo(dataFolder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "a folder made for the user is private";
    EXPECT_FALSE(QFile::exists(dir.filePath("cwd/HiScores.txt")));
}

TEST(CommandLineProgram, UserDataThatCannotBeMadeIsAnErrorBeforeAnyWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file stands at the path given as XDG_DATA_HOME, so the kelvari folder below it
    // cannot be made, whatever rights the user running the test has.
    QFile blocker(dir.filePath("xdg"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display is offered here, so a program that tried to open a window first would fail over
    // that instead of reporting the folder.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(Program, {"--user-data"});
    ASSERT_TRUE(program.waitForFinished(10000));
    // Code 1 keeps this failure apart from a bad command line, which ends with 2.
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("cannot use the data folder"));
}

}  // namespace
