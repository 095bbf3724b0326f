// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreChanges.h"

#include <algorithm>

#include "scores/ScoreErrors.h"

namespace {
// Takes one entry equal to `entry` out of `pool`; false when there is none.
bool TakeOut(std::vector<THiScoreObject>& pool, const THiScoreObject& entry)
{
    const auto found = std::find(pool.begin(), pool.end(), entry);
    if (found == pool.end())
        return false;
    pool.erase(found);
    return true;
}

std::vector<THiScoreObject> EntriesOf(const THiScoreTable& table)
{
    std::vector<THiScoreObject> entries;
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank)
        entries.push_back(table.Entry(rank));
    return entries;
}

THiScoreTable Cleared(const THiScoreTable& now, const THiScoreTable& seen)
{
    THiScoreTable cleared;
    cleared.Clear();
    std::vector<THiScoreObject> unseen = EntriesOf(seen);
    std::vector<THiScoreObject> starting = EntriesOf(cleared);
    for (const THiScoreObject& entry : EntriesOf(now)) {
        if (TakeOut(unseen, entry) || TakeOut(starting, entry))
            continue;  // cleared by the player, or already there as a starting entry
        try {
            cleared.Add(entry, entry.Date, entry.Time);
        } catch (const EConvertError&) {
            // A score that is no number was typed into the file by hand; no game made it.
        }
    }
    return cleared;
}
}  // namespace

THiScoreTable ApplyScoreChanges(THiScoreTable table, const std::vector<TScoreChange>& changes)
{
    for (const TScoreChange& change : changes) {
        if (change.ClearedFrom)
            table = Cleared(table, *change.ClearedFrom);
        if (change.Added)
            table.Add(*change.Added, change.Added->Date, change.Added->Time);
    }
    return table;
}
