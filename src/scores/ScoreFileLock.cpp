// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreFileLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/files/FileHead.h"
#include "scores/ScoreErrors.h"
#include "scores/ScoreErrors.h"

namespace {
// The lock file is made with the score file's owner and group where it may be, so that a run as root
// leaves a lock file the player can still open.
void GiveTheScoreFilesOwner(int fd, const QString& scoreFile)
{
    struct stat owner {};
    if (::stat(QFile::encodeName(scoreFile).constData(), &owner) == 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, owner.st_uid, owner.st_gid);
    }
}
}  // namespace

TScoreFileLock::TScoreFileLock(const QString& scoreFile, int waitMs)
{
    const QByteArray path = QFile::encodeName(LockFileFor(scoreFile));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd_ >= 0)
        GiveTheScoreFilesOwner(fd_, scoreFile);
    else if (errno == EEXIST)
        // A lock file of another user (or one that may not be written) still serves: flock needs no write
        // access.
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd_ < 0)
        throw EFCreateError(FolderErrorText(scoreFile, SystemErrorText(errno)));

    QElapsedTimer waited;
    waited.start();
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || waited.elapsed() >= waitMs) {
            ::close(fd_);
            throw EFCreateError(error == EWOULDBLOCK
                                    ? FileErrorText("Cannot create file", scoreFile,
                                                    QStringLiteral("another copy of the game kept %1 locked for %2 s")
                                                        .arg(QFileInfo(LockFileFor(scoreFile)).fileName())
                                                        .arg(waitMs / 1000.0))
                                    : FolderErrorText(scoreFile, SystemErrorText(error)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TScoreFileLock::~TScoreFileLock()
{
    ::close(fd_);  // lets the lock go
}
