// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "InputTestSupport.h"
#include "support/TestEnvironment.h"

namespace {

class KeyboardInput : public ::testing::Test, public OwnerWindowFixture {
protected:
    void SetUp() override { ASSERT_EQ(QApplication::activeWindow(), &Owner); }
};

#define EXPECT_STATES(actual, ...) EXPECT_EQ(Describe(actual), Describe(StatesOf({__VA_ARGS__})))

struct BoundKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<TDXInputState> states;
};

const BoundKey BoundKeys[] = {
    {"K", Qt::Key_K, Qt::NoModifier, {InputUp}},
    {"Up arrow", Qt::Key_Up, Qt::NoModifier, {InputUp}},
    {"keypad 8", Qt::Key_8, Qt::KeypadModifier, {InputUp}},
    {"keypad Up (Num Lock off)", Qt::Key_Up, Qt::KeypadModifier, {InputUp}},
    {"J", Qt::Key_J, Qt::NoModifier, {InputDown}},
    {"Down arrow", Qt::Key_Down, Qt::NoModifier, {InputDown}},
    {"keypad 2", Qt::Key_2, Qt::KeypadModifier, {InputDown}},
    {"H", Qt::Key_H, Qt::NoModifier, {InputLeft}},
    {"Left arrow", Qt::Key_Left, Qt::NoModifier, {InputLeft}},
    {"keypad 4", Qt::Key_4, Qt::KeypadModifier, {InputLeft}},
    {"L", Qt::Key_L, Qt::NoModifier, {InputRight}},
    {"Right arrow", Qt::Key_Right, Qt::NoModifier, {InputRight}},
    {"keypad 6", Qt::Key_6, Qt::KeypadModifier, {InputRight}},
    {"Z", Qt::Key_Z, Qt::NoModifier, {InputButton1}},
    {"Space", Qt::Key_Space, Qt::NoModifier, {InputButton1}},
    {"X", Qt::Key_X, Qt::NoModifier, {InputButton2}},
    {"Enter", Qt::Key_Return, Qt::NoModifier, {InputButton2}},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, {InputButton2}},
    {"F2", Qt::Key_F2, Qt::NoModifier, {InputButton9}},
    {"digit 8 is not keypad 8", Qt::Key_8, Qt::NoModifier, {}},
    {"A is not bound", Qt::Key_A, Qt::NoModifier, {}},
    {"F1 is not bound", Qt::Key_F1, Qt::NoModifier, {}},
};

TEST_F(KeyboardInput, EachBoundKeyGivesItsStateWhileHeld)
{
    for (const BoundKey& c : BoundKeys) {
        TDXInputStates expected;
        for (TDXInputState s : c.states)
            expected.Include(s);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Describe(Refresh()), Describe(expected)) << c.name << " held";
        Release(c.key, c.modifiers);
        EXPECT_STATES(Refresh()) << c.name << " released";
    }
}

TEST_F(KeyboardInput, UpAndKTogetherGiveUpUntilBothAreReleased)
{
    Press(Qt::Key_Up);
    Press(Qt::Key_K);
    EXPECT_STATES(Refresh(), InputUp);
    Release(Qt::Key_Up);
    EXPECT_STATES(Refresh(), InputUp);
    Release(Qt::Key_K);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, OppositeDirectionsAndFireCombine)
{
    Press(Qt::Key_Left);
    Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    EXPECT_STATES(Refresh(), InputLeft, InputRight, InputButton1);
    Release(Qt::Key_Left);
    EXPECT_STATES(Refresh(), InputRight, InputButton1);
}

TEST_F(KeyboardInput, StatesChangeOnlyAtARefresh)
{
    Press(Qt::Key_Z);
    EXPECT_STATES(Input->InputStates);
    Refresh();
    Release(Qt::Key_Z);
    EXPECT_STATES(Input->InputStates, InputButton1);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, MouseClicksGiveNothing)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&Owner, button);
        EXPECT_STATES(Refresh()) << "button " << button << " held";
        QTest::mouseRelease(&Owner, button);
        EXPECT_STATES(Refresh());
    }
}

TEST_F(KeyboardInput, AutoRepeatDoesNotReleaseAHeldKey)
{
    // Qt's events without native codes.
    Press(Qt::Key_Left);
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&Owner, &repeatRelease);
    EXPECT_STATES(Refresh(), InputLeft);
    QCoreApplication::sendEvent(&Owner, &repeatPress);
    Release(Qt::Key_Left);
    EXPECT_STATES(Refresh());

    // The X11 Left arrow as the xcb platform delivers its repeats.
    SendNative(QEvent::KeyPress, 0xff51, 113);
    SendNative(QEvent::KeyRelease, 0xff51, 113, true);
    EXPECT_STATES(Refresh(), InputLeft);
    SendNative(QEvent::KeyPress, 0xff51, 113, true);
    SendNative(QEvent::KeyRelease, 0xff51, 113);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, AutoRepeatPressAloneDoesNotHoldAKey)
{
    SendNative(QEvent::KeyPress, 0xff52, 111, true);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&Owner, &repeatPress);
    EXPECT_STATES(Refresh());
}

// Under X11 a repeat pair sometimes comes unmarked: a release and a press of the same key with the
// same time stamp, the press possibly a moment later than the release.
TEST_F(KeyboardInput, UnmarkedRepeatPairKeepsTheKeyDown)
{
    SendNative(QEvent::KeyPress, 0x20, 65, false, 5000);
    EXPECT_STATES(Refresh(), InputButton1);
    SendNative(QEvent::KeyRelease, 0x20, 65, false, 5660);
    SendNative(QEvent::KeyPress, 0x20, 65, false, 5660);
    EXPECT_STATES(Refresh(), InputButton1);

    SendNative(QEvent::KeyRelease, 0x20, 65, false, 5700);
    Input->RefreshInput();  // at once, before the press of the pair arrived
    EXPECT_STATES(Input->InputStates, InputButton1);
    SendNative(QEvent::KeyPress, 0x20, 65, false, 5700);
    EXPECT_STATES(Refresh(), InputButton1);

    // A real release: no press follows, and the key is up within the wait.
    SendNative(QEvent::KeyRelease, 0x20, 65, false, 6000);
    Later(TKeyboardState::RepeatPairWaitMs);
    Input->RefreshInput();
    EXPECT_STATES(Input->InputStates);
}

TEST_F(KeyboardInput, ALaterKeyEventSettlesAReleaseAtOnce)
{
    SendNative(QEvent::KeyPress, 0xff52, 111);   // Up
    SendNative(QEvent::KeyRelease, 0xff52, 111);
    SendNative(QEvent::KeyPress, 0xff51, 113);   // Left, stamped later
    Input->RefreshInput();
    EXPECT_STATES(Input->InputStates, InputLeft);
    SendNative(QEvent::KeyRelease, 0xff51, 113);
}

struct NativeKey {
    const char* name;
    std::uint32_t keysym, scanCode;
    TDXInputState state;
};

TEST_F(KeyboardInput, X11NativeKeysMapByPhysicalKey)
{
    const NativeKey keys[] = {
        {"Left arrow", 0xff51, 113, InputLeft},
        {"k", 'k', 45, InputUp},
        {"K with Caps Lock", 'K', 45, InputUp},
        {"Cyrillic el on the K key", 0x6cc, 45, InputUp},
        {"Cyrillic ya on the Z key", 0x6d1, 52, InputButton1},
        {"keypad 6 with Num Lock on", 0xffb6, 85, InputRight},
        {"keypad 6 with Num Lock off", 0xff98, 85, InputRight},
        {"keypad Enter", 0xff8d, 104, InputButton2},
        {"F2", 0xffbf, 68, InputButton9},
    };
    for (const NativeKey& k : keys) {
        SendNative(QEvent::KeyPress, k.keysym, k.scanCode);
        EXPECT_STATES(Refresh(), k.state) << k.name;
        SendNative(QEvent::KeyRelease, k.keysym, k.scanCode);
        EXPECT_STATES(Refresh()) << k.name << " released";
    }
}

// A key is released by the physical key that held it, whatever it means by the time it comes up.
TEST_F(KeyboardInput, KeyReleasesEvenIfItsMeaningChangedWhileHeld)
{
    SendNative(QEvent::KeyPress, 0xffb8, 80);    // keypad 8, Num Lock on
    SendNative(QEvent::KeyRelease, 0xff97, 80);  // Num Lock switched off meanwhile: KP_Up
    EXPECT_STATES(Refresh());
    EXPECT_FALSE(Input->Keyboard.Keys.Down(VirtualKey::Numpad0 + 8));
    EXPECT_FALSE(Input->Keyboard.Keys.Down(VirtualKey::Up));

    SendNative(QEvent::KeyPress, 'k', 45);
    SendNative(QEvent::KeyRelease, 0x6cc, 45);  // layout switched to Cyrillic while K was held
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, TwoPhysicalKeysOfOneVirtualKeyHoldItUntilBothAreUp)
{
    SendNative(QEvent::KeyPress, 0xff0d, 36);   // Return
    SendNative(QEvent::KeyPress, 0xff8d, 104);  // keypad Enter
    SendNative(QEvent::KeyRelease, 0xff8d, 104);
    EXPECT_STATES(Refresh(), InputButton2);
    SendNative(QEvent::KeyRelease, 0xff0d, 36);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, EitherShiftHoldsTheSharedShiftKey)
{
    SendNative(QEvent::KeyPress, 0xffe1, 50);  // left Shift
    SendNative(QEvent::KeyPress, 0xffe2, 62);  // right Shift
    SendNative(QEvent::KeyRelease, 0xffe1, 50);
    Later(TKeyboardState::RepeatPairWaitMs);
    EXPECT_TRUE(Input->Keyboard.Keys.Down(VirtualKey::Shift));
    EXPECT_FALSE(Input->Keyboard.Keys.Down(VirtualKey::LShift));
    SendNative(QEvent::KeyRelease, 0xffe2, 62);
    Later(TKeyboardState::RepeatPairWaitMs);
    EXPECT_FALSE(Input->Keyboard.Keys.Down(VirtualKey::Shift));
}

// A key bound to a menu shortcut of the window triggers the command and still counts as held.
TEST_F(KeyboardInput, KeyTakenByAShortcutStillCounts)
{
    QAction start("Start", &Owner);
    start.setShortcut(Qt::Key_F2);
    Owner.addAction(&start);
    int triggered = 0;
    QObject::connect(&start, &QAction::triggered, [&] { ++triggered; });
    Press(Qt::Key_F2);
    EXPECT_EQ(triggered, 1);
    EXPECT_STATES(Refresh(), InputButton9);
    Release(Qt::Key_F2);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, AnotherWindowInFrontMeansNoStates)
{
    Press(Qt::Key_Up);
    EXPECT_STATES(Refresh(), InputUp);

    QMessageBox box(QMessageBox::Information, "Kelvari", "In front");
    box.setModal(false);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_STATES(Refresh()) << "message box in front";
    box.hide();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_STATES(Refresh()) << "another window in front";

    // Keys go on being tracked while another window of the program is in front.
    ASSERT_TRUE(ActivateOwner());
    EXPECT_STATES(Refresh(), InputUp);
    Release(Qt::Key_Up);
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, ActiveOnlyOffReadsBehindOtherWindows)
{
    Input->ActiveOnly = false;
    Press(Qt::Key_Z);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_STATES(Refresh(), InputButton1);
    QTest::keyRelease(other.windowHandle(), Qt::Key_Z);  // the release reaches the other window
    EXPECT_STATES(Refresh());
}

TEST_F(KeyboardInput, DisabledOrUnboundKeyboardContributesNothing)
{
    Press(Qt::Key_Space);
    Input->Keyboard.Enabled = false;
    EXPECT_STATES(Refresh());
    Input->Keyboard.Enabled = true;
    Input->Keyboard.BindInputStates = false;
    EXPECT_STATES(Refresh());
    EXPECT_STATES(Input->Keyboard.States, InputButton1);
    Input->Keyboard.BindInputStates = true;
    EXPECT_STATES(Refresh(), InputButton1);
    Release(Qt::Key_Space);
}

TEST_F(KeyboardInput, LosingActivationForgetsEveryKey)
{
    Press(Qt::Key_K);
    Press(Qt::Key_Space);
    EXPECT_STATES(Refresh(), InputUp, InputButton1);
    // The offscreen platform never deactivates the program by itself, so the switch to another program
    // is announced as the window system would announce it.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_STATES(Refresh());
    EXPECT_FALSE(Input->Keyboard.Keys.Down('K'));
    // Keys pressed after the program is back count again.
    Press(Qt::Key_K);
    EXPECT_STATES(Refresh(), InputUp);
    Release(Qt::Key_K);
    Release(Qt::Key_Space);
}

// As the play window is created: not yet shown, so the first refresh finds nothing.
TEST(KeyboardInputOwner, OwnerNotShownReadsNothing)
{
    QWidget front;
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    QWidget owner;
    TDXInput input(&owner);
    QTest::keyPress(front.windowHandle(), Qt::Key_Space);
    input.RefreshInput();
    EXPECT_TRUE(input.InputStates.Empty());
    QTest::keyRelease(front.windowHandle(), Qt::Key_Space);
}

}  // namespace
