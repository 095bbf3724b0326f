// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QTime>

#include "scores/ScoreErrors.h"
#include "scores/ScoreText.h"

namespace {
// One row of the table below: a text, and the number ParseScore must return for it, or nullopt
// where the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<qint32> value;
};

// The rows come in pairs around each limit: 2147483647 is read and 2147483648 refused, -2147483648
// is read and -2147483649 refused. The lowest value is written as -2147483647 - 1 because
// 2147483648 does not fit an int literal. A tab does not count as a leading blank.
const ParseCase parseCases[] = {
    {"1500", 1500},
    {"0", 0},
    {"  42", 42},             // leading blanks are accepted
    {"+7", 7},
    {"-100", -100},
    {" -3", -3},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", qint32(-2147483647 - 1)},
    {"2147483648", std::nullopt},  // one past the 32-bit range
    {"-2147483649", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"12 ", std::nullopt},  // trailing blanks are not
    {"1,000", std::nullopt},
    {"abc", std::nullopt},
    {"12a", std::nullopt},
    {"\t5", std::nullopt},
    {"99999999999999999999", std::nullopt},
};
}  // namespace

TEST(ParseScore, ReadsSignedDecimalTextsOnly)
{
    for (const ParseCase& c : parseCases)
        EXPECT_EQ(ParseScore(QString::fromLatin1(c.text)), c.value) << "text '" << c.text << "'";
}

TEST(StrToInt, NamesTheTextThatIsNoNumber)
{
    EXPECT_EQ(StrToInt(" -25"), -25);
    try {
        StrToInt("12x");
        // Reached only when StrToInt returned normally; FAIL leaves the test, so a missing
        // exception cannot pass unnoticed.
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'12x' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt(""), EConvertError);
}

TEST(StampTexts, FollowTheLocaleOrFallBack)
{
    const QDate date(2024, 3, 5);
    const QTime afternoon(15, 4, 5);
    const QTime morning(9, 7, 0);
    const QTime midnight(0, 30, 59);

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DateStampText(date, us), "3/5/24");
    EXPECT_EQ(TimeStampText(afternoon, us), "3:04:05 PM");
    EXPECT_EQ(TimeStampText(morning, us), "9:07:00 AM");
    // Hour 0 reads as 12 on a 12-hour clock, so 0:30:59 becomes 12:30:59 AM.
    EXPECT_EQ(TimeStampText(midnight, us), "12:30:59 AM");

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(TimeStampText(morning, german), "09:07:00");  // a padded 24-hour clock
    EXPECT_EQ(TimeStampText(afternoon, german), "15:04:05");
    // The German date is compared with Qt's own short format, so the test does not depend on one
    // edition of the locale data.
    EXPECT_EQ(DateStampText(date, german), german.toString(date, QLocale::ShortFormat));

    // A locale that puts its marker first keeps it first.
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Checked only where the locale data really puts the marker first; elsewhere the expected text
    // would not apply.
    if (korean.timeFormat(QLocale::ShortFormat).startsWith("AP", Qt::CaseInsensitive))
        EXPECT_EQ(TimeStampText(afternoon, korean), korean.pmText() + " 3:04:05");

    // Without locale settings the date is written month/day/two-digit year.
    EXPECT_EQ(DateStampText(date, QLocale::c()), "3/5/24");
}
