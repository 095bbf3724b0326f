// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <SDL.h>

#include <QMessageBox>
#include <QTest>

#include "InputTestSupport.h"
#include "support/VirtualJoystick.h"

namespace {

// Feeds a virtual SDL joystick or game pad into the input of an owner window and checks which
// input states a refresh reports. A test sets an axis, button or hat on the device, calls Refresh,
// and compares the result with the expected set, both turned into text by Describe so that a
// failure is readable. Axes and buttons keep their position until changed, so a test returns them
// to rest before checking the next case. The later tests build their own window, because they need
// a game pad, a device that comes and goes, or no device.
#define EXPECT_STATES(actual, ...) EXPECT_EQ(Describe(actual), Describe(StatesOf({__VA_ARGS__})))

// The stick is plugged in before the window exists, so the input finds it while being created. A
// failed ASSERT in SetUp keeps the test body from running.
class JoystickInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stick_.Ready()) << SDL_GetError();
        window_ = std::make_unique<OwnerWindowFixture>();
        if (stick_.Index() != 0) {  // a real joystick is plugged into this machine: use ours
            // The new ID takes effect through Open, so it has to be set first.
            window_->Input->Joystick.ID = stick_.Index();
            window_->Input->Joystick.Open();
        }
        ASSERT_TRUE(window_->Input->Joystick.Present());
    }

    TDXInputStates Refresh() { return window_->Refresh(); }

    // Declared before window_ because members are destroyed in reverse order: the window and its
    // input go first, while the device still exists.
    VirtualJoystick stick_;
    std::unique_ptr<OwnerWindowFixture> window_;
};

TEST_F(JoystickInput, StickLeftWithButtonsGivesTheirStates)
{
    stick_.Axis(0, -32768);
    stick_.Button(1, true);
    stick_.Button(2, true);
    stick_.Button(9, true);
    EXPECT_STATES(Refresh(), InputLeft, InputButton1, InputButton2, InputButton9);
    stick_.Axis(0, 0);
    stick_.Button(1, false);
    stick_.Button(2, false);
    stick_.Button(9, false);
    EXPECT_STATES(Refresh());
}

// One axis position and the states it should give; an empty list means the position must give
// nothing. The game pad test uses it too.
struct StickCase {
    const char* name;
    int axis;
    Sint16 value;
    std::vector<TDXInputState> states;
};

// Full travel is 32768, so 40 % is 13107 and must stay silent, while 60 % is 19661 and must count.
// On axis 1 negative values mean up. Axis 2 gives nothing even at its ends.
TEST_F(JoystickInput, StickNeedsMoreThanHalfItsTravel)
{
    const StickCase cases[] = {
        {"centre", 0, 0, {}},
        {"40 % left", 0, -13107, {}},
        {"60 % left", 0, -19661, {InputLeft}},
        {"40 % right", 0, 13107, {}},
        {"60 % right", 0, 19661, {InputRight}},
        {"60 % up", 1, -19661, {InputUp}},
        {"60 % down", 1, 19661, {InputDown}},
        {"Z pushed all the way", 2, 32767, {}},
        {"Z pulled all the way", 2, -32768, {}},
    };
    for (const StickCase& c : cases) {
        stick_.Axis(c.axis, c.value);
        TDXInputStates expected;
        for (TDXInputState s : c.states)
            expected.Include(s);
        EXPECT_EQ(Describe(Refresh()), Describe(expected)) << c.name;
        // Back to the centre, or this deflection would still be there when the next case moves
        // another axis.
        stick_.Axis(c.axis, 0);
    }
    EXPECT_STATES(Refresh());
}

TEST_F(JoystickInput, HatIsReadButGivesNothing)
{
    // The last value is a diagonal, two direction bits set at once.
    for (Uint8 hat : {SDL_HAT_UP, SDL_HAT_LEFT, SDL_HAT_RIGHTDOWN}) {
        stick_.Hat(hat);
        EXPECT_STATES(Refresh()) << "hat " << int(hat);
    }
}

TEST_F(JoystickInput, EveryButtonGivesTheStateOfItsNumber)
{
    for (int number = 1; number <= 12; ++number) {
        stick_.Button(number, true);
        // Relies on the button states being consecutive enumerators: number 12 gives InputButton1
        // + 11, which is InputButton12.
        EXPECT_STATES(Refresh(), static_cast<TDXInputState>(InputButton1 + number - 1)) << "button " << number;
        stick_.Button(number, false);
    }
}

TEST_F(JoystickInput, JoystickAndKeyboardCombine)
{
    // Up comes from both the stick and the keyboard here, so it must appear once and survive the
    // release of the key, while Left goes with its key.
    stick_.Axis(1, -32768);
    window_->Press(Qt::Key_Left);
    window_->Press(Qt::Key_Up);
    EXPECT_STATES(Refresh(), InputUp, InputLeft);
    window_->Release(Qt::Key_Left);
    window_->Release(Qt::Key_Up);
    EXPECT_STATES(Refresh(), InputUp);
}

TEST_F(JoystickInput, AnotherWindowInFrontMeansNoJoystickStates)
{
    stick_.Axis(0, 32767);
    stick_.Button(1, true);
    EXPECT_STATES(Refresh(), InputRight, InputButton1);
    QMessageBox box(QMessageBox::Question, "Kelvari", "In front");
    // Shown without being modal, so show returns and the test can refresh while the box is in
    // front.
    box.setModal(false);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_STATES(Refresh());
    box.hide();
    ASSERT_TRUE(window_->ActivateOwner());
    // Stick and button were held all along, so their states return with no new joystick event.
    EXPECT_STATES(Refresh(), InputRight, InputButton1);
}

TEST_F(JoystickInput, DisabledJoystickContributesNothing)
{
    stick_.Button(1, true);
    window_->Input->Joystick.Enabled = false;
    EXPECT_STATES(Refresh());
    // Switched back on first, so that the next empty result can come only from BindInputStates.
    window_->Input->Joystick.Enabled = true;
    window_->Input->Joystick.BindInputStates = false;
    EXPECT_STATES(Refresh());
}

// Pulling the joystick out while playing: it stops contributing, and the keyboard goes on working.
TEST_F(JoystickInput, UnpluggedJoystickContributesNothing)
{
    stick_.Button(1, true);
    EXPECT_STATES(Refresh(), InputButton1);
    // Button 1 is still down at this point; its state must not stay stuck after the device is
    // gone.
    stick_.Detach();
    EXPECT_STATES(Refresh());
    window_->Press(Qt::Key_Z);
    EXPECT_STATES(Refresh(), InputButton1);
    window_->Release(Qt::Key_Z);
}

// A pad SDL knows: the left stick and the direction pad steer, A fires, as a joystick's stick and
// button 1 do; the other buttons count in SDL's order.
TEST(GamePadInput, LeftStickAndDirectionPadSteerAndAFires)
{
    // Created before the window, and therefore destroyed after it, as in the fixture.
    VirtualJoystick pad(VirtualJoystick::GamePad);
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    OwnerWindowFixture window;
    window.Input->Joystick.ID = pad.Index();
    window.Input->Joystick.Open();
    ASSERT_TRUE(window.Input->Joystick.Present());

    const StickCase sticks[] = {
        {"left stick 60 % left", 0, -19661, {InputLeft}},
        {"left stick 40 % left", 0, -13107, {}},
        {"left stick up", 1, -32768, {InputUp}},
        {"left stick down", 1, 32767, {InputDown}},
        {"right stick right", 2, 32767, {}},
    };
    for (const StickCase& c : sticks) {
        pad.Axis(c.axis, c.value);
        TDXInputStates expected;
        for (TDXInputState state : c.states)
            expected.Include(state);
        EXPECT_EQ(Describe(window.Refresh()), Describe(expected)) << c.name;
        pad.Axis(c.axis, 0);
    }
    // A direction pad button gives two states, its direction and its own number: button 12 gives
    // InputUp and InputButton12.
    struct ButtonCase {
        const char* name;
        int number;  // the virtual device's button, from 1
        std::vector<TDXInputState> states;
    } buttons[] = {
        {"A", 1, {InputButton1}},
        {"B", 2, {InputButton2}},
        {"direction pad up", 12, {InputUp, InputButton12}},
        {"direction pad down", 13, {InputDown, InputButton13}},
        {"direction pad left", 14, {InputLeft, InputButton14}},
        {"direction pad right", 15, {InputRight, InputButton15}},
    };
    for (const ButtonCase& c : buttons) {
        pad.Button(c.number, true);
        TDXInputStates expected;
        for (TDXInputState state : c.states)
            expected.Include(state);
        EXPECT_EQ(Describe(window.Refresh()), Describe(expected)) << c.name;
        pad.Button(c.number, false);
    }
    EXPECT_STATES(window.Refresh());
}

// Pads plugged in after the start, pulled out and plugged in again are followed as they come and go.
TEST(JoystickHotPlug, PadsPluggedInAndOutWhileTheWindowRunsAreFollowed)
{
    OwnerWindowFixture window;
    // A real device would already be the one read, so the virtual pad's arrival could not be
    // observed.
    if (window.Input->Joystick.Present())
        GTEST_SKIP() << "a real joystick is plugged into this machine";
    EXPECT_STATES(window.Refresh());

    // Held by pointer so that reset can unplug it at a chosen moment.
    auto pad = std::make_unique<VirtualJoystick>(VirtualJoystick::GamePad);
    ASSERT_TRUE(pad->Ready()) << SDL_GetError();
    // Pressed before the window has refreshed, so a single refresh must both find the new pad and
    // read its button.
    pad->Button(1, true);
    EXPECT_STATES(window.Refresh(), InputButton1) << "a pad plugged in after the start";
    EXPECT_TRUE(window.Input->Joystick.Present());

    pad.reset();  // pulled out
    EXPECT_STATES(window.Refresh());
    EXPECT_FALSE(window.Input->Joystick.Present());
    window.Press(Qt::Key_Z);
    EXPECT_STATES(window.Refresh(), InputButton1) << "the keyboard goes on";
    window.Release(Qt::Key_Z);

    // Plugged in again, and then a plain joystick beside it: the pad stays the one read until it goes.
    pad = std::make_unique<VirtualJoystick>(VirtualJoystick::GamePad);
    pad->Axis(0, -32768);
    EXPECT_STATES(window.Refresh(), InputLeft) << "the pad plugged in again";
    auto stick = std::make_unique<VirtualJoystick>(VirtualJoystick::PlainJoystick);
    // Pushed down while the pad points left: a result of InputLeft alone shows that the two
    // devices are not merged. Once the pad goes, this same deflection gives InputDown without
    // being set again.
    stick->Axis(1, 32767);
    EXPECT_STATES(window.Refresh(), InputLeft);
    pad.reset();
    EXPECT_STATES(window.Refresh(), InputDown) << "the joystick left is taken when the pad goes";
    EXPECT_TRUE(window.Input->Joystick.Present());
    stick.reset();
    EXPECT_STATES(window.Refresh());
    EXPECT_FALSE(window.Input->Joystick.Present());
}

// Only the joystick found at load counts: a missing ID leaves the keyboard alone to play with.
TEST(JoystickInputAbsent, NoJoystickAtTheIdMeansKeyboardOnly)
{
    OwnerWindowFixture window;
    // An ID far above what a machine would have plugged in, so Open finds nothing and Present
    // stays false.
    window.Input->Joystick.ID = 200;
    window.Input->Joystick.Open();
    EXPECT_FALSE(window.Input->Joystick.Present());
    window.Press(Qt::Key_Space);
    EXPECT_STATES(window.Refresh(), InputButton1);
    window.Release(Qt::Key_Space);
}

}  // namespace
