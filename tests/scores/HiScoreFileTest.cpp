// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "scores/HiScoreFile.h"
#include "scores/ScoreErrors.h"
#include "support/ScoreFileBytes.h"

namespace {
// Checks how the high-score table is saved and loaded, using real files in a temporary folder that
// each test gets for itself. Tests put a table or raw bytes on disk, load them, and compare both
// the table and the bytes of the next save. Failures are provoked with folders, special files,
// size limits and a full file system; they must raise EFOpenError or EFCreateError and leave the
// old table or file as it was. Size limits and signal handlers belong to the whole process, so
// tests restore them before checking results.
THiScoreTable SampleTable()
{
    THiScoreTable table;
    table.Clear();
    table.SetEntry(1, {"Zed  with blanks ", "4200", "3/5/24", "3:04:05 PM"});
    table.SetEntry(2, {"", "3100", "3/5/24", "11:59:59 PM"});  // a cancelled name prompt
    table.SetEntry(7, {"Ünïcødé", " 250", "", ""});
    return table;
}

class HiScoreFileTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path() const { return dir.filePath(HiScoreFileName); }

    // Replaces the whole file; the bytes are flushed when `file` is destroyed, so a load may
    // follow at once.
    void Write(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened and an empty one both give an empty array.
    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Folders are listed too, because one test puts a folder in the file's place and expects it to
    // be the sole entry.
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};
}  // namespace

TEST_F(HiScoreFileTest, DefaultTableIsFortyLinesEndedByCrLf)
{
    THiScoreTable table;
    table.Clear();
    SaveHiScoreFile(Path(), table);
    EXPECT_EQ(Read(), DefaultTableBytes());
}

TEST_F(HiScoreFileTest, SaveAndLoadRoundTripByteForByte)
{
    const THiScoreTable table = SampleTable();
    SaveHiScoreFile(Path(), table);
    const QByteArray saved = Read();
    // Ten entries of four texts make 40 lines. Equal counts of CR LF and LF show that no line ends
    // in a bare LF.
    EXPECT_EQ(saved.count("\r\n"), 40);
    EXPECT_EQ(saved.count('\n'), 40);
    EXPECT_TRUE(saved.startsWith("Zed  with blanks \r\n\r\nComputer\r\n"));

    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    EXPECT_EQ(loaded, table);
    SaveHiScoreFile(Path(), loaded);
    EXPECT_EQ(Read(), saved);
}

TEST_F(HiScoreFileTest, EveryLineEndLoadsTheSame)
{
    THiScoreTable expected;
    expected.Clear();
    QByteArray lf = DefaultTableBytes(), cr = DefaultTableBytes(), mixed = DefaultTableBytes();
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    // One file with all three line ends: names end in LF, dates in CR, the rest in CR LF.
    mixed.replace("Computer\r\n", "Computer\n").replace("1/1/2000\r\n", "1/1/2000\r");
    QByteArray noFinalEnd = DefaultTableBytes();
    noFinalEnd.chop(2);

    for (const QByteArray& bytes : {lf, cr, mixed, noFinalEnd}) {
        Write(bytes);
        THiScoreTable loaded;
        LoadHiScoreFile(Path(), loaded);
        EXPECT_EQ(loaded, expected) << bytes.left(40).toStdString();
        SaveHiScoreFile(Path(), loaded);  // the next save writes CR LF again
        EXPECT_EQ(Read(), DefaultTableBytes());
    }
}

TEST_F(HiScoreFileTest, LinesPastTheFortiethAreIgnoredAndDropped)
{
    Write(DefaultTableBytes() + "extra\r\nmore\r\n");
    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    THiScoreTable expected;
    expected.Clear();
    EXPECT_EQ(loaded, expected);
    SaveHiScoreFile(Path(), loaded);
    EXPECT_EQ(Read(), DefaultTableBytes());
}

TEST_F(HiScoreFileTest, MissingLinesReadAsEmptyTexts)
{
    Write("Ann\r\nBob\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n500\r\n400");
    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    EXPECT_EQ(loaded.Entry(1), (THiScoreObject{"Ann", "500", "", ""}));
    EXPECT_EQ(loaded.Entry(2), (THiScoreObject{"Bob", "400", "", ""}));
    for (int rank = 3; rank <= 10; ++rank)
        EXPECT_EQ(loaded.Entry(rank), THiScoreObject{}) << "rank " << rank;

    // The table still holds Ann and Bob here, so this also shows that a load replaces old entries.
    // The result is a table of empty texts, not the default one that Clear() makes.
    Write("");
    LoadHiScoreFile(Path(), loaded);
    EXPECT_EQ(loaded, THiScoreTable{});
}

TEST_F(HiScoreFileTest, UnreadableFileIsReportedAndTheTableKept)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));  // a folder in the file's place cannot be read
    // Differs from the default table, so a load that cleared the table before failing would be
    // noticed.
    THiScoreTable table = SampleTable();
    try {
        LoadHiScoreFile(Path(), table);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_TRUE(QString(error.what()).startsWith("Cannot open file HiScores.txt")) << error.what();
    }
    EXPECT_EQ(table, SampleTable());
}

TEST_F(HiScoreFileTest, FileThatCannotBeReplacedIsReportedAndNothingIsLeftBehind)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));
    try {
        SaveHiScoreFile(Path(), SampleTable());
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_TRUE(QString(error.what()).startsWith("Cannot create file HiScores.txt")) << error.what();
    }
    EXPECT_EQ(FilesInDir(), QStringList{HiScoreFileName});
}

TEST_F(HiScoreFileTest, FailedWriteLeavesTheOldFileWhole)
{
    THiScoreTable old;
    old.Clear();
    SaveHiScoreFile(Path(), old);

    // A file size limit makes the write fail half-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The first name
    // line alone takes 19 bytes, so the save must cross 16.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool failed = false;
    try {
        SaveHiScoreFile(Path(), SampleTable());
    } catch (const EFCreateError&) {
        failed = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(Read(), DefaultTableBytes());
    EXPECT_EQ(FilesInDir(), QStringList{HiScoreFileName});  // no half-written temporary file either
}

// ---- Files from elsewhere: other encodings, special files, huge files, full disks ----

TEST_F(HiScoreFileTest, NamesThatAreNotUtf8AreReadInTheWindowsCodePage)
{
    // Each line on its own: a table from a Windows machine, or one with a name added here since.
    const struct {
        QByteArray Line;
        QString Shown;
    } cases[] = {
        {"M\xfcller", QStringLiteral("M\u00fcller")},
        {"\x80uro \x9a\x8a \x85", QStringLiteral("\u20acuro \u0161\u0160 \u2026")},
        {"M\xc3\xbcller", QStringLiteral("M\u00fcller")},  // UTF-8 stays UTF-8
        {"\xc3", QStringLiteral("\u00c3")},                 // a cut UTF-8 sequence is not UTF-8
        {"\x81\x8d\x8f\x90\x9d", QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},  // unassigned: kept
    };
    for (const auto& c : cases) {
        QByteArray bytes = DefaultTableBytes();
        // "Computer" is 8 bytes long, so the line end after it stays and the other lines keep
        // their places.
        bytes.replace(0, 8, c.Line);  // the first name
        Write(bytes);
        THiScoreTable loaded;
        LoadHiScoreFile(Path(), loaded);
        EXPECT_EQ(loaded.Entry(1).Name, c.Shown) << c.Line.toHex().toStdString();
        EXPECT_EQ(loaded.Entry(2).Name, "Computer");
    }
}

TEST_F(HiScoreFileTest, OnlyRegularFilesAreReadAndAnythingElseFailsAtOnce)
{
    // A FIFO would block the open (and then the read) for good; a device could be read for ever.
    const QByteArray path = QFile::encodeName(Path());
    const struct {
        const char* What;
        std::function<bool()> Make;
    } cases[] = {
        {"FIFO", [&] { return mkfifo(path.constData(), 0600) == 0; }},
        {"character device", [&] { return symlink("/dev/null", path.constData()) == 0; }},
        {"socket",
         [&] {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Socket paths have a small fixed size; `>=` keeps room for the ending zero that the
             // cleared struct supplies.
             if (s < 0 || path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
                 return false;
             std::memcpy(address.sun_path, path.constData(), path.size());
             const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             // Closing the descriptor leaves the socket's name in the folder, which is what the
             // load must meet.
             close(s);
             return bound;
         }},
        {"folder", [&] { return QDir(dir.path()).mkdir(HiScoreFileName); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(c.Make());
        THiScoreTable table = SampleTable();
        // Runs on its own thread so that a blocked load can be timed. The future's destructor
        // waits for that thread, so a blocked load has to be released before the loop goes on.
        auto load = std::async(std::launch::async, [&] {
            try {
                LoadHiScoreFile(Path(), table);
                return std::string("no error");
            } catch (const EFOpenError& error) {
                return std::string(error.what());
            }
        });
        if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the blocked open and read go, so the test itself ends.
            const int writer = open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
            load.wait();
            ADD_FAILURE() << "the load blocked";
        } else {
            EXPECT_TRUE(QString::fromStdString(load.get()).startsWith("Cannot open file HiScores.txt"));
            EXPECT_EQ(table, SampleTable());
        }
        // The name must be free for the next case: the first call removes files and links, the
        // second the folder.
        QFile::remove(Path());
        QDir(dir.path()).rmdir(HiScoreFileName);
    }
}

TEST_F(HiScoreFileTest, LongLinesAreCutTo255Characters)
{
    QByteArray bytes = DefaultTableBytes();
    // A million bytes stay below one mebibyte (1,048,576), so the lines after this name are still
    // within the part that is read.
    bytes.replace(0, 8, QByteArray(1000000, 'x'));                     // a 1 MB first name
    bytes.replace(bytes.indexOf("1000\r\n"), 4, QByteArray(300, '7'));  // and a long score
    Write(bytes);
    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    EXPECT_EQ(loaded.Entry(1).Name, QString(255, 'x'));
    EXPECT_EQ(loaded.Entry(1).Score, QString(255, '7'));
    EXPECT_EQ(loaded.Entry(2), (THiScoreObject{"Computer", "900", "1/1/2000", "12:00AM"}));
    EXPECT_EQ(loaded.Entry(10).Time, "12:00AM");
}

TEST_F(HiScoreFileTest, OfAHugeFileOnlyTheFirstMebibyteIsRead)
{
    // A table followed by 50 MB of nothing in particular (a sparse file, so it costs no disk).
    Write(DefaultTableBytes());
    // Extends the file to 52,428,800 bytes; the added part reads as zeros and starts after the
    // fortieth line.
    ASSERT_EQ(truncate(QFile::encodeName(Path()).constData(), 50 << 20), 0);
    // Returns the process's running total of bytes read, or -1 where it is not available; the
    // difference of two calls measures the load.
    auto bytesRead = [] {
        QFile io("/proc/self/io");
        if (!io.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("rchar:"))
                return line.mid(6).trimmed().toLongLong();
        return qint64(-1);
    };
    const qint64 before = bytesRead();
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    // The limit is twice the mebibyte expected, because the counter also includes other reads of
    // the process, such as that of /proc/self/io itself.
    EXPECT_LT(bytesRead() - before, 2 << 20);
    THiScoreTable expected;
    expected.Clear();
    EXPECT_EQ(loaded, expected);
}

TEST_F(HiScoreFileTest, ADiskThatFillsPartWayIsReportedWithTheSystemsReason)
{
    // A file system of a few kilobytes with one page left: a table of long names fills it part-way.
    const QString mountPoint = dir.filePath("small");
    ASSERT_TRUE(QDir(dir.path()).mkdir("small"));
    const QByteArray target = QFile::encodeName(mountPoint);
    if (mount("kelvari-test", target.constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const QString path = mountPoint + "/" + HiScoreFileName;
    THiScoreTable old;
    old.Clear();
    SaveHiScoreFile(path, old);
    {
        QFile filler(mountPoint + "/filler");
        // Unbuffered, so each write reaches the file system and the loop ends when it is really
        // full.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(512, 'f')) == 512) {
        }
        // Cutting 4096 bytes off the filler gives back the one page.
        filler.resize(filler.size() - 4096);
    }
    // Forty texts of 255 characters and their line ends come to 40 × 257 = 10,280 bytes.
    THiScoreTable longTexts;  // 10 kB, more than the page left
    for (int rank = 1; rank <= 10; ++rank) {
        const QString text(255, QChar('a' + rank));
        longTexts.SetEntry(rank, {text, text, text, text});
    }
    // Message, file content and folder list are collected first and checked after the unmount, so
    // a failed check cannot leave the file system mounted.
    std::string message = "no error";
    try {
        SaveHiScoreFile(path, longTexts);
    } catch (const EFCreateError& error) {
        message = error.what();
    }
    QFile file(path);
    const QByteArray left = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QStringList files = QDir(mountPoint).entryList(QDir::Files);
    // Sorting is case-sensitive, which puts "HiScores.txt" before "filler".
    files.sort();
    // `file` may still be open here, which would make a plain unmount fail as busy; MNT_DETACH
    // detaches the file system anyway.
    umount2(target.constData(), MNT_DETACH);

    EXPECT_EQ(message, "Cannot create file HiScores.txt: No space left on device");
    EXPECT_EQ(left, DefaultTableBytes());
    EXPECT_EQ(files, (QStringList{"HiScores.txt", "filler"}));
}

TEST_F(HiScoreFileTest, AFileTooLargeForItsLimitIsReportedWithTheSystemsReason)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Kept for checking after the limit is restored; the text after the colon is the system's own
    // for a write beyond the size limit.
    std::string message = "no error";
    try {
        SaveHiScoreFile(Path(), SampleTable());
    } catch (const EFCreateError& error) {
        message = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Cannot create file HiScores.txt: File too large");
}
