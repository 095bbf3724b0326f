// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/FileHead.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace {
// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};
}  // namespace

QString SystemErrorText(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

int OpenRegularFile(const QString& path, qint64& size, QString& reason)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for good. The type is checked
    // on the open descriptor, so nothing can be swapped in between the check and the read.
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        reason = SystemErrorText(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        reason = SystemErrorText(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = QStringLiteral("Not a regular file");
        return -1;
    }
    size = std::max<qint64>(status.st_size, 0);
    return file.release();
}

bool ReadFileHead(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& reason)
{
    qint64 size = 0;
    const Descriptor file(OpenRegularFile(path, size, reason));
    if (file.get() < 0)
        return false;
    QByteArray head(static_cast<qsizetype>(std::min<qint64>(maxBytes, size)), '\0');
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(file.get(), head.data() + got, static_cast<size_t>(head.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = SystemErrorText(errno);
            return false;
        }
        if (n == 0)
            break;  // the file shrank since fstat
        got += n;
    }
    head.truncate(got);
    bytes = head;
    return true;
}
