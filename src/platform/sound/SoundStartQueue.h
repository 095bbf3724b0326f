// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct TSoundCopy;

// A request from the game to the audio thread: start a copy (at the time it was asked for) or stop it.
struct TSoundCommand {
    enum Kind : uint8_t { Start, Stop };
    Kind What = Start;
    bool Looped = false;
    TSoundCopy* Copy = nullptr;
    const int16_t* Samples = nullptr;
    size_t Length = 0;
    uint32_t Ticket = 0;  // which start of the copy this is
    int64_t Time = 0;     // nanoseconds on the steady clock
};

// A fixed ring of commands with one writer (the game's thread) and one reader (the audio thread):
// neither side ever waits for the other or allocates.
class TSoundStartQueue {
public:
    static constexpr size_t Capacity = 256;

    // False when the ring is full (the audio thread has stalled): the command is dropped.
    bool Push(const TSoundCommand& command)
    {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t next = (head + 1) % Capacity;
        if (next == tail_.load(std::memory_order_acquire))
            return false;
        ring_[head] = command;
        head_.store(next, std::memory_order_release);
        return true;
    }

    bool Pop(TSoundCommand& command)
    {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        command = ring_[tail];
        tail_.store((tail + 1) % Capacity, std::memory_order_release);
        return true;
    }

    bool Empty() const { return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire); }

private:
    std::array<TSoundCommand, Capacity> ring_{};
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};
