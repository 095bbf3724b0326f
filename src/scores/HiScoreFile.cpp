// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/HiScoreFile.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileHead.h"
#include "scores/ScoreErrors.h"
#include "scores/ScoreFileEncoding.h"

namespace {
constexpr int LineCount = 4 * THiScoreTable::RankCount;

// The first 40 lines; CR LF, a lone CR and a lone LF each end a line.
QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size() && lines.size() < LineCount; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size() && lines.size() < LineCount)
        lines.append(bytes.mid(start));  // a last line without its line end
    return lines;
}

// Writes all of bytes, or returns the system's error number: a write cut short by a full disk is carried
// on until the system says why it cannot go on.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += n;
    }
    return 0;
}

QString UserName(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString GroupName(gid_t gid)
{
    const group* found = ::getgrgid(gid);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

// The new file takes the old one's owner, group and mode (owner first: changing it clears the set-id
// bits), so that a save by another user, root above all, does not take the player's file away. Returns
// what could not be kept, in words, or nothing.
QString KeepOwnerAndMode(int fd, const struct stat& old, const QString& path)
{
    QStringList lost;
    struct stat now {};
    ::fstat(fd, &now);
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            const QString reason = SystemErrorText(errno);
            // Not our file to give away: keep at least the group where we may.
            if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
                now.st_gid = old.st_gid;
            if (now.st_uid != old.st_uid)
                lost << QStringLiteral("its owner %1 (it now belongs to %2: %3)")
                            .arg(UserName(old.st_uid), UserName(now.st_uid), reason);
            if (now.st_gid != old.st_gid)
                lost << QStringLiteral("its group %1 (%2)").arg(GroupName(old.st_gid), reason);
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        lost << QStringLiteral("its mode %1 (%2)").arg(old.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(SystemErrorText(errno));
    if (lost.isEmpty())
        return {};
    return QStringLiteral("%1 was saved, but could not keep %2").arg(QFileInfo(path).fileName(), lost.join(QStringLiteral(" or ")));
}

// A file made anew gets the mode any new file of this user gets (the temporary file is private).
QString SetNewFileMode(int fd)
{
    // Read and put back at once; the game's other threads make no files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return QStringLiteral("the new file's mode could not be set: ") + SystemErrorText(errno);
    return {};
}
}  // namespace

QByteArray HiScoreFileText(const THiScoreTable& table, const THiScoreFileLines* asRead)
{
    const bool unchanged = asRead && asRead->Table == table;
    QByteArray text;
    int line = 0;
    for (QString THiScoreObject::*field :
         {&THiScoreObject::Name, &THiScoreObject::Score, &THiScoreObject::Date, &THiScoreObject::Time}) {
        for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank, ++line) {
            text += unchanged ? asRead->Lines[line] : (table.Entry(rank).*field).toUtf8();
            text += "\r\n";
        }
    }
    return text;
}

void ReadHiScoreText(const QByteArray& bytes, THiScoreTable& table, THiScoreFileLines* asRead)
{
    const QList<QByteArray> lines = SplitLines(bytes);
    std::array<QString, LineCount> texts;
    std::array<QByteArray, LineCount> kept;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = DecodeScoreLine(lines[i]);
        texts[i] = CutScoreLine(text);
        // A line that was cut is no longer what the file held; it is written back in UTF-8.
        kept[i] = texts[i].size() == text.size() ? lines[i] : texts[i].toUtf8();
    }
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const int i = rank - 1;
        table.SetEntry(rank, {texts[i], texts[10 + i], texts[20 + i], texts[30 + i]});
    }
    if (asRead) {
        asRead->Table = table;
        asRead->Lines = kept;
    }
}

void LoadHiScoreFile(const QString& path, THiScoreTable& table, THiScoreFileLines* asRead)
{
    QByteArray bytes;
    QString reason;
    if (!ReadFileHead(path, MaxHiScoreFileRead, bytes, reason))
        throw EFOpenError(FileErrorText("Cannot open file", path, reason));
    ReadHiScoreText(bytes, table, asRead);
}

void SaveHiScoreFile(const QString& path, const THiScoreTable& table, const THiScoreFileLines* asRead,
                     QString* ownerNote)
{
    ReplaceFileKeepingItsOwner(path, HiScoreFileText(table, asRead), ownerNote);
}

QString FileASaveReplaces(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = ::realpath(name.constData(), nullptr);
    if (!resolved)
        return path;  // a link to nothing: the save puts a file in its place
    const QString target = QFile::decodeName(resolved);
    std::free(resolved);
    return target;
}

void ReplaceFileKeepingItsOwner(const QString& path, const QByteArray& bytes, QString* ownerNote)
{
    const QByteArray target = QFile::encodeName(FileASaveReplaces(path));
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);

    QByteArray temporary = target + TemporarySuffixPattern;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError(FolderErrorText(path, SystemErrorText(errno)));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        throw EFCreateError(FileErrorText("Cannot create file", path, SystemErrorText(error)));
    };
    // Written straight to the descriptor, so a write cut short by a full disk gets the system's reason.
    if (const int error = WriteAll(fd, bytes))
        fail(error);
    const QString note = existed ? KeepOwnerAndMode(fd, old, path) : SetNewFileMode(fd);
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw EFCreateError(FileErrorText("Cannot create file", path, SystemErrorText(error)));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw EFCreateError(FileErrorText("Cannot create file", path, SystemErrorText(error)));
    }
    if (ownerNote)
        *ownerNote = note;
}
