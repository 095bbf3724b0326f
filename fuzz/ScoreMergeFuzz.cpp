// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game on one file: the table in the file now, the table this copy saw, and this
// copy's changes (new entries and clearings of what it saw), all from the fuzzer's bytes. The merge never
// fails, never invents an entry, and never loses one: an entry of the other copy that no clearing saw, and
// an entry made after the last clearing, is either in the result or pushed off the bottom by ten entries
// that score at least as much. The result is saved and read back unchanged.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "scores/HiScoreFile.h"
#include "scores/ScoreChanges.h"
#include "scores/ScoreText.h"

namespace {
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

THiScoreTable Read(const QByteArray& bytes)
{
    THiScoreTable table;
    ReadHiScoreText(bytes, table);
    return table;
}

bool IsStartingEntry(const THiScoreObject& entry)
{
    THiScoreTable starting;
    starting.Clear();
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank)
        if (starting.Entry(rank) == entry)
            return true;
    return false;
}

// In order and all numbers, as the game keeps a table: only then is "pushed off the bottom" defined.
bool Ordered(const THiScoreTable& table)
{
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const auto score = ParseScore(table.Entry(rank).Score);
        if (!score || (rank > 1 && *score > *ParseScore(table.Entry(rank - 1).Score)))
            return false;
    }
    return true;
}

using Key = std::tuple<QString, QString, QString, QString>;
Key KeyOf(const THiScoreObject& e) { return {e.Name, e.Score, e.Date, e.Time}; }
}  // namespace

// The input: the file's bytes, 0x1e, the seen table's bytes, 0x1e, then one change a line:
// "c" clears what was seen, "a <score> <name>" enters a name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\x1e');  // record separator between the three parts
    if (parts.size() < 3)
        return 0;
    const THiScoreTable inFile = Read(parts[0]);
    const THiScoreTable seen = Read(parts[1]);
    std::vector<TScoreChange> changes;
    for (const QByteArray& line : parts[2].split('\n')) {
        if (line == "c") {
            changes.push_back(TScoreChange::Clear(seen));
        } else if (line.startsWith("a ") && changes.size() < 50) {
            const QList<QByteArray> words = line.mid(2).split(' ');
            bool ok = false;
            const int score = words.value(0).toInt(&ok);
            // A change holds the entry as the table stored it: one line, at most 255 characters.
            QString name = QString::fromUtf8(words.mid(1).join(' ')).left(255);
            name.replace(QLatin1Char('\r'), QLatin1Char(' '));
            if (ok)
                changes.push_back(TScoreChange::Add({name, QString::number(score), "1/2/03", "4:05:06 PM"}));
        }
    }

    const THiScoreTable merged = ApplyScoreChanges(inFile, changes);

    // Nothing invented: each entry comes from the file, from a new entry or from the starting table.
    std::map<Key, int> available;
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank)
        ++available[KeyOf(inFile.Entry(rank))];
    for (const TScoreChange& change : changes)
        if (change.Added)
            ++available[KeyOf(*change.Added)];
    std::map<Key, int> inMerged;
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const THiScoreObject& entry = merged.Entry(rank);
        ++inMerged[KeyOf(entry)];
        Check(IsStartingEntry(entry) || inMerged[KeyOf(entry)] <= available[KeyOf(entry)]);
    }

    // Nothing lost, where the table is one the game keeps.
    if (Ordered(inFile)) {
        std::map<Key, int> mustStay;
        std::map<Key, qint32> scoreOf;
        std::vector<THiScoreObject> seenPool;
        bool cleared = false;
        for (const TScoreChange& change : changes)
            cleared = cleared || change.ClearedFrom.has_value();
        for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
            const THiScoreObject& entry = inFile.Entry(rank);
            ++mustStay[KeyOf(entry)];
            scoreOf[KeyOf(entry)] = *ParseScore(entry.Score);
        }
        if (cleared) {
            // A clearing takes away what it saw (once each), never more.
            for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
                auto it = mustStay.find(KeyOf(seen.Entry(rank)));
                if (it != mustStay.end() && it->second > 0)
                    --it->second;
            }
        }
        // Of this copy's entries, those made after its last clearing.
        std::size_t lastClear = 0;
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (changes[i].ClearedFrom)
                lastClear = i + 1;
        for (std::size_t i = lastClear; i < changes.size(); ++i) {
            ++mustStay[KeyOf(*changes[i].Added)];
            scoreOf[KeyOf(*changes[i].Added)] = changes[i].Added->Score.toInt();
        }
        const qint32 lowest = *ParseScore(merged.Entry(THiScoreTable::RankCount).Score);
        for (const auto& [key, count] : mustStay) {
            if (count <= 0 || IsStartingEntry({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)}))
                continue;
            if (inMerged[key] < count)
                Check(Ordered(merged) && lowest >= scoreOf[key]);  // pushed off the bottom, and only so
        }
    }

    // Saved and read back, the merged table is the same.
    Check(Read(HiScoreFileText(merged)) == merged);
    return 0;
}
