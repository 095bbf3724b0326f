#pragma once
#include <QFile>
#include <QString>
#include <cstdint>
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

struct TRecording {
    std::vector<TRecordEvent> events;
    long long TickCount() const;
};

uint64_t InputBits(const TDXInputStates& states);
TDXInputStates InputStatesFromBits(uint64_t bits);

// Reads a recording; raises TRecordingError with a message that says what is wrong and where.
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

    // The drawing area's size; written only when it differs from the last one written.
    void Field(int width, int height);
    void Tick(const TDXInputStates& inputs);
    void Seed(uint32_t seed);
    void Start();
    void Restart(bool yes);
    void Name(const QString& name);
    void Command(const QString& word);
    // Writes the end line; nothing is written after it.
    void Finish();

private:
    void FlushTicks();
    void Line(const QByteArray& line);

    QFile file_;
    bool finished_ = false;
    int fieldW_ = -1, fieldH_ = -1;
    uint64_t runInputs_ = 0;
    int runCount_ = 0;
};
