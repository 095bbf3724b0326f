// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Recording.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

#include "platform/files/FileHead.h"

namespace {
// The writer puts this word first in the file and ReadHeader demands it there, so changing it
// makes existing recordings unreadable.
constexpr char Magic[] = "kelvari-recording";
constexpr int Format = 1;  // the lines below the first; the rules version is the first line's own
// The longest run one tick line may hold: the writer splits a run here and the reader refuses a
// larger count. It fits in an int.
constexpr int MaxRun = 1 << 30;
constexpr int PendingBytes = 4096;  // written out at least this often, so a failure shows early

// At most a short, printable part of a text read from a file, for a message: bytes outside printable
// ASCII show as '?', and a long text is cut with "...". A message puts it in with the other values in
// one arg() call: a "%2" in the file's text is text, and a chained arg() would fill it in.
QString Shown(const QByteArray& text)
{
    constexpr qsizetype Longest = 40;
    QString shown;
    for (qsizetype i = 0; i < std::min(text.size(), Longest); ++i) {
        const char c = text[i];
        shown += c >= 0x20 && c < 0x7F ? QLatin1Char(c) : QLatin1Char('?');
    }
    if (text.size() > Longest)
        shown += QStringLiteral("...");
    return shown;
}

// Reads "tick HEX COUNT" written the way the writer writes it (hex digits, a count of decimal digits),
// without making a copy of any part: most lines of a recording are such ticks. Anything else, and anything
// out of range, is left to the full reading, which says what is wrong.
bool ParsePlainTick(const QByteArray& line, uint64_t& inputs, int& count)
{
    const char* p = line.constData();
    const char* const end = p + line.size();
    // The shortest plain tick, "tick 0 1", has 8 bytes.
    if (line.size() < 8 || std::memcmp(p, "tick ", 5) != 0)
        return false;
    p += 5;
    uint64_t bits = 0;
    int digits = 0;
    for (; p < end && *p != ' '; ++p, ++digits) {
        const char c = *p;
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        // Sixteen hex digits fill the 64 bits, so a seventeenth would push the first one out.
        if (d < 0 || digits >= 16)
            return false;
        bits = bits << 4 | unsigned(d);
    }
    // Reaching the end here means that no count follows. A bit left after the shift stands above
    // the last input state.
    if (digits == 0 || p == end || bits >> InputStateCount)
        return false;
    ++p;  // the space
    long long n = 0;
    digits = 0;
    for (; p < end; ++p, ++digits) {
        // MaxRun has ten digits, so more are never needed, and ten digits cannot overflow the
        // 64-bit sum.
        if (*p < '0' || *p > '9' || digits >= 10)
            return false;
        n = n * 10 + (*p - '0');
    }
    if (digits == 0 || n < 1 || n > MaxRun)
        return false;
    // The results are set only on success; a false return leaves the caller's values as they were.
    inputs = bits;
    count = static_cast<int>(n);
    return true;
}

QString FramesLimitText()
{
    return QStringLiteral("the recording holds more than %1 frames of play (over 19 days at 60 frames a second)")
        .arg(RecordingLimits::MaxFrames);
}
}  // namespace

// ---- reading ----

TRecordingReader::TRecordingReader(const QString& path)
{
    qint64 size = 0;
    QString reason;
    const int fd = OpenRegularFile(path, size, reason);
    if (fd < 0) {
        if (reason == QLatin1String("Not a regular file"))
            reason = QStringLiteral("not a regular file (a recording is read only from a regular file)");
        throw TRecordingError(QStringLiteral("cannot read it: %1").arg(reason).toUtf8().constData());
    }
    // Once open succeeds, file_ owns the descriptor and closes it, also when the size check below
    // throws. If open fails, it is closed here.
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw TRecordingError(QStringLiteral("cannot read it: %1").arg(file_.errorString()).toUtf8().constData());
    }
    if (size > RecordingLimits::MaxFileBytes)
        throw TRecordingError(QStringLiteral("it is too large to be a recording (%1 bytes; a recording holds at most "
                                             "%2 MiB)")
                                  .arg(size)
                                  .arg(RecordingLimits::MaxFileBytes >> 20)
                                  .toUtf8().constData());
    in_ = &file_;
}

TRecordingReader::TRecordingReader(const QByteArray& text)
    : bytes_(text)
{
    // The buffer reads the member bytes_, not the argument, so the caller's text need not outlive
    // the reader.
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    in_ = &buffer_;
}

void TRecordingReader::Refuse(const QString& what) const
{
    throw TRecordingError(QStringLiteral("line %1: %2").arg(lineNo_).arg(what).toUtf8().constData());
}

bool TRecordingReader::ReadLine(QByteArray& line)
{
    // One byte more than a line may hold, and the line end: a longer line is refused without reading on.
    line.resize(RecordingLimits::MaxLineBytes + 2);
    // readLine keeps the last byte of the buffer for a terminating zero, so got is at most
    // MaxLineBytes + 1: a full line and its newline.
    const qint64 got = in_->readLine(line.data(), line.size());
    if (got <= 0) {
        // At the end of the input readLine may also return a negative value; only one that comes
        // before the end is a read error.
        if (got < 0 && !in_->atEnd())
            throw TRecordingError(QStringLiteral("cannot read it: %1").arg(in_->errorString()).toUtf8().constData());
        line.clear();
        return false;
    }
    // Counted before the checks below, so that Refuse names the line just read.
    ++lineNo_;
    line.resize(got);
    if (!line.endsWith('\n')) {
        if (got > RecordingLimits::MaxLineBytes)
            Refuse(QStringLiteral("the line is longer than %1 bytes").arg(RecordingLimits::MaxLineBytes));
        // A file whose last line is unfinished was cut off while it was being written.
        throw TRecordingError("the recording is cut short: its last line is unfinished");
    }
    // The newline goes first, then one carriage return, so files with CRLF line ends read the
    // same.
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

void TRecordingReader::ReadHeader()
{
    headerRead_ = true;
    QByteArray line;
    const bool any = ReadLine(line);
    // Extra blanks in the first line are forgiven here. Event lines are split as they stand, where
    // a doubled space makes an empty argument.
    const QList<QByteArray> words = line.simplified().split(' ');
    if (!any || words.first() != Magic)
        throw TRecordingError("not a Kelvari recording (its first line is not \"kelvari-recording 1\")");
    // value() gives an empty word when the line has only one, so a missing format is refused like
    // an unknown one.
    const QByteArray format = words.value(1);
    if (format != QByteArray::number(Format))
        throw TRecordingError(QStringLiteral("written in recording format '%1', which this build does not read "
                                             "(it reads format %2)")
                                  .arg(Shown(format), QString::number(Format))
                                  .toUtf8().constData());
    // Recordings from before the rules had a version were played by the first rules.
    const QByteArray rules = words.size() > 2 ? words.value(3) : QByteArray("1");
    // The shape is checked before the version: a line of three words gives an empty rules word
    // above and is refused here as malformed, not as another version.
    if (words.size() > 2 && (words.size() != 4 || words[2] != "rules"))
        Refuse(QStringLiteral("'%1' is not the first line of a recording").arg(Shown(line)));
    if (rules != QByteArray::number(RulesVersion))
        throw TRecordingError(QStringLiteral("played by the game's rules version %1; this build plays by version %2 "
                                             "only and cannot replay it exactly")
                                  .arg(Shown(rules), QString::number(RulesVersion))
                                  .toUtf8().constData());
}

// Delivers one event per call, reading the header on the first. It returns false only once the end
// line has been read; damaged or incomplete input throws instead, so a caller never takes a
// cut-off recording for a whole one.
bool TRecordingReader::Next(TRecordEvent& event)
{
    if (!headerRead_)
        ReadHeader();
    if (ended_)
        return false;
    while (ReadLine(line_)) {
        if (line_.isEmpty())
            continue;
        // False means the end line and nothing else, because ParseEvent throws for a line it
        // cannot read.
        if (!ParseEvent(line_, event)) {
            ended_ = true;
            // Only blank lines may follow the end line.
            while (ReadLine(line_))
                if (!line_.isEmpty())
                    Refuse(QStringLiteral("text after the end line"));
            return false;
        }
        if (!fieldSeen_ && event.kind != TRecordEvent::Field)
            throw TRecordingError("the recording does not begin with the size of its play field");
        fieldSeen_ = true;
        return true;
    }
    throw TRecordingError("the recording is cut short: it has no end line");
}

// Both ways of reading a tick line come through here, so the limit holds for the whole recording
// and not only for one run. The line that crosses it is the one refused.
void TRecordingReader::CountFrames(int count)
{
    frames_ += count;
    if (frames_ > RecordingLimits::MaxFrames)
        Refuse(FramesLimitText());
}

// Fills e from one line. Plain ticks take the quick path; the rest, including ticks that path
// declined, are read in full below, where a bad value gets its own message.
bool TRecordingReader::ParseEvent(const QByteArray& line, TRecordEvent& e)
{
    uint64_t inputs = 0;
    int count = 0;
    if (ParsePlainTick(line, inputs, count)) {
        // Starting from an empty event keeps the values of the previous one out, since callers
        // pass the same object again.
        e = TRecordEvent{};
        e.kind = TRecordEvent::Tick;
        e.inputs = inputs;
        e.count = count;
        CountFrames(count);
        return true;
    }
    // Refuse throws, so the cast is reached only with a value from low to high, which fits in an
    // int.
    auto number = [this](const QByteArray& word, int low, int high) {
        bool ok = false;
        const long long value = word.toLongLong(&ok);
        if (!ok || value < low || value > high)
            Refuse(QStringLiteral("'%1' is not a number from %2 to %3")
                       .arg(Shown(word), QString::number(low), QString::number(high)));
        return static_cast<int>(value);
    };
    // Only the first space ends the event word, so the text of a name or command keeps its own
    // spaces.
    const int space = line.indexOf(' ');
    const QByteArray word = space < 0 ? line : line.left(space);
    const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
    // Splitting an empty rest still gives one empty argument: "seed" alone passes the count check
    // below and is refused because '' is not a seed.
    const QList<QByteArray> args = rest.split(' ');
    e = TRecordEvent{};
    // "end" with anything after it does not match here and falls through to the refusal at the
    // bottom.
    if (word == "end" && rest.isEmpty()) {
        return false;
    } else if (word == "tick") {
        if (args.size() != 2)
            Refuse(QStringLiteral("a tick line holds the inputs in hexadecimal and a count"));
        bool ok = false;
        e.kind = TRecordEvent::Tick;
        e.inputs = args[0].toULongLong(&ok, 16);
        if (!ok || e.inputs >> InputStateCount)
            Refuse(QStringLiteral("'%1' are not input states").arg(Shown(args[0])));
        // A line such as "tick 0 0" gets this far: the quick path declines the zero count, and
        // here it is refused as not a number from 1 to 1073741824.
        e.count = number(args[1], 1, MaxRun);
        CountFrames(e.count);
    } else if (word == "field") {
        if (args.size() != 2)
            Refuse(QStringLiteral("a field line holds a width and a height"));
        e.kind = TRecordEvent::Field;
        e.width = number(args[0], 3, 100000);
        e.height = number(args[1], 3, 100000);
    } else if (word == "seed") {
        if (args.size() != 1)
            Refuse(QStringLiteral("a seed line holds one number"));
        bool ok = false;
        // Read as 64 bits so that a number too large for a seed is noticed: cut to 32 bits,
        // 4294967296 would quietly become seed 0.
        const qulonglong seed = args[0].toULongLong(&ok);
        if (!ok || seed > std::numeric_limits<uint32_t>::max())
            Refuse(QStringLiteral("'%1' is not a seed").arg(Shown(args[0])));
        e.kind = TRecordEvent::Seed;
        e.seed = static_cast<uint32_t>(seed);
    } else if (word == "start" && rest.isEmpty()) {
        e.kind = TRecordEvent::Start;
    } else if (word == "restart" && (rest == "yes" || rest == "no")) {
        e.kind = TRecordEvent::Restart;
        e.yes = rest == "yes";
    } else if (word == "name") {
        // An empty name is allowed, and "name" with or without the space after it gives an empty
        // text. A command needs a word.
        e.kind = TRecordEvent::Name;
        e.text = QString::fromUtf8(rest);
    } else if (word == "command" && !rest.isEmpty()) {
        e.kind = TRecordEvent::Command;
        e.text = QString::fromUtf8(rest);
    } else {
        Refuse(QStringLiteral("'%1' is not an event of a recording").arg(Shown(line)));
    }
    return true;
}

long long TRecording::TickCount() const
{
    // Two runs of MaxRun already make 2^31, one more than a 32-bit int holds.
    long long n = 0;
    for (const TRecordEvent& e : events)
        if (e.kind == TRecordEvent::Tick)
            n += e.count;
    return n;
}

bool TRecordingCursor::Next(TRecordEvent& event)
{
    if (next_ >= recording_.events.size())
        return false;
    event = recording_.events[next_++];
    return true;
}

// Bit i stands for the input state with value i, so states 0 and 2 give 5, which a tick line
// writes as "5". The numbering of TDXInputState is therefore part of the file format: renumbering
// it changes what existing recordings mean.
uint64_t InputBits(const TDXInputStates& states)
{
    uint64_t bits = 0;
    for (int i = 0; i < InputStateCount; ++i)
        if (states.Contains(static_cast<TDXInputState>(i)))
            bits |= uint64_t{1} << i;
    return bits;
}

// The inverse of InputBits. Bits from InputStateCount up are ignored; the reader has already
// refused lines that hold them.
TDXInputStates InputStatesFromBits(uint64_t bits)
{
    TDXInputStates states;
    for (int i = 0; i < InputStateCount; ++i)
        if (bits & (uint64_t{1} << i))
            states.Include(static_cast<TDXInputState>(i));
    return states;
}

namespace {
TRecording ReadAll(TRecordingReader& reader)
{
    TRecording recording;
    TRecordEvent e;
    // Moving the event out is fine because ParseEvent assigns a fresh one before filling it. An
    // error throws through this loop, so a partial recording is never returned.
    while (reader.Next(e))
        recording.events.push_back(std::move(e));
    return recording;
}
}  // namespace

TRecording ParseRecording(const QByteArray& text)
{
    TRecordingReader reader(text);
    return ReadAll(reader);
}

TRecording LoadRecording(const QString& path)
{
    TRecordingReader reader(path);
    return ReadAll(reader);
}

// ---- writing ----

TRecordingWriter::TRecordingWriter(const QString& path)
    : path_(path)
{
    // O_TRUNC empties an existing file at once, before anything has been recorded.
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0)
        throw TRecordingError(
            QStringLiteral("cannot write the recording %1: %2").arg(path, SystemErrorText(errno)).toUtf8().constData());
    // This is not a tick line, so Line writes it out immediately and a file that cannot be written
    // shows up in the check below.
    Line(Magic + QByteArray(" ") + QByteArray::number(Format) + " rules " + QByteArray::number(RulesVersion));
    // A constructor that throws runs no destructor, so the descriptor has to be closed here.
    if (failed_) {
        ::close(fd_);
        throw TRecordingError(failure_.toUtf8().constData());
    }
}

TRecordingWriter::~TRecordingWriter()
{
    // A writer that is dropped without a call to Finish still gets its last run and its end line,
    // without which the reader would call the recording cut short.
    Finish();
}

// Puts the writer into its failed state for good: Line drops what follows and Flush stops writing,
// so OnFailure is called at most once. The state is complete before that call, so a handler that
// uses the writer again finds it already failed.
void TRecordingWriter::Fail(const QString& reason)
{
    failed_ = true;
    pending_.clear();
    failure_ = QStringLiteral("cannot write the recording %1: %2").arg(path_, reason);
    if (OnFailure)
        OnFailure(failure_);
}

void TRecordingWriter::Flush()
{
    qsizetype done = 0;
    // One write may take only part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and a write that takes nothing is reported as a full disk
    // rather than tried forever.
    while (!failed_ && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.constData() + done, static_cast<size_t>(pending_.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(SystemErrorText(n < 0 ? errno : ENOSPC));
        else
            done += n;
    }
    pending_.clear();
}

void TRecordingWriter::Line(const QByteArray& line)
{
    if (finished_ || failed_)
        return;
    pending_ += line;
    pending_ += '\n';
    // Every event but a run of ticks goes out at once: seeds come with every new ship, so a recording
    // that cannot be written is found out within moments of play.
    if (!line.startsWith("tick") || pending_.size() >= PendingBytes)
        Flush();
}

// Turns the run being counted into a line, for example "tick 5 120" for 120 frames with inputs 5.
// Each other event calls this before its own line; otherwise it would stand in the file ahead of
// frames that were played before it.
void TRecordingWriter::FlushTicks()
{
    if (runCount_ == 0)
        return;
    Line("tick " + QByteArray::number(qulonglong(runInputs_), 16) + ' ' + QByteArray::number(runCount_));
    runCount_ = 0;
}

void TRecordingWriter::Field(int width, int height)
{
    // An unchanged size writes nothing and does not break the current run, so it may be reported
    // repeatedly.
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
    // Equal inputs only lengthen the run. Inputs 1, 1, 1, 0 write "tick 1 3" at the fourth call,
    // and the 0 starts a run that stays in memory until something ends it. A run at MaxRun is
    // ended too, as the reader accepts no larger count.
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
    // An event is one line, so a line break inside a name would split it: the part after the break
    // would be read as an event of its own, and "end" there would end the recording.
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
    // This has to come before finished_ is set, because Line ignores everything after that.
    Line("end");
    finished_ = true;
    Flush();
    // Closing can still report a write error that was held back until now. It is passed on only if
    // no earlier failure has been reported.
    if (::close(fd_) != 0 && !failed_)
        Fail(SystemErrorText(errno));
    fd_ = -1;
}
