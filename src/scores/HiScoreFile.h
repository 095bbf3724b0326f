// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <array>

#include "scores/HiScoreTable.h"

// The high-score file: 40 lines, each ended by CR LF, stored column by column — the ten names of ranks 1
// to 10, then the ten scores, the ten dates and the ten times. Names are read as UTF-8 when a line is
// UTF-8 and in the Windows code page otherwise; new text is written as UTF-8.
inline const QString HiScoreFileName = QStringLiteral("HiScores.txt");

// The most of the file that is read: 40 lines of the longest kept length, in any encoding, fit many times
// over. The rest of a bigger file is never read, so a huge file costs no more time than a normal one.
inline constexpr qint64 MaxHiScoreFileRead = 1 << 20;

// A table as it was read, with the bytes each of its 40 lines had in the file: a table saved unchanged
// is written back byte for byte, whatever encoding its names were in.
struct THiScoreFileLines {
    THiScoreTable Table;
    std::array<QByteArray, 4 * THiScoreTable::RankCount> Lines;
};

// The file's bytes for a table: the lines as read when the table is still the one read, otherwise UTF-8.
QByteArray HiScoreFileText(const THiScoreTable& table, const THiScoreFileLines* asRead = nullptr);

// Fills the table from a file's bytes. CR LF, a lone CR and a lone LF each end a line; line n becomes the
// field that the layout gives it, lines past the fortieth are ignored, a line the file lacks reads as
// an empty text, and a line longer than 255 characters is cut. No line is otherwise checked.
void ReadHiScoreText(const QByteArray& text, THiScoreTable& table, THiScoreFileLines* asRead = nullptr);

// Loads the file at path into the table; raises EFOpenError "Cannot open file <name>: <reason>" when it
// cannot be read (anything but a regular file included), leaving the table as it was.
void LoadHiScoreFile(const QString& path, THiScoreTable& table, THiScoreFileLines* asRead = nullptr);

// The temporary a save writes before renaming it over the file: "HiScores.txt.kelvari-save-XXXXXX", the
// X's six letters or digits. The name says whose it is, so a later save can remove one a kill left behind
// without taking a player's own "HiScores.txt.backup" for one.
inline constexpr char TemporarySuffixPattern[] = ".kelvari-save-XXXXXX";

// Replaces the file at path with the table. The new file is written beside the old one and renamed over
// it only when complete, so a full disk or a crash never leaves a truncated table behind; raises
// EFCreateError "Cannot create file <name>: <reason>" when that fails, leaving the old file as it was.
// The new file keeps the old one's owner, group and mode where the program may give them; what could
// not be kept is told in ownerNote (empty when all was kept).
void SaveHiScoreFile(const QString& path, const THiScoreTable& table, const THiScoreFileLines* asRead = nullptr,
                     QString* ownerNote = nullptr);

// The same for any bytes.
void ReplaceFileKeepingItsOwner(const QString& path, const QByteArray& bytes, QString* ownerNote = nullptr);

// The file a save at path replaces: the file a link there names (the link stays), otherwise path itself.
QString FileASaveReplaces(const QString& path);
