// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <array>

#include "scores/HiScoreObject.h"

// The ten-place high-score table, rank 1 best. It always holds exactly ten entries; before anything is
// loaded all their texts are empty. New entries keep the scores in order, but a table edited by hand may
// be out of order and nothing here sorts it.
class THiScoreTable {
public:
    static constexpr int RankCount = 10;

    // The entry at a rank from 1 to 10 (std::out_of_range otherwise).
    const THiScoreObject& Entry(int rank) const;
    void SetEntry(int rank, const THiScoreObject& entry);

    // The starting table: "Computer" with 1000 down to 100, dated "1/1/2000" at "12:00AM".
    void Clear();

    // True when the entry's score beats the score at rank 10 (a tie does not).
    bool IsHighScore(const THiScoreObject& entry) const;

    // The rank 1 to 10 that the score would take, below equal scores; 0 when it would not enter.
    int RankOf(qint32 score) const;

    // Puts the entry in front of the first entry with a lower score, stamped with the given date and
    // time; the entries below move down one place and the tenth drops off. Returns the rank taken, or 0
    // when the score beats no entry and the table is left as it was.
    int Add(const THiScoreObject& entry, const QString& date, const QString& time);

    bool operator==(const THiScoreTable&) const = default;

private:
    // A score of the table that is not a number (a short or hand-edited file) counts as 0: the game must
    // stay playable, and the text itself is kept as it stands.
    qint32 TableScore(int rank) const;

    std::array<THiScoreObject, RankCount> entries_;
};
