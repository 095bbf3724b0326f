// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

// The bytes of the table that a first start writes, in the file's CRLF lines: ten names, the scores
// 1000 down to 100, the dates and the times. The first name may be another one.
QByteArray DefaultTableBytes(const QByteArray& firstName = "Computer");

// The same table with the scores `firstScore` down by 100 a place, which may end below zero (a game of
// 0 points then earns a place).
QByteArray ComputerTableBytes(int firstScore);
