// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputTestSupport.h"

#include <QApplication>
#include <QTest>

// Sets up a real, active window with a TDXInput on it, feeds it key events and reads back the
// resulting states. The keyboard's clock is the fixture's own Now, which moves only when Refresh
// or Later advances it, so timing does not depend on the machine. The clock callback holds a
// pointer to the fixture, which must therefore stay where it was built.
OwnerWindowFixture::OwnerWindowFixture()
{
    Owner.setWindowTitle("owner");
    Owner.resize(240, 160);
    Owner.show();
    ActivateOwner();
    Input = std::make_unique<TDXInput>(&Owner);
    Input->Keyboard.Keys.SetClock([this] { return Now; });
}

OwnerWindowFixture::~OwnerWindowFixture()
{
    // The input component was given a pointer to Owner, so it goes while the window still exists.
    Input.reset();
}

bool OwnerWindowFixture::ActivateOwner()
{
    Owner.activateWindow();
    return QTest::qWaitForWindowActive(&Owner);
}

TDXInputStates OwnerWindowFixture::Refresh()
{
    // Time moves before the refresh, so the states are worked out at the new frame's time.
    Now += 16;
    Input->RefreshInput();
    return Input->InputStates;
}

void OwnerWindowFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(Owner.windowHandle(), key, modifiers);
}

void OwnerWindowFixture::Release(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(Owner.windowHandle(), key, modifiers);
}

void OwnerWindowFixture::SendNative(QEvent::Type type, std::uint32_t keysym, std::uint32_t scanCode, bool autoRepeat,
                                    std::uint64_t stamp)
{
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, scanCode, keysym, 0, QString(), autoRepeat);
    // A stamp of 0 means 10 after the last one: the first event gets 1010, the next 1020. A given
    // stamp also becomes the base for those that follow.
    LastStamp = stamp != 0 ? stamp : LastStamp + 10;
    event.setTimestamp(LastStamp);
    QCoreApplication::sendEvent(&Owner, &event);
}

TDXInputStates StatesOf(std::initializer_list<TDXInputState> states)
{
    TDXInputStates set;
    for (TDXInputState s : states)
        set.Include(s);
    return set;
}

std::string Describe(const TDXInputStates& states)
{
    static const char* const directions[] = {"Up", "Down", "Left", "Right"};
    std::string text = "{";
    for (int i = 0; i < InputStateCount; ++i) {
        if (!states.Contains(static_cast<TDXInputState>(i)))
            continue;
        if (text.size() > 1)
            text += ", ";
        // The first four states are the directions; buttons are numbered from 1, so InputButton1
        // reads "Button1".
        text += i < 4 ? std::string(directions[i]) : "Button" + std::to_string(i - InputButton1 + 1);
    }
    return text + "}";
}
