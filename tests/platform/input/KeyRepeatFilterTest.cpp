// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The repeats of held keys taken out of the X events before Qt sees them: which presses go, and that the
// key table still holds the key through them and lets go of it once. The X events are made here and
// passed through the application's native event filters, as Qt's X11 support passes them.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <xcb/xcb.h>

#include <utility>
#include <vector>

#include "InputTestSupport.h"

namespace {

constexpr uint8_t LeftCode = 113, RightCode = 114;  // X11 key codes (evdev + 8)
constexpr uint32_t LeftSym = 0xff51, RightSym = 0xff53;
constexpr uint16_t NoMods = 0;

struct XKey {
    uint8_t kind;  // XCB_KEY_PRESS or XCB_KEY_RELEASE; 0: an event of another kind in between
    uint8_t code = LeftCode;
    uint32_t time = 0;
    uint16_t state = NoMods;
};

// A run of X events written as words: P or R a press or release of Left (p, r of Right) at a time, X an
// event of another kind; before it ^ for Ctrl held, ! for Alt, + for Shift; after it * where the filter
// must take the press out.
std::vector<std::pair<XKey, bool>> Events(const char* run)
{
    std::vector<std::pair<XKey, bool>> events;
    for (const QString& word : QString::fromLatin1(run).split(' ', Qt::SkipEmptyParts)) {
        QString w = word;
        XKey key{0};
        const QString mods = QStringLiteral("^!+");
        const uint16_t masks[] = {XCB_MOD_MASK_CONTROL, XCB_MOD_MASK_1, XCB_MOD_MASK_SHIFT};
        if (mods.contains(w[0])) {
            key.state = masks[mods.indexOf(w[0])];
            w.remove(0, 1);
        }
        const bool taken = w.endsWith('*');
        if (taken)
            w.chop(1);
        const QChar what = w[0];
        key.kind = what.toUpper() == 'P' ? XCB_KEY_PRESS : what.toUpper() == 'R' ? XCB_KEY_RELEASE : 0;
        key.code = what.isLower() ? RightCode : LeftCode;
        key.time = w.mid(1).toUInt();
        events.push_back({key, taken});
    }
    return events;
}

class KeyRepeatFilterTest : public ::testing::Test, public OwnerWindowFixture {
protected:
    void SetUp() override { ASSERT_EQ(QApplication::activeWindow(), &Owner); }

    // Passes the event through the native filters as the X11 support does; true when it was taken out.
    bool Filter(const XKey& key)
    {
        xcb_key_press_event_t event{};
        event.response_type = key.kind ? key.kind : XCB_PROPERTY_NOTIFY;
        event.detail = key.code;
        event.time = key.time;
        event.state = key.state;
        event.event = 1;
        qintptr result = 0;
        return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }

    // The whole way of an X key event: through the filters, then, unless taken out, to the window as Qt
    // delivers it (here never marked as a repeat, as Qt leaves a pair whose press it has not yet read).
    bool Deliver(const XKey& key)
    {
        if (Filter(key))
            return true;
        if (key.kind)
            SendNative(key.kind == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease,
                       key.code == LeftCode ? LeftSym : RightSym, key.code, false, key.time);
        return false;
    }
};

#define EXPECT_STATES(actual, ...) EXPECT_EQ(Describe(actual), Describe(StatesOf({__VA_ARGS__})))

struct RepeatCase {
    const char* name;
    const char* events;
};

const RepeatCase RepeatCases[] = {
    {"the first press goes through", "P1000"},
    {"the press of a release + press pair with one time stamp is taken", "P1000 R1660 P1660*"},
    {"a lone press of a key already down is taken", "P1000 P1660* P1700*"},
    {"a press after a real release goes through", "P1000 R1660 P1700"},
    {"another key pressed at the time of a release goes through", "P1000 R1660 p1660"},
    {"a pair split by another event goes through", "P1000 R1660 X P1660"},
    {"repeats with Ctrl held go through", "^P1000 ^P1660 ^R1700 ^P1700"},
    {"repeats with Alt held go through", "!P1000 !P1660 !R1700 !P1700"},
    {"repeats with Shift held are taken", "+P1000 +P1660* +R1700 +P1700*"},
};

TEST_F(KeyRepeatFilterTest, TakesOnlyThePressesOfRepeats)
{
    for (const RepeatCase& c : RepeatCases) {
        for (const auto& [key, taken] : Events(c.events))
            EXPECT_EQ(Filter(key), taken) << c.name << ": event at " << key.time;
        // Every key up again before the next case.
        Filter({XCB_KEY_RELEASE, LeftCode, 9000});
        Filter({XCB_KEY_RELEASE, RightCode, 9000});
        Filter({0});
    }
}

// Under X11 the release of a pair can reach the window unmarked (Qt had not read the press yet); the press
// then never arrives as a key event, so the key table must learn from the filter that the key is still down.
TEST_F(KeyRepeatFilterTest, AHeldKeyStaysHeldThroughItsRepeatsAndIsLetGoOnce)
{
    Deliver({XCB_KEY_PRESS, LeftCode, 1000});
    EXPECT_STATES(Refresh(), InputLeft);
    int framesHeld = 0, releases = 0;
    bool wasHeld = true;
    for (uint32_t t = 1660; t < 2100; t += 40) {
        Deliver({XCB_KEY_RELEASE, LeftCode, t});
        EXPECT_TRUE(Deliver({XCB_KEY_PRESS, LeftCode, t})) << "repeat at " << t;
        Later(TKeyboardState::RepeatPairWaitMs);  // longer than the key table waits for a pair's press
        const bool held = Refresh().Contains(InputLeft);
        framesHeld += held;
        releases += wasHeld && !held;
        wasHeld = held;
    }
    EXPECT_EQ(framesHeld, 11);
    EXPECT_EQ(releases, 0) << "the key was let go during its repeats";
    Deliver({XCB_KEY_RELEASE, LeftCode, 2200});
    Later(TKeyboardState::RepeatPairWaitMs);
    EXPECT_STATES(Refresh());
    EXPECT_EQ(Input->RepeatPressesTaken(), 11);
}

// While another window of the program has the focus, every repeat reaches it: the name box types a held
// letter again.
TEST_F(KeyRepeatFilterTest, RepeatsInAnotherWindowGoThrough)
{
    QWidget other;
    other.setWindowTitle("other");
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(Filter({XCB_KEY_PRESS, LeftCode, 1000}));
    EXPECT_FALSE(Filter({XCB_KEY_PRESS, LeftCode, 1660}));
    EXPECT_FALSE(Filter({XCB_KEY_RELEASE, LeftCode, 1700}));
    EXPECT_FALSE(Filter({XCB_KEY_PRESS, LeftCode, 1700}));
    EXPECT_EQ(Input->RepeatPressesTaken(), 0);
}

// Events of other window systems are none of its business.
TEST_F(KeyRepeatFilterTest, LeavesOtherEventKindsAlone)
{
    xcb_key_press_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    event.detail = LeftCode;
    qintptr result = 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dispatcher->filterNativeEvent("windows_generic_MSG", &event, &result));
}

}  // namespace
