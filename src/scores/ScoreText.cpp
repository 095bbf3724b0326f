// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreText.h"

#include <limits>

#include "scores/ScoreErrors.h"

// Converts score texts to numbers and dates and times to stamp texts. One parser holds the rules
// for a valid score and reports a bad text as an empty result; the raising variant calls it and
// only turns that empty result into an exception. The stamp functions take the locale as an
// argument, so nothing here keeps state or depends on call order.
std::optional<qint32> ParseScore(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Catches an empty text, blanks alone and a lone sign; without it they would all read as 0.
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the lowest 32-bit value still fits.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    // Holds the magnitude; the sign is applied at the end. "-2147483648" just reaches its limit of
    // 2147483648, while "2147483648" passes 2147483647 and is refused. Checking after each digit
    // keeps long texts from overflowing the 64 bits.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

qint32 StrToInt(const QString& text)
{
    if (const auto value = ParseScore(text))
        return *value;
    throw EConvertError(("'" + text + "' is not a valid integer value").toLocal8Bit().toStdString());
}

QString DateStampText(const QDate& date, const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return date.toString(QStringLiteral("M/d/yy"));
    return locale.toString(date, QLocale::ShortFormat);
}

QString TimeStampText(const QTime& time, const QLocale& locale)
{
    // The locale's short time format tells whether it pads the hour, uses a 12-hour clock and where it
    // puts the AM/PM marker; the seconds are always written.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const bool twelveHour = format.contains(QLatin1String("ap"), Qt::CaseInsensitive);
    const bool padHour = format.contains(QLatin1String("hh"), Qt::CaseInsensitive);
    const qsizetype hourAt = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // "h:mm AP" has the marker at 5 and the hour at 0, so the marker goes last; "AP h:mm" has them
    // at 0 and 3, so it goes first.
    const bool markerFirst = twelveHour && format.indexOf(QLatin1String("ap"), 0, Qt::CaseInsensitive) < hourAt;

    int hour = time.hour();
    if (twelveHour) {
        // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    QString clock = padHour ? QString::asprintf("%02d", hour) : QString::number(hour);
    clock += QString::asprintf(":%02d:%02d", time.minute(), time.second());
    if (!twelveHour)
        return clock;
    // Asks the time itself, because the folded hour no longer tells morning from afternoon.
    const QString marker = time.hour() < 12 ? locale.amText() : locale.pmText();
    return markerFirst ? marker + ' ' + clock : clock + ' ' + marker;
}
