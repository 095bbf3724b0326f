#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "scores/HiScoreFile.h"
#include "scores/ScoreErrors.h"

namespace {
QByteArray DefaultFileBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += "Computer\r\n";
    for (int i = 10; i >= 1; --i)
        bytes += QByteArray::number(i * 100) + "\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "1/1/2000\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "12:00AM\r\n";
    return bytes;
}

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
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path() const { return dir.filePath(HiScoreFileName); }

    void Write(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};
}  // namespace

TEST_F(HiScoreFileTest, DefaultTableIsFortyLinesEndedByCrLf)
{
    THiScoreTable table;
    table.Clear();
    SaveHiScoreFile(Path(), table);
    EXPECT_EQ(Read(), DefaultFileBytes());
}

TEST_F(HiScoreFileTest, SaveAndLoadRoundTripByteForByte)
{
    const THiScoreTable table = SampleTable();
    SaveHiScoreFile(Path(), table);
    const QByteArray saved = Read();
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
    QByteArray lf = DefaultFileBytes(), cr = DefaultFileBytes(), mixed = DefaultFileBytes();
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    mixed.replace("Computer\r\n", "Computer\n").replace("1/1/2000\r\n", "1/1/2000\r");
    QByteArray noFinalEnd = DefaultFileBytes();
    noFinalEnd.chop(2);

    for (const QByteArray& bytes : {lf, cr, mixed, noFinalEnd}) {
        Write(bytes);
        THiScoreTable loaded;
        LoadHiScoreFile(Path(), loaded);
        EXPECT_EQ(loaded, expected) << bytes.left(40).toStdString();
        SaveHiScoreFile(Path(), loaded);  // the next save writes CR LF again
        EXPECT_EQ(Read(), DefaultFileBytes());
    }
}

TEST_F(HiScoreFileTest, LinesPastTheFortiethAreIgnoredAndDropped)
{
    Write(DefaultFileBytes() + "extra\r\nmore\r\n");
    THiScoreTable loaded;
    LoadHiScoreFile(Path(), loaded);
    THiScoreTable expected;
    expected.Clear();
    EXPECT_EQ(loaded, expected);
    SaveHiScoreFile(Path(), loaded);
    EXPECT_EQ(Read(), DefaultFileBytes());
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

    Write("");
    LoadHiScoreFile(Path(), loaded);
    EXPECT_EQ(loaded, THiScoreTable{});
}

TEST_F(HiScoreFileTest, UnreadableFileIsReportedAndTheTableKept)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));  // a folder in the file's place cannot be read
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
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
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
    EXPECT_EQ(Read(), DefaultFileBytes());
    EXPECT_EQ(FilesInDir(), QStringList{HiScoreFileName});  // no half-written temporary file either
}
