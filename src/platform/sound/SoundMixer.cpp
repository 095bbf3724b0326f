// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

void TSoundMixer::Prepare(int rate)
{
    rate_ = rate;
    limiter_.Prepare(rate);
    Reset();
}

bool TSoundMixer::Start(TSoundCopy& copy, const int16_t* samples, size_t length, bool looped, int64_t timeNs)
{
    const uint32_t ticket = copy.Starts.load(std::memory_order_relaxed) + 1;
    copy.Starts.store(ticket, std::memory_order_release);
    TSoundCommand command;
    command.What = TSoundCommand::Start;
    command.Looped = looped;
    command.Copy = &copy;
    command.Samples = samples;
    command.Length = length;
    command.Ticket = ticket;
    command.Time = timeNs;
    if (queue_.Push(command))
        return true;
    copy.Finished.store(ticket, std::memory_order_release);
    return false;
}

void TSoundMixer::Stop(TSoundCopy& copy)
{
    // Stopped as far as the game can tell at once; the audio thread silences it with its next block.
    copy.Finished.store(copy.Starts.load(std::memory_order_relaxed), std::memory_order_release);
    TSoundCommand command;
    command.What = TSoundCommand::Stop;
    command.Copy = &copy;
    queue_.Push(command);
}

void TSoundMixer::Mix(int16_t* out, size_t count, int64_t nowNs)
{
    TakeCommands(count, nowNs);
    const bool sounding = voiceCount_ > 0;
    std::array<float, Chunk> sum;  // on the stack: the audio thread never allocates
    for (size_t done = 0; done < count; done += Chunk) {
        const size_t n = std::min(Chunk, count - done);
        MixChunk(sum.data(), n);
        limiter_.Process(sum.data(), n);
        for (size_t i = 0; i < n; ++i)
            out[done + i] = static_cast<int16_t>(std::clamp(std::lrint(sum[i] * 32768.0f), -32768L, 32767L));
    }
    silentSamples_ = sounding ? 0 : silentSamples_ + count;
}

bool TSoundMixer::FallAsleep()
{
    const auto quietLongEnough = static_cast<size_t>(SleepAfterSeconds * rate_);
    if (voiceCount_ > 0 || silentSamples_ < quietLongEnough || !limiter_.AtRest())
        return false;
    // Announce the sleep first, then look for a start once more: the game's thread pushes its start
    // first and then looks for the sleep, so at least one of the two sees the other.
    asleep_.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!queue_.Empty()) {
        asleep_.store(false, std::memory_order_relaxed);
        return false;
    }
    lastMixNs_ = -1;  // the next block begins a new stretch of time
    silentSamples_ = 0;
    return true;
}

bool TSoundMixer::WakeUp()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return asleep_.exchange(false, std::memory_order_acq_rel);
}

void TSoundMixer::TakeCommands(size_t count, int64_t nowNs)
{
    // A start asked for some time after the previous block was asked for begins that much time into
    // this block: the blocks follow each other at the device's pace, so the spacing of starts holds.
    const int64_t since = lastMixNs_ < 0 ? nowNs : lastMixNs_;
    lastMixNs_ = nowNs;
    TSoundCommand command;
    while (queue_.Pop(command)) {
        if (command.What == TSoundCommand::Stop) {
            for (size_t i = voiceCount_; i-- > 0;)
                if (voices_[i].Copy == command.Copy)
                    EndVoice(i);
            continue;
        }
        const double seconds = static_cast<double>(std::max<int64_t>(0, command.Time - since)) * 1e-9;
        const auto offset = static_cast<size_t>(std::llround(seconds * rate_));
        StartVoice(command, count == 0 ? 0 : std::min(offset, count - 1));
    }
}

void TSoundMixer::StartVoice(const TSoundCommand& command, size_t delay)
{
    Voice voice{command.Copy, command.Samples, command.Length, 0, delay, command.Ticket, command.Looped};
    for (size_t i = 0; i < voiceCount_; ++i)
        if (voices_[i].Copy == command.Copy) {
            voices_[i] = voice;  // the same copy again: it starts over
            return;
        }
    if (voiceCount_ == MaxVoices) {
        size_t oldest = 0;
        for (size_t i = 1; i < voiceCount_; ++i)
            if (voices_[i].Position > voices_[oldest].Position)
                oldest = i;
        EndVoice(oldest);
    }
    voices_[voiceCount_++] = voice;
}

void TSoundMixer::EndVoice(size_t index)
{
    Voice& voice = voices_[index];
    voice.Copy->Finished.store(voice.Ticket, std::memory_order_release);
    voice = voices_[--voiceCount_];
}

void TSoundMixer::MixChunk(float* sum, size_t count)
{
    std::fill(sum, sum + count, 0.0f);
    for (size_t v = voiceCount_; v-- > 0;) {
        Voice& voice = voices_[v];
        size_t i = std::min(voice.Delay, count);
        voice.Delay -= i;
        while (i < count) {
            const size_t run = std::min(count - i, voice.Length - voice.Position);
            const int16_t* src = voice.Samples + voice.Position;
            // Exact: a power of two apart, and the sum of 64 such values still fits a float's mantissa.
            for (size_t k = 0; k < run; ++k)
                sum[i + k] += static_cast<float>(src[k]) * (1.0f / 32768.0f);
            i += run;
            voice.Position += run;
            if (voice.Position < voice.Length)
                continue;
            if (!voice.Looped || voice.Length == 0) {
                EndVoice(v);  // moves the last voice here: it was already mixed, the loop runs downwards
                break;
            }
            voice.Position = 0;
        }
    }
}

void TSoundMixer::Forget(const TSoundCopy& copy)
{
    TakeCommands(0, lastMixNs_ < 0 ? 0 : lastMixNs_);
    for (size_t i = voiceCount_; i-- > 0;)
        if (voices_[i].Copy == &copy)
            EndVoice(i);
}

void TSoundMixer::Reset()
{
    TSoundCommand command;
    while (queue_.Pop(command))
        if (command.What == TSoundCommand::Start)
            command.Copy->Finished.store(command.Ticket, std::memory_order_release);
    for (size_t i = voiceCount_; i-- > 0;)
        EndVoice(i);
    lastMixNs_ = -1;
    silentSamples_ = 0;
    asleep_.store(true, std::memory_order_release);  // a device that is opened again starts paused
}
