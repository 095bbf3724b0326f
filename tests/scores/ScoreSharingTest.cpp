// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the game sharing one high-score file: each saves only what it changed, merged into the file
// as it stands, under the file's lock; a kill mid-save leaves nothing that lasts; a save by another user
// keeps the file the player's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "scores/HiScoreFile.h"
#include "scores/ScoreChanges.h"
#include "scores/ScoreErrors.h"
#include "scores/ScoreFileLock.h"
#include "scores/ScoreFileSave.h"

namespace {
THiScoreObject Entry(const char* name, const char* score)
{
    return {name, score, "3/5/24", "3:04:05 PM"};
}

THiScoreTable Defaults()
{
    THiScoreTable table;
    table.Clear();
    return table;
}

THiScoreTable With(std::initializer_list<THiScoreObject> entries, THiScoreTable table = Defaults())
{
    for (const THiScoreObject& entry : entries)
        table.Add(entry, entry.Date, entry.Time);
    return table;
}

QStringList Names(const THiScoreTable& table)
{
    QStringList names;
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank)
        names << table.Entry(rank).Name + '=' + table.Entry(rank).Score;
    return names;
}
}  // namespace

// What two copies' changes make of one table, case by case.
TEST(ScoreChanges, AnotherCopysEntriesAreNeverDroppedByAMerge)
{
    const THiScoreObject ann = Entry("Ann", "1500"), bob = Entry("Bob", "650"), cy = Entry("Cy", "420");
    const struct {
        const char* What;
        THiScoreTable InFile;                // as the other copy left it
        std::vector<TScoreChange> ThisCopy;  // this copy's changes, made on the table it read earlier
        THiScoreTable Expected;
    } cases[] = {
        {"two new entries", With({ann}), {TScoreChange::Add(bob)}, With({ann, bob})},
        {"a clearing keeps the entry it never saw", With({ann}), {TScoreChange::Clear(Defaults())}, With({ann})},
        {"a clearing clears what it saw, not what came since", With({bob, ann}), {TScoreChange::Clear(With({bob}))},
         With({ann})},
        {"two clearings leave the starting table once", Defaults(), {TScoreChange::Clear(With({bob}))}, Defaults()},
        {"cleared, then a new entry", With({ann}), {TScoreChange::Clear(Defaults()), TScoreChange::Add(cy)},
         With({ann, cy})},
        {"an entry the table already pushed out stays out", With({Entry("A", "5000"), Entry("B", "5000"),
                                                                  Entry("C", "5000"), Entry("D", "5000"),
                                                                  Entry("E", "5000"), Entry("F", "5000"),
                                                                  Entry("G", "5000"), Entry("H", "5000"),
                                                                  Entry("I", "5000"), Entry("J", "5000")}),
         {TScoreChange::Add(cy)},
         With({Entry("A", "5000"), Entry("B", "5000"), Entry("C", "5000"), Entry("D", "5000"), Entry("E", "5000"),
               Entry("F", "5000"), Entry("G", "5000"), Entry("H", "5000"), Entry("I", "5000"), Entry("J", "5000")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Names(ApplyScoreChanges(c.InFile, c.ThisCopy)), Names(c.Expected));
        EXPECT_EQ(ApplyScoreChanges(c.InFile, c.ThisCopy), c.Expected);
    }
}

class ScoreSharing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path() const { return dir.filePath(HiScoreFileName); }

    THiScoreTable InFile() const
    {
        THiScoreTable table;
        LoadHiScoreFile(Path(), table);
        return table;
    }

    struct stat Status() const
    {
        struct stat status {};
        ::stat(QFile::encodeName(Path()).constData(), &status);
        return status;
    }

    QStringList Files() const
    {
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        return files;
    }

    QTemporaryDir dir;
};

TEST_F(ScoreSharing, ASaveThatChangesNothingWritesNothing)
{
    SaveHiScoreFile(Path(), With({Entry("Ann", "1500")}));
    const struct stat before = Status();
    // Its entry is already there (the same change saved by this copy before), or pushed out.
    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Low", "50"))}, Defaults());
    const struct stat after = Status();
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(InFile(), With({Entry("Ann", "1500")}));
}

TEST_F(ScoreSharing, ASaveWaitsForAnotherCopysSaveAndGivesUpAfterABoundedWait)
{
    SaveHiScoreFile(Path(), Defaults());
    const int other = ::open(QFile::encodeName(TScoreFileLock::LockFileFor(Path())).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);  // another copy in the middle of its save

    std::string message = "no error";
    const auto started = std::chrono::steady_clock::now();
    try {
        TScoreFileLock lock(Path(), 200);
    } catch (const EFCreateError& error) {
        message = error.what();
    }
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_EQ(message, "Cannot create file HiScores.txt: another copy of the game kept HiScores.txt.lock locked for 0.2 s");

    // Let go a moment later: the waiting save goes on and is written.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::close(other);
    });
    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Ann", "1500"))}, Defaults());
    release.join();
    EXPECT_EQ(InFile(), With({Entry("Ann", "1500")}));
}

// A kill during a save leaves its temporary beside the file; the next save removes it, and only what is
// unmistakably one: a player's own copy beside the table stays, whatever its name.
TEST_F(ScoreSharing, TemporariesLeftByAKilledSaveAreRemovedAtTheNextSave)
{
    SaveHiScoreFile(Path(), Defaults());
    const auto temporary = [](const char* six) {
        return QString(HiScoreFileName + QLatin1String(TemporarySuffixPattern)).replace(QLatin1String("XXXXXX"), six);
    };
    for (const QString& name : {temporary("a1B2c3"), temporary("Zz9999")}) {
        QFile leftover(dir.filePath(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("Computer\r\n");  // cut off half-way
    }
    // Not ours: a player's copies, a name outside the pattern, and a folder.
    const QStringList others{"HiScores.txt.backup", "HiScores.txt.before", "HiScores.txt.bak", temporary("1234567")};
    for (const QString& name : others) {
        QFile other(dir.filePath(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(temporary("ABCDEF")));

    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Ann", "1500"))}, Defaults());
    QStringList expected = others + QStringList{"HiScores.txt", "HiScores.txt.lock"};
    expected.sort();
    EXPECT_EQ(Files().join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_TRUE(QFileInfo(dir.filePath(temporary("ABCDEF"))).isDir());
}

// A score file that is a link to a file elsewhere (a synced folder, say): the new file and its temporary
// are written beside the file the link names, so that is where leftovers are looked for, under a lock
// beside it that a copy naming that file directly takes too.
TEST_F(ScoreSharing, ThroughALinkTheLeftoversBesideTheLinkedFileAreRemoved)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("synced"));
    const QString real = dir.filePath("synced/kelvari-scores.txt");
    SaveHiScoreFile(real, Defaults());
    ASSERT_TRUE(QFile::link(real, Path()));
    {
        QFile leftover(real + QString::fromLatin1(TemporarySuffixPattern).replace("XXXXXX", "q7W2e9"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("Computer\r\n");
    }

    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Ann", "1500"))}, Defaults());
    QStringList besideTheFile = QDir(dir.filePath("synced")).entryList(QDir::Files | QDir::Hidden);
    besideTheFile.sort();
    EXPECT_EQ(besideTheFile.join(' ').toStdString(), "kelvari-scores.txt kelvari-scores.txt.lock");
    EXPECT_TRUE(QFileInfo(Path()).isSymLink()) << "the link was replaced";
    EXPECT_EQ(InFile(), With({Entry("Ann", "1500")}));

    // A copy that holds the linked file's lock is waited for.
    const int other = ::open(QFile::encodeName(TScoreFileLock::LockFileFor(real)).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(other);
    });
    const auto started = std::chrono::steady_clock::now();
    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Bob", "1400"))}, Defaults());
    const auto waited = std::chrono::steady_clock::now() - started;
    release.join();
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_EQ(InFile(), With({Entry("Ann", "1500"), Entry("Bob", "1400")}));
}

TEST_F(ScoreSharing, AReadOnlyFolderIsNamedWithTheSystemsReason)
{
    const QString mountPoint = dir.filePath("ro");
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    const QByteArray target = QFile::encodeName(mountPoint);
    if (::mount("kelvari-test", target.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    const QString path = mountPoint + "/" + HiScoreFileName;
    SaveHiScoreFile(path, Defaults());
    ASSERT_EQ(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    std::string message = "no error";
    try {
        SaveScoreChanges(path, {TScoreChange::Add(Entry("Ann", "1500"))}, Defaults());
    } catch (const EFCreateError& error) {
        message = error.what();
    }
    ::umount2(target.constData(), MNT_DETACH);
    EXPECT_EQ(message, "Cannot create file HiScores.txt in " + mountPoint.toStdString() + ": Read-only file system");
}

TEST_F(ScoreSharing, ADeletedFolderIsNamedAsGone)
{
    const QString gone = dir.filePath("gone");
    ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
    const QString path = gone + "/" + HiScoreFileName;
    SaveHiScoreFile(path, Defaults());
    ASSERT_TRUE(QDir(gone).removeRecursively());
    std::string message = "no error";
    try {
        SaveScoreChanges(path, {TScoreChange::Add(Entry("Ann", "1500"))}, Defaults());
    } catch (const EFCreateError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "Cannot create file HiScores.txt in " + gone.toStdString() + ": No such file or directory");
}

// A run as root in a player's folder must leave the player's file the player's.
TEST_F(ScoreSharing, ASaveByRootKeepsThePlayersOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to save as another user than the file's owner";
    const struct passwd* player = ::getpwnam("nobody");
    if (!player)
        GTEST_SKIP() << "no user 'nobody' to own the file";
    // The player's folder and file, made by the player.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), player->pw_uid, player->pw_gid), 0);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const auto asPlayer = [&](const QString& command) {
        return QProcess::execute("runuser", {"-u", "nobody", "--", "sh", "-c", command});
    };
    THiScoreTable start;
    start.Clear();
    QTemporaryDir source;
    SaveHiScoreFile(source.filePath("t"), start);
    ::chmod(QFile::encodeName(source.path()).constData(), 0755);
    ::chmod(QFile::encodeName(source.filePath("t")).constData(), 0644);
    ASSERT_EQ(asPlayer("umask 027 && cat '" + source.filePath("t") + "' > '" + Path() + "'"), 0);
    const struct stat before = Status();
    ASSERT_EQ(before.st_uid, player->pw_uid);
    ASSERT_EQ(before.st_mode & 0777, 0640u);

    QString note;
    SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Root", "1500"))}, Defaults(), &note);
    const struct stat after = Status();
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    EXPECT_EQ(InFile().Entry(1).Name, "Root");

    // The player saves again afterwards: the lock file and the table are still theirs to use.
    EXPECT_EQ(asPlayer("flock -w 2 '" + TScoreFileLock::LockFileFor(Path()) + "' true"), 0);
    EXPECT_EQ(asPlayer("test -w '" + Path() + "'"), 0);
}

// Where the owner cannot be kept (a player saving over another player's file in a shared folder), the
// save says so.
TEST_F(ScoreSharing, AnOwnerThatCannotBeKeptIsSaidSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const struct passwd* player = ::getpwnam("nobody");
    if (!player)
        GTEST_SKIP() << "no user 'nobody'";
    SaveHiScoreFile(Path(), Defaults());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    ::chown(QFile::encodeName(Path()).constData(), 0, 0);
    // The real program, as the other user, would need a display; the save itself runs in a child
    // process of this test that takes the other user's ids first.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(player->pw_gid) != 0 || ::setuid(player->pw_uid) != 0)
            ::_exit(3);
        QString note;
        try {
            SaveScoreChanges(Path(), {TScoreChange::Add(Entry("Nob", "1500"))}, Defaults(), &note);
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(note.contains("could not keep its owner root") ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
