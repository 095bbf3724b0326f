// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <vector>

#include "scores/HiScoreFile.h"
#include "scores/ScoreChanges.h"

// Saves a copy's changes into the high-score file as it stands now, so that copies sharing the file never
// lose each other's entries. Under the file's lock (TScoreFileLock): removes temporaries that earlier
// saves left behind (a kill mid-save), reads the file (or takes `whenMissing` when there is none),
// applies the changes (ApplyScoreChanges) and replaces the file with the result — only when the result
// differs from what the file holds, or there was no file. Returns the table the file now holds, with its
// lines as stored. Raises EFOpenError when the file is there but cannot be read (it is then left alone:
// what it holds cannot be merged), EFCreateError when it cannot be written. ownerNote as SaveHiScoreFile.
// When path is a link, all of this happens beside the file it names (FileASaveReplaces).
THiScoreFileLines SaveScoreChanges(const QString& path, const std::vector<TScoreChange>& changes,
                                   const THiScoreTable& whenMissing, QString* ownerNote = nullptr);

// Removes the temporaries earlier saves left beside the file ("HiScores.txt.kelvari-save-XXXXXX", see
// TemporarySuffixPattern); call only while holding its lock.
void RemoveStaleTemporaries(const QString& path);
