/*
 * Follows key events through a filter on the application object and answers which virtual keys are
 * held. Press records which virtual key each scan code stood for, and Release undoes exactly that
 * record; events without a usable scan code fall back to one flag per virtual key. Down combines
 * both sources, and the left and right modifiers.
 */
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QKeyEvent>

TKeyboardState::TKeyboardState()
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            Clear();
    });
}

TKeyboardState::~TKeyboardState()
{
    // The application object may already be gone when this is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TKeyboardState::DownByItself(int virtualKey) const
{
    if (virtualKey <= 0 || virtualKey >= VirtualKey::KeyCount)
        return false;
    return heldKeys_[virtualKey] > 0 || heldPlain_[virtualKey];
}

bool TKeyboardState::Down(int virtualKey) const
{
    using namespace VirtualKey;
    switch (virtualKey) {
    // The side-neutral codes are worked out from their left and right keys, so holding either one
    // is enough.
    case Shift: return DownByItself(LShift) || DownByItself(RShift);
    case Control: return DownByItself(LControl) || DownByItself(RControl);
    case Menu: return DownByItself(LMenu) || DownByItself(RMenu);
    default: return DownByItself(virtualKey);
    }
}

std::array<bool, VirtualKey::KeyCount> TKeyboardState::Snapshot() const
{
    std::array<bool, VirtualKey::KeyCount> keys{};
    // Goes through Down, so the side-neutral modifiers are filled in too.
    for (int code = 0; code < VirtualKey::KeyCount; ++code)
        keys[code] = Down(code);
    return keys;
}

void TKeyboardState::Clear()
{
    // The three tables must be emptied together: a scan code left recorded would make Release
    // lower a count that is already 0.
    keyOfScanCode_.fill(0);
    heldKeys_.fill(0);
    heldPlain_.fill(false);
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
    // The base filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

// One key event reaches the filter once per object it is offered to (window, widget, parents), so
// pressing and releasing must be idempotent.
void TKeyboardState::Press(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return;
    const int code = VirtualKeyOf(KeyIdentityOf(event));
    if (code <= 0 || code >= VirtualKey::KeyCount)
        return;
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode == 0 || scanCode >= keyOfScanCode_.size()) {
        heldPlain_[code] = true;
        return;
    }
    // A scan code already recorded is the same press offered again; counting it twice would leave
    // the key held after its release.
    if (keyOfScanCode_[scanCode] != 0)
        return;
    keyOfScanCode_[scanCode] = static_cast<std::uint8_t>(code);
    // With both Enter keys held the count is 2, and letting go of one leaves 1, so Enter still
    // reads as down.
    ++heldKeys_[code];
}

void TKeyboardState::Release(const QKeyEvent& event)
{
    // Held keys repeat as release + press pairs marked auto-repeat: the key is still down.
    if (event.isAutoRepeat())
        return;
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode != 0 && scanCode < keyOfScanCode_.size()) {
        // The code recorded at the press is used, not the event's current meaning, which may have
        // changed since. A 0 means the release was already handled or the press was forgotten by
        // Clear.
        const int code = keyOfScanCode_[scanCode];
        if (code != 0) {
            keyOfScanCode_[scanCode] = 0;
            --heldKeys_[code];
        }
        return;
    }
    const int code = VirtualKeyOf(KeyIdentityOf(event));
    if (code > 0 && code < VirtualKey::KeyCount)
        heldPlain_[code] = false;
}
