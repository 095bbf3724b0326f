// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

// Under X11 a held key repeats about 25 times a second, each repeat a release and a press of the same
// key stamped with the same time. To a window that reads keys as held, a repeat says nothing new; yet
// each one wakes the program, and Qt answers every press by writing the window's user time on the X
// server, whose notice of that change wakes it once more. While the window has the keyboard focus this
// filter takes the repeats' presses out of the X events before Qt sees them, and asks the server for
// repeats as lone presses (see X11RepeatMode.h), which halves what is left. The release of a pair still
// comes through, marked as a repeat.
//
// Repeats with Ctrl or Alt held go through, so a held shortcut or menu key repeats as before, and so does
// every repeat in another window of the program (the name box types a held letter again).
class TKeyRepeatFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // `stillHeld` hears of each press taken out (its key code, which Qt reports as the scan code, and its
    // time stamp), for a key table that must not take an unmarked release before it as the key's end.
    using StillHeld = std::function<void(std::uint32_t scanCode, std::uint64_t stamp)>;
    TKeyRepeatFilter(QWidget* window, StillHeld stillHeld);
    ~TKeyRepeatFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Presses taken out so far.
    long Taken() const { return taken_; }
    // True while the server was asked for lone presses.
    bool LonePresses() const { return lonePresses_; }

private:
    bool WindowHasFocus() const;
    void FocusChanged();

    QPointer<QWidget> window_;
    StillHeld stillHeld_;
    // The keys down as the X events tell, while a window of the program has the focus: a press of a key
    // already down is a repeat.
    std::array<bool, 256> down_{};
    // The X event just before, when it was a key release: a press right after it with the same key and
    // time is the other half of a repeat pair.
    bool afterRelease_ = false;
    std::uint8_t releasedKey_ = 0;
    std::uint32_t releasedAt_ = 0;
    bool lonePresses_ = false;
    long taken_ = 0;
};
