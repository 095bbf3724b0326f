#include <gtest/gtest.h>

#include <SDL.h>

#include <QMessageBox>
#include <QTest>

#include "InputTestSupport.h"

namespace {

#define EXPECT_STATES(actual, ...) EXPECT_EQ(Describe(actual), Describe(StatesOf({__VA_ARGS__})))

// A virtual joystick of three axes, twelve buttons and a hat, attached before the input component is
// made, as a joystick plugged in before the game starts.
class VirtualJoystick {
public:
    VirtualJoystick()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        subsystemUp_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        index_ = subsystemUp_ ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 12, 1) : -1;
        joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~VirtualJoystick()
    {
        if (joystick_)
            SDL_JoystickClose(joystick_);
        Detach();
        if (subsystemUp_)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    bool Ready() const { return joystick_ != nullptr; }
    int Index() const { return index_; }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(int number, bool down) { SDL_JoystickSetVirtualButton(joystick_, number - 1, down ? 1 : 0); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    void Detach()
    {
        if (index_ >= 0) {
            SDL_JoystickDetachVirtual(index_);
            index_ = -1;
        }
    }

private:
    bool subsystemUp_ = false;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class JoystickInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stick_.Ready()) << SDL_GetError();
        window_ = std::make_unique<OwnerWindowFixture>();
        if (stick_.Index() != 0) {  // a real joystick is plugged into this machine: use ours
            window_->Input->Joystick.ID = stick_.Index();
            window_->Input->Joystick.Open();
        }
        ASSERT_TRUE(window_->Input->Joystick.Present());
    }

    TDXInputStates Refresh() { return window_->Refresh(); }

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

struct StickCase {
    const char* name;
    int axis;
    Sint16 value;
    std::vector<TDXInputState> states;
};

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
        stick_.Axis(c.axis, 0);
    }
    EXPECT_STATES(Refresh());
}

TEST_F(JoystickInput, HatIsReadButGivesNothing)
{
    for (Uint8 hat : {SDL_HAT_UP, SDL_HAT_LEFT, SDL_HAT_RIGHTDOWN}) {
        stick_.Hat(hat);
        EXPECT_STATES(Refresh()) << "hat " << int(hat);
    }
}

TEST_F(JoystickInput, EveryButtonGivesTheStateOfItsNumber)
{
    for (int number = 1; number <= 12; ++number) {
        stick_.Button(number, true);
        EXPECT_STATES(Refresh(), static_cast<TDXInputState>(InputButton1 + number - 1)) << "button " << number;
        stick_.Button(number, false);
    }
}

TEST_F(JoystickInput, JoystickAndKeyboardCombine)
{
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
    box.setModal(false);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_STATES(Refresh());
    box.hide();
    ASSERT_TRUE(window_->ActivateOwner());
    EXPECT_STATES(Refresh(), InputRight, InputButton1);
}

TEST_F(JoystickInput, DisabledJoystickContributesNothing)
{
    stick_.Button(1, true);
    window_->Input->Joystick.Enabled = false;
    EXPECT_STATES(Refresh());
    window_->Input->Joystick.Enabled = true;
    window_->Input->Joystick.BindInputStates = false;
    EXPECT_STATES(Refresh());
}

// Pulling the joystick out while playing: it stops contributing, and the keyboard goes on working.
TEST_F(JoystickInput, UnpluggedJoystickContributesNothing)
{
    stick_.Button(1, true);
    EXPECT_STATES(Refresh(), InputButton1);
    stick_.Detach();
    EXPECT_STATES(Refresh());
    window_->Press(Qt::Key_Z);
    EXPECT_STATES(Refresh(), InputButton1);
    window_->Release(Qt::Key_Z);
}

// Only the joystick found at load counts: a missing ID leaves the keyboard alone to play with.
TEST(JoystickInputAbsent, NoJoystickAtTheIdMeansKeyboardOnly)
{
    OwnerWindowFixture window;
    window.Input->Joystick.ID = 200;
    window.Input->Joystick.Open();
    EXPECT_FALSE(window.Input->Joystick.Present());
    window.Press(Qt::Key_Space);
    EXPECT_STATES(window.Refresh(), InputButton1);
    window.Release(Qt::Key_Space);
}

}  // namespace
