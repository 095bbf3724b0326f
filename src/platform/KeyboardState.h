#pragma once
#include <QObject>
#include <array>
#include <cstdint>

#include "platform/VirtualKeys.h"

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QKeyEvent& event);
    void Release(const QKeyEvent& event);
    bool DownByItself(int virtualKey) const;

    // Keys with an X11 keycode are held per physical key, so two keys standing for one virtual key
    // (both Enter keys) and a key whose meaning changed while held (Num Lock toggled) release cleanly.
    std::array<std::uint8_t, 256> keyOfScanCode_{};
    std::array<std::uint8_t, VirtualKey::KeyCount> heldKeys_{};
    // Keys from events without native codes (offscreen platform, synthetic events).
    std::array<bool, VirtualKey::KeyCount> heldPlain_{};
};
