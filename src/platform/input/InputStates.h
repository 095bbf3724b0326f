// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <bitset>
#include <cstddef>

// The 36 input states, in the order the binding table numbers them.
enum TDXInputState : int {
    // The order matters: directions take 0 to 3 and buttons run without gaps from 4 to 35, because
    // the joystick code computes a button's state as InputButton1 + i.
    InputUp, InputDown, InputLeft, InputRight,
    InputButton1, InputButton2, InputButton3, InputButton4, InputButton5, InputButton6, InputButton7,
    InputButton8, InputButton9, InputButton10, InputButton11, InputButton12, InputButton13, InputButton14,
    InputButton15, InputButton16, InputButton17, InputButton18, InputButton19, InputButton20, InputButton21,
    InputButton22, InputButton23, InputButton24, InputButton25, InputButton26, InputButton27, InputButton28,
    InputButton29, InputButton30, InputButton31, InputButton32,
};
// Four directions plus 32 buttons. It sizes the bit set and the key binding table, so it must
// change together with the enum.
constexpr int InputStateCount = 36;

// A set of input states.
class TDXInputStates {
public:
    // Like Include and Exclude, throws std::out_of_range for a value outside 0 to 35.
    bool Contains(TDXInputState s) const { return bits_.test(static_cast<size_t>(s)); }
    void Include(TDXInputState s) { bits_.set(static_cast<size_t>(s)); }
    void Exclude(TDXInputState s) { bits_.reset(static_cast<size_t>(s)); }
    void Clear() { bits_.reset(); }
    bool Empty() const { return bits_.none(); }
    int Size() const { return static_cast<int>(bits_.count()); }
    // Union: a state held on either side stays set.
    TDXInputStates& operator|=(const TDXInputStates& o) { bits_ |= o.bits_; return *this; }
    bool operator==(const TDXInputStates& o) const = default;

private:
    std::bitset<InputStateCount> bits_;
};
