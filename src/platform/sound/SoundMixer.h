// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/sound/PeakLimiter.h"
#include "platform/sound/SoundStartQueue.h"

// One playable copy of a sound. The game counts its starts, the audio thread notes which start it has
// finished (played to the end or stopped): the copy plays while the two differ. Neither side locks.
struct TSoundCopy {
    std::atomic<uint32_t> Starts{0};
    std::atomic<uint32_t> Finished{0};

    bool Playing() const
    {
        return Starts.load(std::memory_order_acquire) != Finished.load(std::memory_order_acquire);
    }
};

// Mixes every playing copy into signed 16-bit mono at the device's rate. The game's thread asks for
// starts and stops through a lock-free queue, stamped with the time they were asked for; the audio
// thread places each start inside the block it mixes by that time, so sounds started a frame apart are
// heard a frame apart, adds the copies up and keeps the sum under full scale with a peak limiter.
// Nothing on the audio thread allocates, locks or waits.
class TSoundMixer {
public:
    static constexpr size_t MaxVoices = 64;  // beyond this the copy that has played longest gives way
    static constexpr double SleepAfterSeconds = 0.5;  // of silence before the device may be paused

    // Sets the output rate and forgets every copy; only while no audio thread mixes.
    void Prepare(int rate);
    int Rate() const { return rate_; }

    // Game's thread: starts `copy` (its signed 16-bit samples at the output rate) as of `timeNs`;
    // restarting a copy that plays starts it over. Returns false if the request could not be queued.
    bool Start(TSoundCopy& copy, const int16_t* samples, size_t length, bool looped, int64_t timeNs);
    // Game's thread: stops `copy` at once.
    void Stop(TSoundCopy& copy);

    // Audio thread: fills `count` samples of output, the device having asked for them at `nowNs`.
    void Mix(int16_t* out, size_t count, int64_t nowNs);

    // Audio thread, after a block: true when nothing has sounded for SleepAfterSeconds, the limiter is
    // at rest and no request waits. The mixer is then asleep and the caller pauses the device; its next
    // block after waking starts afresh, so a start is placed at the front of it.
    bool FallAsleep();
    // Game's thread, after a start: true when the mixer was asleep, so the caller must resume the device.
    // Either this sees the sleep or the audio thread sees the start: a start is never left waiting.
    bool WakeUp();
    bool Asleep() const { return asleep_.load(std::memory_order_acquire); }

    // Only while no audio thread mixes (device locked or closed): drops every trace of `copy`, or of
    // every copy, so their samples may be freed.
    void Forget(const TSoundCopy& copy);
    void Reset();

    size_t VoiceCount() const { return voiceCount_; }
    // The delay between a start and its first sample beyond the start's place in the block.
    size_t Latency() const { return limiter_.Lookahead(); }
    const TPeakLimiter& Limiter() const { return limiter_; }

private:
    struct Voice {
        TSoundCopy* Copy;
        const int16_t* Samples;
        size_t Length;
        size_t Position;
        size_t Delay;  // samples of this block still to pass before it begins
        uint32_t Ticket;
        bool Looped;
    };
    static constexpr size_t Chunk = 512;

    void TakeCommands(size_t count, int64_t nowNs);
    void StartVoice(const TSoundCommand& command, size_t delay);
    void EndVoice(size_t index);
    void MixChunk(float* sum, size_t count);

    int rate_ = 11025;
    TSoundStartQueue queue_;
    std::array<Voice, MaxVoices> voices_{};
    size_t voiceCount_ = 0;
    int64_t lastMixNs_ = -1;  // when the previous block was asked for
    size_t silentSamples_ = 0;  // output since the last voice ended
    std::atomic<bool> asleep_{true};  // the device is paused until the first start
    TPeakLimiter limiter_;
};
