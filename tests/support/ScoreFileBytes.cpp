// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScoreFileBytes.h"

namespace {
// Builds a ten-row score table column by column, all names first, then scores, dates and times;
// the two public functions choose the first name and the top score.
QByteArray TableBytes(const QByteArray& firstName, int firstScore)
{
    QByteArray bytes = firstName + "\r\n";
    for (int i = 1; i < 10; ++i)
        bytes += "Computer\r\n";
    // Each row is 100 lower: from 1000 down to 100.
    for (int i = 0; i < 10; ++i)
        bytes += QByteArray::number(firstScore - i * 100) + "\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "1/1/2000\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "12:00AM\r\n";
    return bytes;
}
}  // namespace

QByteArray DefaultTableBytes(const QByteArray& firstName)
{
    return TableBytes(firstName, 1000);
}

QByteArray ComputerTableBytes(int firstScore)
{
    return TableBytes("Computer", firstScore);
}
