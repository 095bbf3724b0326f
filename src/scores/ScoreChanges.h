// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <vector>

#include "scores/HiScoreTable.h"

// One change a copy of the game made to the table: a new entry (already stamped with its date and
// time), or the table cleared, together with the table as the player saw it when the clearing was
// confirmed.
struct TScoreChange {
    std::optional<THiScoreObject> Added;
    std::optional<THiScoreTable> ClearedFrom;

    static TScoreChange Add(const THiScoreObject& entry) { return {entry, std::nullopt}; }
    static TScoreChange Clear(const THiScoreTable& seen) { return {std::nullopt, seen}; }
};

// Several copies of the game may share one file, so a copy writes only what it changed, applied to the
// table as the file holds it now, in the order the changes were made:
// - a new entry goes in by the table's own rule (in front of the first lower score);
// - a clearing puts the starting table in place and then enters, by the same rule, every entry the file
//   holds that the clearing player did not see (another copy's entries made since), as if they had been
//   made after the clearing. Entries equal to a starting entry are not entered twice.
// So an entry of another copy leaves the table only the way any entry does: pushed off the bottom.
THiScoreTable ApplyScoreChanges(THiScoreTable table, const std::vector<TScoreChange>& changes);
