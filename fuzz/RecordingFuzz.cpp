// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a recording: reading never fails other than with a recording error, never overruns, and
// every event it hands out lies within the limits a replay relies on; a refusal names at most a short,
// printable part of the line, as the line has it. Every tick handed out holds the inputs and count that
// Qt's own number reading finds in its line, however the line spells them.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Recording.h"

namespace {
void Check(bool holds)
{
    if (!holds)
        std::abort();  // the fuzzer reports it with the input that broke it
}

void CheckEvent(const TRecordEvent& e, long long& frames)
{
    switch (e.kind) {
    case TRecordEvent::Tick:
        Check(e.count >= 1 && (e.inputs >> InputStateCount) == 0);
        frames += e.count;
        Check(frames <= RecordingLimits::MaxFrames);
        break;
    case TRecordEvent::Field:
        Check(e.width >= 3 && e.width <= 100000 && e.height >= 3 && e.height <= 100000);
        break;
    case TRecordEvent::Name:
    case TRecordEvent::Command:
        Check(e.text.size() <= RecordingLimits::MaxLineBytes);
        break;
    default:
        break;
    }
}

// The part of the input a refusal quotes, from the apostrophe that opens a word to the last apostrophe,
// is the input's own text: '?' stands for a byte that cannot be shown and "..." ends a quote that was cut.
void CheckQuoteIsFromTheInput(const std::string& message, const QByteArray& input)
{
    size_t open = message.find('\'');
    while (open != std::string::npos && open > 0 && message[open - 1] != ' ')  // the game's
        open = message.find('\'', open + 1);
    const size_t close = message.rfind('\'');
    if (open == std::string::npos || close == open)
        return;
    std::string quote = message.substr(open + 1, close - open - 1);
    if (quote.size() > 3 && quote.compare(quote.size() - 3, 3, "...") == 0)
        quote.resize(quote.size() - 3);
    const auto matchesAt = [&](qsizetype at) {
        for (size_t i = 0; i < quote.size(); ++i)
            if (quote[i] != '?' && input[at + static_cast<qsizetype>(i)] != quote[i])
                return false;
        return true;
    };
    for (qsizetype at = 0; at + static_cast<qsizetype>(quote.size()) <= input.size(); ++at)
        if (matchesAt(at))
            return;
    Check(false);
}
// The inputs and count of each line whose first word is "tick", in order, as Qt's number reading gives
// them (a line the reader refuses gives whatever; no tick is handed out from it).
struct TickLine {
    uint64_t inputs;
    long long count;
};
QList<TickLine> TickLinesOf(const QByteArray& input)
{
    QList<TickLine> ticks;
    for (QByteArray line : input.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.startsWith("tick "))
            continue;
        const QList<QByteArray> args = line.mid(5).split(' ');
        ticks.append({args.value(0).toULongLong(nullptr, 16), args.value(1).toLongLong()});
    }
    return ticks;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TRecordingReader reader(bytes);
    long long frames = 0;
    bool first = true;
    const QList<TickLine> tickLines = TickLinesOf(bytes);
    qsizetype ticks = 0;
    try {
        TRecordEvent e;
        while (reader.Next(e)) {
            Check(!first || e.kind == TRecordEvent::Field);
            first = false;
            CheckEvent(e, frames);
            if (e.kind == TRecordEvent::Tick) {
                Check(ticks < tickLines.size());
                Check(e.inputs == tickLines[ticks].inputs && e.count == tickLines[ticks].count);
                ++ticks;
            }
        }
        Check(!reader.Next(e));  // the end stays the end
    } catch (const TRecordingError& error) {
        const std::string message = error.what();
        Check(!message.empty() && message.size() < 200);
        for (unsigned char c : message)
            Check(c >= 0x20 && c < 0x7F);
        CheckQuoteIsFromTheInput(message, bytes);
    }
    return 0;
}
