// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "HiScores.txt": reading never fails or overruns, every text is at most 255 characters, and
// a table read, saved and read again is the same table in the same bytes, whether it was saved unchanged
// (the bytes as read) or changed (UTF-8). The comparisons a game makes on it never fail either.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "scores/HiScoreFile.h"
#include "scores/ScoreFileEncoding.h"

namespace {
void Check(bool holds)
{
    if (!holds)
        std::abort();  // the fuzzer reports it with the input that broke it
}

THiScoreTable Reread(const QByteArray& bytes, THiScoreFileLines* asRead = nullptr)
{
    THiScoreTable table;
    ReadHiScoreText(bytes, table, asRead);
    return table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    THiScoreFileLines asRead;
    THiScoreTable table = Reread(bytes, &asRead);
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const THiScoreObject& entry = table.Entry(rank);
        for (const QString* text : {&entry.Name, &entry.Score, &entry.Date, &entry.Time})
            Check(text->size() <= 2 * MaxScoreLineLength && !text->contains('\r') && !text->contains('\n'));
    }

    const QByteArray unchanged = HiScoreFileText(table, &asRead);
    THiScoreFileLines again;
    Check(Reread(unchanged, &again) == table);
    Check(HiScoreFileText(table, &again) == unchanged);
    Check(Reread(HiScoreFileText(table)) == table);

    table.IsHighScore({"", "5000", "", ""});
    table.RankOf(150);
    const int rank = table.Add({"Zo\u00eb", "2147483647", "", ""}, "1/2/03", "4:05:06 PM");
    Check(rank >= 0 && rank <= THiScoreTable::RankCount);
    Check(Reread(HiScoreFileText(table, &asRead)) == table);
    return 0;
}
