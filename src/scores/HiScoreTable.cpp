// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/HiScoreTable.h"

#include <stdexcept>

#include "scores/ScoreText.h"

namespace {
// An entry is one line of the file per field: a line break typed into a name would shift every line
// after it, so it is stored as a blank.
QString SingleLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
}  // namespace

const THiScoreObject& THiScoreTable::Entry(int rank) const
{
    if (rank < 1 || rank > RankCount)
        throw std::out_of_range("High-score rank " + std::to_string(rank) + " is not between 1 and 10");
    return entries_[rank - 1];
}

void THiScoreTable::SetEntry(int rank, const THiScoreObject& entry)
{
    Entry(rank);  // checks the rank
    entries_[rank - 1] = entry;
}

void THiScoreTable::Clear()
{
    for (int rank = 1; rank <= RankCount; ++rank)
        entries_[rank - 1] = {QStringLiteral("Computer"), QString::number((11 - rank) * 100),
                              QStringLiteral("1/1/2000"), QStringLiteral("12:00AM")};
}

qint32 THiScoreTable::TableScore(int rank) const
{
    return ParseScore(Entry(rank).Score).value_or(0);
}

bool THiScoreTable::IsHighScore(const THiScoreObject& entry) const
{
    return TableScore(RankCount) < StrToInt(entry.Score);
}

int THiScoreTable::RankOf(qint32 score) const
{
    int rank = RankCount;
    for (int r = 1; r < RankCount; ++r) {
        if (TableScore(r) < score) {
            rank = r;
            break;
        }
    }
    return TableScore(RankCount) < score ? rank : 0;
}

int THiScoreTable::Add(const THiScoreObject& entry, const QString& date, const QString& time)
{
    const qint32 score = StrToInt(entry.Score);
    for (int rank = 1; rank <= RankCount; ++rank) {
        if (TableScore(rank) < score) {
            for (int below = RankCount; below > rank; --below)
                entries_[below - 1] = entries_[below - 2];
            entries_[rank - 1] = {SingleLine(entry.Name), entry.Score, date, time};
            return rank;
        }
    }
    return 0;
}
