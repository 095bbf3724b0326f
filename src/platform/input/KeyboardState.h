// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/VirtualKeys.h"

class QKeyEvent;

// The state of the 256 virtual keys as of the last key event the program processed, like the system's
// key state table of the GUI thread. It watches the key events of every window of the program, ignores
// auto-repeat, and forgets every key when the program loses activation, because a key released while
// another program has the focus never reports its release here.
class TKeyboardState : public QObject {
public:
    TKeyboardState();
    ~TKeyboardState() override;

    bool Down(int virtualKey) const;
    std::array<bool, VirtualKey::KeyCount> Snapshot() const;
    void Clear();
    // The press of a repeat pair that never became a key event (see TKeyRepeatFilter): the physical key
    // is still down, even where the release before it came unmarked.
    void KeepHeld(std::uint32_t scanCode, std::uint64_t stamp);

    // How long a release from the window system waits for the press of an auto-repeat pair that the
    // window system failed to mark as such. Longer than the gap inside a pair, shorter than a frame.
    static constexpr std::int64_t RepeatPairWaitMs = 12;

    // Milliseconds on a steady clock; tests replace it.
    using TClock = std::function<std::int64_t()>;
    void SetClock(TClock clock) { clock_ = std::move(clock); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A physical key held down, known by its X11 keycode.
    struct THeldKey {
        std::uint8_t virtualKey = 0;  // 0: not held
        bool releasePending = false;
        std::uint64_t releaseStamp = 0;  // window system time of the release
        std::int64_t releasedAt = 0;     // our clock when it arrived
    };

    void Press(const QKeyEvent& event);
    void Release(const QKeyEvent& event);
    void SettleReleasesBefore(std::uint64_t stamp);
    bool HeldNow(const THeldKey& key, std::int64_t now) const;
    void AddHeldKeys(std::array<bool, VirtualKey::KeyCount>& keys) const;

    // Keys with an X11 keycode are held per physical key, so two keys standing for one virtual key
    // (both Enter keys) and a key whose meaning changed while held (Num Lock toggled) release cleanly.
    std::array<THeldKey, 256> heldByScanCode_{};
    // Keys from events without native codes (offscreen platform, synthetic events).
    std::array<bool, VirtualKey::KeyCount> heldPlain_{};
    TClock clock_;
};
