// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Copies of the game that share a high-score file take turns at it: each save holds an advisory lock on
// "<file>.lock" beside the file for as long as it reads, merges and replaces the table. A copy waits for
// another's save at most `waitMs`, then gives up with EFCreateError (its changes stay to be saved later).
class TScoreFileLock {
public:
    static constexpr int DefaultWaitMs = 3000;

    explicit TScoreFileLock(const QString& scoreFile, int waitMs = DefaultWaitMs);
    ~TScoreFileLock();
    TScoreFileLock(const TScoreFileLock&) = delete;
    TScoreFileLock& operator=(const TScoreFileLock&) = delete;

    static QString LockFileFor(const QString& scoreFile) { return scoreFile + QStringLiteral(".lock"); }

private:
    int fd_ = -1;
};
