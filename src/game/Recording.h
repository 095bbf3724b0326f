// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QBuffer>
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/input/InputStates.h"

// A recorded game: what the world needs to play itself again (see RecordingFormat.md beside this file).

// A file that is not a recording, is damaged or is cut short, or a replay that runs out of step with it.
class TRecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TRecordEvent {
    enum Kind { Field, Tick, Seed, Start, Restart, Name, Command };
    Kind kind = Tick;
    uint64_t inputs = 0;  // Tick: the input states as bits, InputUp the lowest
    int count = 1;        // Tick: how many ticks in a row had these inputs
    int width = 0, height = 0;  // Field
    uint32_t seed = 0;          // Seed
    bool yes = false;           // Restart: the answer to the restart question
    QString text;               // Name: the name typed; Command: the command's word
};

// The limits a recording is read within: days of play fit, a stray file or a damaged line is refused
// before it costs memory or time.
namespace RecordingLimits {
constexpr qint64 MaxFileBytes = 256LL << 20;       // 256 MiB: days of play even with a line every frame
constexpr int MaxLineBytes = 4096;                 // the longest line is a name of 255 characters
constexpr long long MaxFrames = 100'000'000;       // over 19 days of play at 60 frames a second
}  // namespace RecordingLimits

// The version of the game's rules a recording was played by. A replay follows the rules of this build:
// a recording of other rules is refused rather than replayed into another game.
constexpr int RulesVersion = 1;

// Where a replay takes its events from, one at a time.
class TRecordEventSource {
public:
    virtual ~TRecordEventSource() = default;
    // The next event; false after the last one. Raises TRecordingError with what is wrong and where.
    virtual bool Next(TRecordEvent& event) = 0;
};

// Reads a recording line by line, from a regular file or from bytes, holding one line at a time: a
// replay's memory does not grow with the recording's length.
class TRecordingReader : public TRecordEventSource {
public:
    // Raises TRecordingError (without the path, which the caller names) when the file cannot be read,
    // is not a regular file or is larger than a recording can be.
    explicit TRecordingReader(const QString& path);
    explicit TRecordingReader(const QByteArray& text);

    bool Next(TRecordEvent& event) override;

private:
    void ReadHeader();
    // The next line without its line end; false at the end of the file.
    bool ReadLine(QByteArray& line);
    // Raises TRecordingError for the current line.
    [[noreturn]] void Refuse(const QString& what) const;
    bool ParseEvent(const QByteArray& line, TRecordEvent& e);
    // Adds a tick line's frames; refuses the line once the recording holds more than it may.
    void CountFrames(int count);

    QFile file_;
    QByteArray bytes_;
    QBuffer buffer_;
    QIODevice* in_ = nullptr;
    QByteArray line_;
    int lineNo_ = 0;
    bool headerRead_ = false;
    bool fieldSeen_ = false;
    bool ended_ = false;
    long long frames_ = 0;
};

// A whole recording held in memory.
struct TRecording {
    std::vector<TRecordEvent> events;
    long long TickCount() const;
};

// Hands out the events of a recording held in memory.
class TRecordingCursor : public TRecordEventSource {
public:
    explicit TRecordingCursor(const TRecording& recording) : recording_(recording) {}
    bool Next(TRecordEvent& event) override;

private:
    const TRecording& recording_;
    size_t next_ = 0;
};

uint64_t InputBits(const TDXInputStates& states);
TDXInputStates InputStatesFromBits(uint64_t bits);

// Reads a whole recording; raises TRecordingError with a message that says what is wrong and where.
TRecording ParseRecording(const QByteArray& text);
TRecording LoadRecording(const QString& path);

// Writes a recording as the game is played; ticks with the same inputs are written as one line.
class TRecordingWriter {
public:
    // Raises TRecordingError when the file cannot be created.
    explicit TRecordingWriter(const QString& path);
    ~TRecordingWriter();  // finishes the file
    TRecordingWriter(const TRecordingWriter&) = delete;
    TRecordingWriter& operator=(const TRecordingWriter&) = delete;

    // Called once, when the file cannot be written (the message names the file and the system's
    // reason); nothing more is written after it.
    std::function<void(const QString& message)> OnFailure;
    bool Failed() const { return failed_; }

    // The drawing area's size; written only when it differs from the last one written.
    void Field(int width, int height);
    void Tick(const TDXInputStates& inputs);
    void Seed(uint32_t seed);
    void Start();
    void Restart(bool yes);
    void Name(const QString& name);
    void Command(const QString& word);
    // Writes the end line and closes the file; nothing is written after it.
    void Finish();

private:
    void FlushTicks();
    void Line(const QByteArray& line);
    // Hands what is pending to the system; a failure is reported at once.
    void Flush();
    void Fail(const QString& reason);

    QString path_;
    QString failure_;
    int fd_ = -1;
    QByteArray pending_;
    bool finished_ = false;
    bool failed_ = false;
    int fieldW_ = -1, fieldH_ = -1;
    uint64_t runInputs_ = 0;
    int runCount_ = 0;
};
