// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/input/X11RepeatMode.h"

TKeyRepeatFilter::TKeyRepeatFilter(QWidget* window, StillHeld stillHeld)
    : window_(window), stillHeld_(std::move(stillHeld))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TKeyRepeatFilter::FocusChanged);
    FocusChanged();
}

TKeyRepeatFilter::~TKeyRepeatFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    if (lonePresses_)
        AskForLonePressRepeats(false);
}

// Qt hands every key event to its focus window, whichever X window (a native child's) it came to.
bool TKeyRepeatFilter::WindowHasFocus() const
{
    const QWindow* focus = QGuiApplication::focusWindow();
    return window_ && focus && focus == window_->window()->windowHandle();
}

// Lone presses only while the window has the focus: the other windows need Qt's marks on repeats. Keys
// let go of while another program had the focus never report it here, so they are forgotten with it.
void TKeyRepeatFilter::FocusChanged()
{
    if (!QGuiApplication::focusWindow())
        down_.fill(false);
    const bool wanted = WindowHasFocus();
    if (wanted != lonePresses_ && AskForLonePressRepeats(wanted))
        lonePresses_ = wanted;
}

bool TKeyRepeatFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7F;  // the top bit marks events another client sent
    const bool afterRelease = afterRelease_;
    afterRelease_ = false;
    if (kind == XCB_KEY_RELEASE) {
        const auto* release = static_cast<const xcb_key_release_event_t*>(message);
        down_[release->detail] = false;
        afterRelease_ = true;
        releasedKey_ = release->detail;
        releasedAt_ = release->time;
        return false;
    }
    if (kind != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const bool repeat = down_[press->detail]
        || (afterRelease && press->detail == releasedKey_ && press->time == releasedAt_);
    down_[press->detail] = true;
    constexpr uint16_t CtrlOrAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    if (!repeat || (press->state & CtrlOrAlt) != 0 || !WindowHasFocus())
        return false;
    ++taken_;
    if (stillHeld_)
        stillHeld_(press->detail, press->time);
    return true;
}
