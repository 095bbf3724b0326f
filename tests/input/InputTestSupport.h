#pragma once
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/DXInput.h"

// A shown, active owner window with its input component, as the play window holds one.
class OwnerWindowFixture {
public:
    OwnerWindowFixture();
    ~OwnerWindowFixture();

    // Makes the owner the active window again (after another window was in front).
    bool ActivateOwner();

    TDXInputStates Refresh();

    // A key as Qt's window system delivers it, without native codes.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key event carrying X11 native codes, sent to the owner.
    void SendNative(QEvent::Type type, std::uint32_t keysym, std::uint32_t scanCode, bool autoRepeat = false,
                    Qt::Key key = Qt::Key_unknown);

    QWidget Owner;
    std::unique_ptr<TDXInput> Input;
};

TDXInputStates StatesOf(std::initializer_list<TDXInputState> states);
std::string Describe(const TDXInputStates& states);
