// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

// The text of one line of the high-score file. Lines in UTF-8 are read as UTF-8; any other line is taken
// to be in the Windows code page (1252), as a table written by the game on Windows is, so its names read
// as they were typed. Each line is judged on its own, so a table from Windows with names added here since
// still reads right.
QString DecodeScoreLine(const QByteArray& line);

// A line longer than this is cut to it: the name box takes no more, and a file with lines of megabytes
// must not hold the windows up.
inline constexpr int MaxScoreLineLength = 255;

// The text cut to MaxScoreLineLength characters (never in the middle of a character).
QString CutScoreLine(const QString& text);
