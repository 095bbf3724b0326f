// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "scores/ScoreFileLock.h"

namespace {
// The file's name, the pattern's fixed part, then six ASCII letters or digits where the pattern has X's.
bool IsOurTemporaryName(const QString& name, const QString& fileName)
{
    const QLatin1String pattern(TemporarySuffixPattern);
    const qsizetype random = pattern.size() - pattern.indexOf(QLatin1String("XXXXXX"));
    const QString fixed = fileName + pattern.first(pattern.size() - random);
    if (name.size() != fileName.size() + pattern.size() || !name.startsWith(fixed))
        return false;
    for (qsizetype i = fixed.size(); i < name.size(); ++i)
        if (!(name[i].isLetterOrNumber() && name[i].unicode() < 128))
            return false;
    return true;
}
}  // namespace

void RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsOurTemporaryName(name, file.fileName()))
            continue;
        // Every save writes its temporary under the lock, which we hold: whatever is there is left over.
        const QByteArray stale = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(stale.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(stale.constData());
    }
}

THiScoreFileLines SaveScoreChanges(const QString& givenPath, const std::vector<TScoreChange>& changes,
                                   const THiScoreTable& whenMissing, QString* ownerNote)
{
    // Through a link, the lock and the temporaries are beside the file it names, where the new file is
    // written: a copy that names the file itself takes turns with this one, and its leftovers are found.
    const QString path = FileASaveReplaces(givenPath);
    const TScoreFileLock lock(path);
    RemoveStaleTemporaries(path);
    struct stat status {};
    const bool exists = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    THiScoreFileLines now;
    if (exists)
        LoadHiScoreFile(path, now.Table, &now);
    else
        now.Table = whenMissing;

    const THiScoreTable merged = ApplyScoreChanges(now.Table, changes);
    if (exists && merged == now.Table)
        return now;  // nothing to write: what this copy changed is there already (or was pushed out)
    const QByteArray bytes = HiScoreFileText(merged, exists ? &now : nullptr);
    ReplaceFileKeepingItsOwner(path, bytes, ownerNote);
    THiScoreFileLines written;
    ReadHiScoreText(bytes, written.Table, &written);
    return written;
}
