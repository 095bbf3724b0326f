// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/KeyboardState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

TKeyboardState::TKeyboardState()
{
    clock_ = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid())
            timer->start();
        return static_cast<std::int64_t>(timer->elapsed());
    };
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            Clear();
    });
}

TKeyboardState::~TKeyboardState()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TKeyboardState::HeldNow(const THeldKey& key, std::int64_t now) const
{
    return key.virtualKey != 0 && (!key.releasePending || now - key.releasedAt < RepeatPairWaitMs);
}

void TKeyboardState::AddHeldKeys(std::array<bool, VirtualKey::KeyCount>& keys) const
{
    const std::int64_t now = clock_();
    for (const THeldKey& key : heldByScanCode_) {
        if (HeldNow(key, now))
            keys[key.virtualKey] = true;
    }
    for (int code = 0; code < VirtualKey::KeyCount; ++code)
        keys[code] = keys[code] || heldPlain_[code];
    using namespace VirtualKey;
    keys[Shift] = keys[LShift] || keys[RShift];
    keys[Control] = keys[LControl] || keys[RControl];
    keys[Menu] = keys[LMenu] || keys[RMenu];
}

std::array<bool, VirtualKey::KeyCount> TKeyboardState::Snapshot() const
{
    std::array<bool, VirtualKey::KeyCount> keys{};
    AddHeldKeys(keys);
    return keys;
}

bool TKeyboardState::Down(int virtualKey) const
{
    if (virtualKey <= 0 || virtualKey >= VirtualKey::KeyCount)
        return false;
    return Snapshot()[virtualKey];
}

void TKeyboardState::Clear()
{
    heldByScanCode_.fill({});
    heldPlain_.fill(false);
}

void TKeyboardState::KeepHeld(std::uint32_t scanCode, std::uint64_t stamp)
{
    if (scanCode == 0 || scanCode >= heldByScanCode_.size())
        return;
    SettleReleasesBefore(stamp);
    THeldKey& key = heldByScanCode_[scanCode];
    if (key.virtualKey != 0)
        key.releasePending = false;
}

bool TKeyboardState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // A key that triggers a shortcut arrives only as ShortcutOverride, but it is held all the same.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        Press(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        Release(*static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The window system delivers its events in order: once a later one arrives, a release still waiting
// for the press of a repeat pair was a real release.
void TKeyboardState::SettleReleasesBefore(std::uint64_t stamp)
{
    for (THeldKey& key : heldByScanCode_) {
        if (key.releasePending && key.releaseStamp < stamp)
            key = {};
    }
}

// One key event reaches the filter once per object it is offered to (window, widget, parents), so
// pressing and releasing must be idempotent.
void TKeyboardState::Press(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    const bool native = scanCode != 0 && scanCode < heldByScanCode_.size();
    if (native)
        SettleReleasesBefore(event.timestamp());
    if (event.isAutoRepeat())
        return;
    const int code = VirtualKeyOf(KeyIdentityOf(event));
    if (code <= 0 || code >= VirtualKey::KeyCount)
        return;
    if (!native) {
        heldPlain_[code] = true;
        return;
    }
    THeldKey& key = heldByScanCode_[scanCode];
    if (key.virtualKey != 0 && !key.releasePending)
        return;
    // A press stamped like the pending release is the second half of a repeat pair: the key stays
    // down, as it does when the press came after all.
    key = {static_cast<std::uint8_t>(code), false, 0, 0};
}

void TKeyboardState::Release(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    const bool native = scanCode != 0 && scanCode < heldByScanCode_.size();
    if (native)
        SettleReleasesBefore(event.timestamp());
    // Held keys repeat as release + press pairs marked auto-repeat: the key is still down.
    if (event.isAutoRepeat())
        return;
    // Qt offers some presses again as shortcuts without their native codes (while a menu opened with the
    // mouse is open, every repeat of a held key): the key's release lets go of that copy too.
    const int code = VirtualKeyOf(KeyIdentityOf(event));
    if (code > 0 && code < VirtualKey::KeyCount)
        heldPlain_[code] = false;
    if (native) {
        // Under X11 the pair of a repeat is sometimes left unmarked; its press follows at once with the
        // same time stamp, so the release waits a moment for it.
        THeldKey& key = heldByScanCode_[scanCode];
        if (key.virtualKey != 0 && !key.releasePending) {
            key.releasePending = true;
            key.releaseStamp = event.timestamp();
            key.releasedAt = clock_();
        }
    }
}
