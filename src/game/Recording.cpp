// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Recording.h"

#include <QList>
#include <limits>

namespace {
constexpr char Header[] = "kelvari-recording 1";
constexpr int MaxRun = 1 << 30;

[[noreturn]] void Refuse(int line, const QString& what)
{
    throw TRecordingError(QStringLiteral("line %1: %2").arg(line).arg(what).toStdString());
}

int ParseInt(const QByteArray& word, int line, int low, int high)
{
    bool ok = false;
    const long long value = word.toLongLong(&ok);
    if (!ok || value < low || value > high)
        Refuse(line, QStringLiteral("'%1' is not a number from %2 to %3").arg(QString::fromUtf8(word)).arg(low).arg(high));
    return static_cast<int>(value);
}
}  // namespace

long long TRecording::TickCount() const
{
    long long n = 0;
    for (const TRecordEvent& e : events)
        if (e.kind == TRecordEvent::Tick)
            n += e.count;
    return n;
}

uint64_t InputBits(const TDXInputStates& states)
{
    uint64_t bits = 0;
    for (int i = 0; i < InputStateCount; ++i)
        if (states.Contains(static_cast<TDXInputState>(i)))
            bits |= uint64_t{1} << i;
    return bits;
}

TDXInputStates InputStatesFromBits(uint64_t bits)
{
    TDXInputStates states;
    for (int i = 0; i < InputStateCount; ++i)
        if (bits & (uint64_t{1} << i))
            states.Include(static_cast<TDXInputState>(i));
    return states;
}

TRecording ParseRecording(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != Header)
        throw TRecordingError("not a Kelvari recording (its first line is not \"kelvari-recording 1\")");
    // A file whose last line is unfinished was cut off while it was being written.
    if (!text.endsWith('\n'))
        throw TRecordingError("the recording is cut short: its last line is unfinished");
    TRecording recording;
    bool ended = false;
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (ended)
            Refuse(lineNo, QStringLiteral("text after the end line"));
        const int space = line.indexOf(' ');
        const QByteArray word = space < 0 ? line : line.left(space);
        const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
        const QList<QByteArray> args = rest.split(' ');
        TRecordEvent e;
        if (word == "end") {
            ended = true;
            continue;
        } else if (word == "tick") {
            if (args.size() != 2)
                Refuse(lineNo, QStringLiteral("a tick line holds the inputs in hexadecimal and a count"));
            bool ok = false;
            e.kind = TRecordEvent::Tick;
            e.inputs = args[0].toULongLong(&ok, 16);
            if (!ok || e.inputs >> InputStateCount)
                Refuse(lineNo, QStringLiteral("'%1' are not input states").arg(QString::fromUtf8(args[0])));
            e.count = ParseInt(args[1], lineNo, 1, MaxRun);
        } else if (word == "field") {
            if (args.size() != 2)
                Refuse(lineNo, QStringLiteral("a field line holds a width and a height"));
            e.kind = TRecordEvent::Field;
            e.width = ParseInt(args[0], lineNo, 3, 100000);
            e.height = ParseInt(args[1], lineNo, 3, 100000);
        } else if (word == "seed") {
            if (args.size() != 1)
                Refuse(lineNo, QStringLiteral("a seed line holds one number"));
            bool ok = false;
            const qulonglong seed = args[0].toULongLong(&ok);
            if (!ok || seed > std::numeric_limits<uint32_t>::max())
                Refuse(lineNo, QStringLiteral("'%1' is not a seed").arg(QString::fromUtf8(args[0])));
            e.kind = TRecordEvent::Seed;
            e.seed = static_cast<uint32_t>(seed);
        } else if (word == "start" && rest.isEmpty()) {
            e.kind = TRecordEvent::Start;
        } else if (word == "restart" && (rest == "yes" || rest == "no")) {
            e.kind = TRecordEvent::Restart;
            e.yes = rest == "yes";
        } else if (word == "name") {
            e.kind = TRecordEvent::Name;
            e.text = QString::fromUtf8(rest);
        } else if (word == "command" && !rest.isEmpty()) {
            e.kind = TRecordEvent::Command;
            e.text = QString::fromUtf8(rest);
        } else {
            Refuse(lineNo, QStringLiteral("'%1' is not an event of a recording").arg(QString::fromUtf8(line.left(40))));
        }
        recording.events.push_back(std::move(e));
    }
    if (!ended)
        throw TRecordingError("the recording is cut short: it has no end line");
    if (recording.events.empty() || recording.events.front().kind != TRecordEvent::Field)
        throw TRecordingError("the recording does not begin with the size of its play field");
    return recording;
}

TRecording LoadRecording(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TRecordingError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    constexpr qint64 MaxSize = 256LL << 20;  // far beyond any game; refuses a stray huge file
    if (file.size() > MaxSize)
        throw TRecordingError(QStringLiteral("%1 is too large to be a recording").arg(path).toStdString());
    return ParseRecording(file.readAll());
}

// ---- writing ----

TRecordingWriter::TRecordingWriter(const QString& path)
    : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TRecordingError(QStringLiteral("cannot write %1: %2").arg(path, file_.errorString()).toStdString());
    Line(Header);
}

TRecordingWriter::~TRecordingWriter()
{
    Finish();
}

void TRecordingWriter::Line(const QByteArray& line)
{
    if (finished_)
        return;
    file_.write(line);
    file_.write("\n");
}

void TRecordingWriter::FlushTicks()
{
    if (runCount_ == 0)
        return;
    Line("tick " + QByteArray::number(qulonglong(runInputs_), 16) + ' ' + QByteArray::number(runCount_));
    runCount_ = 0;
}

void TRecordingWriter::Field(int width, int height)
{
    if (width == fieldW_ && height == fieldH_)
        return;
    FlushTicks();
    fieldW_ = width;
    fieldH_ = height;
    Line("field " + QByteArray::number(width) + ' ' + QByteArray::number(height));
}

void TRecordingWriter::Tick(const TDXInputStates& inputs)
{
    const uint64_t bits = InputBits(inputs);
    if (runCount_ > 0 && (bits != runInputs_ || runCount_ == MaxRun))
        FlushTicks();
    runInputs_ = bits;
    ++runCount_;
}

void TRecordingWriter::Seed(uint32_t seed)
{
    FlushTicks();
    Line("seed " + QByteArray::number(seed));
}

void TRecordingWriter::Start()
{
    FlushTicks();
    Line("start");
}

void TRecordingWriter::Restart(bool yes)
{
    FlushTicks();
    Line(yes ? "restart yes" : "restart no");
}

void TRecordingWriter::Name(const QString& name)
{
    FlushTicks();
    QString oneLine = name;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Line("name " + oneLine.toUtf8());
}

void TRecordingWriter::Command(const QString& word)
{
    FlushTicks();
    Line("command " + word.toUtf8());
}

void TRecordingWriter::Finish()
{
    if (finished_)
        return;
    FlushTicks();
    Line("end");
    finished_ = true;
    file_.flush();
}
