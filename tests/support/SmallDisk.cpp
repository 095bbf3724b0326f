// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

// Caps a temporary folder at a few kilobytes by mounting a tmpfs over it, so that writes below
// FilePath() can run out of space. If the mount fails, the errno text goes into why_ and mounted_
// stays false, which also keeps the destructor from unmounting. Fill() is useful only after a
// successful mount.
TSmallDisk::TSmallDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    if (::mount("kelvari-small-disk", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        why_ = QStringLiteral("a small tmpfs cannot be mounted here (%1; mounting needs root)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

TSmallDisk::~TSmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString TSmallDisk::FilePath(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

void TSmallDisk::Fill() const
{
    QFile filler(FilePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // A full disk gives a short count or -1, and either ends the loop. Unbuffered mode makes each
    // result come from the file system itself.
    while (filler.write(block) == block.size()) {
    }
}
