// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// Reads a score text as a 32-bit signed decimal number: leading blanks and a sign are accepted, anything
// else (an empty text, letters, trailing blanks, a number out of range) is not.
std::optional<qint32> ParseScore(const QString& text);

// The same, raising EConvertError "'<text>' is not a valid integer value" for a text that is no number.
qint32 StrToInt(const QString& text);

// The date and time texts stamped on a new entry: the locale's short date ("M/d/yy" when the locale has
// no date settings of its own), and the long time "h:mm:ss" with the hour padded when the locale pads it
// and the locale's AM/PM text, one blank apart, on a 12-hour clock.
QString DateStampText(const QDate& date, const QLocale& locale);
QString TimeStampText(const QTime& time, const QLocale& locale);
