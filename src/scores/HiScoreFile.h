#pragma once
#include <QByteArray>
#include <QString>

#include "scores/HiScoreTable.h"

// The high-score file: 40 lines, each ended by CR LF, stored column by column — the ten names of ranks 1
// to 10, then the ten scores, the ten dates and the ten times. Text is in the system's 8-bit encoding.
inline const QString HiScoreFileName = QStringLiteral("HiScores.txt");

// The file's bytes for a table.
QByteArray HiScoreFileText(const THiScoreTable& table);

// Fills the table from a file's bytes. CR LF, a lone CR and a lone LF each end a line; line n becomes the
// field that the layout gives it, lines past the fortieth are ignored, and a line the file lacks reads as
// an empty text. No line is checked.
void ReadHiScoreText(const QByteArray& text, THiScoreTable& table);

// Loads the file at path into the table; raises EFOpenError "Cannot open file <name>" when it cannot be
// read, leaving the table as it was.
void LoadHiScoreFile(const QString& path, THiScoreTable& table);

// Replaces the file at path with the table. The new file is written beside the old one and renamed over
// it only when complete, so a full disk or a crash never leaves a truncated table behind; raises
// EFCreateError "Cannot create file <name>" when that fails, leaving the old file as it was.
void SaveHiScoreFile(const QString& path, const THiScoreTable& table);
