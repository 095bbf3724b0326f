// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScoreFileBytes.h"

QByteArray DefaultTableBytes(const QByteArray& firstName)
{
    QByteArray bytes = firstName + "\r\n";
    for (int i = 1; i < 10; ++i)
        bytes += "Computer\r\n";
    for (int i = 10; i >= 1; --i)
        bytes += QByteArray::number(i * 100) + "\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "1/1/2000\r\n";
    for (int i = 0; i < 10; ++i)
        bytes += "12:00AM\r\n";
    return bytes;
}
